/*
 * Keeps a module's procedures in two lists that run side by side: items_ has the object or null,
 * and lines_ has the place in text_ from which a null one can still be made. Made fills a null
 * place for good, while the ForEach walks use temporary objects and drop them. unmade_ counts the
 * nulls, so a change to the lists has to keep their lengths equal and this count right. making_
 * guards the filling in const members and is not recursive, so code that holds it must not call
 * MakeAll.
 */
#include "model/clsProcedures.h"

#include "model/ModuleWriter.h"
#include "model/clsParameterDefinitions.h"
#include "model/clsStatements.h"
#include "vbrt/Error.h"
#include "vbrt/TextFile.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace zelvo {

using vbrt::Required;

namespace {

constexpr std::size_t NoClosing = std::string_view::npos;

// Whether a declaration line's parse cannot fail: its comment, if any, starts within the 16-bit
// range of a comment position.
bool ParsesWithoutFail(std::string_view declaration) {
    // At the limit of 32767 characters an apostrophe at the very end has offset 32766 and position
    // 32767, which still fits.
    return declaration.size() <= static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max());
}

// A procedure as Parse leaves it: its header, its arguments and its statements (no public
// variables) parsed.
void ParseWhole(clsProcedure& procedure) {
    // The header goes first, because it hands the argument text to Arguments for the next step.
    procedure.Parse();
    Required(procedure.Arguments).Parse();
    Required(procedure.Statements).Parse(false);
}

// Arguments first, so that the declaration line takes up the rebuilt argument text.
void BuildWhole(clsProcedure& procedure) {
    Required(procedure.Arguments).Build();
    Required(procedure.Statements).Build();
    procedure.Build();
}

} // namespace

bool clsProcedures::ReadLines::Fit(const ProcedureLines& lines) {
    // Only End is compared, which relies on the other offsets not lying past it. NoClosing is the
    // exception, and Of packs it as a flag.
    return lines.End <= std::numeric_limits<std::uint32_t>::max();
}

clsProcedures::ReadLines clsProcedures::ReadLines::Of(const ProcedureLines& lines) {
    // Closed carries the missing closing line, as NoClosing is no 32-bit offset. Closing then
    // holds End as a filler, which Unpacked passes over.
    const bool closed = lines.Closing != NoClosing;
    return {static_cast<std::uint32_t>(lines.Leading),
            static_cast<std::uint32_t>(lines.Header),
            static_cast<std::uint32_t>(closed ? lines.Closing : lines.End),
            static_cast<std::uint32_t>(lines.End),
            lines.Kind,
            closed,
            lines.Verbatim,
            lines.CrlfEnds};
}

ProcedureLines clsProcedures::ReadLines::Unpacked() const {
    return {Leading,  Header,  Closed ? std::size_t{Closing} : NoClosing, End, Kind,
            Verbatim, CrlfEnds};
}

clsProcedures::clsProcedures(clsProcedures&& other) noexcept {
    *this = std::move(other);
}

clsProcedures& clsProcedures::operator=(clsProcedures&& other) noexcept {
    if (this != &other) {
        items_ = std::move(other.items_);
        lines_ = std::move(other.lines_);
        text_ = std::move(other.text_);
        // A plain number or bool keeps its value when moved from, so both are reset: other must
        // not count lines it has given away. Each side keeps its own mutex, and neither is locked
        // here.
        unmade_ = std::exchange(other.unmade_, 0);
        parsedByWrite_ = std::exchange(other.parsedByWrite_, false);
    }
    return *this;
}

// Makes the object without putting it in the list, so that Made and the walks can share it. The
// offsets must belong to the present text_.
std::shared_ptr<clsProcedure> clsProcedures::MakeObject(const ProcedureLines& lines) const {
    auto procedure = std::make_shared<clsProcedure>();
    procedure->LeadingLines = NonBlankLines(text_, lines.Leading, lines.Header);
    procedure->LeadingSpan = TextSpan::Of(lines.Leading, lines.Header);
    vbrt::LineSource source(text_, lines.Header, lines.End);
    auto line = source.ReadLine();
    ReadProcedure(*procedure, line, source);
    if (parsedByWrite_) {
        procedure->Parse();
    }
    return procedure;
}

const std::shared_ptr<clsProcedure>& clsProcedures::Made(std::size_t offset) const {
    if (!items_.At(offset)) {
        // The collection's own place: the object stands where its lines stood.
        items_.Fill(offset, MakeObject(lines_[offset].Unpacked()));
        // Counted down after the place is filled: if making the object raises, the place stays
        // null, the count stands and the next look tries again.
        --unmade_;
    }
    return items_.At(offset);
}

void clsProcedures::MakeAll() const {
    std::lock_guard lock(making_);
    // Stops as soon as the count is 0, so a call on a finished list, such as the one from end()
    // after begin(), visits nothing.
    for (std::size_t offset = 0; unmade_ != 0 && offset < lines_.size(); ++offset) {
        Made(offset);
    }
}

std::int64_t clsProcedures::PositionOf(const vbrt::Index& vIndex) const {
    const auto& item = items_[vIndex];
    // A key is turned into a position through the object's address. That works because a place
    // that is still lines has no key: AddRead gives none, and ChangeKey needs an object.
    return vIndex.IsPosition() ? vIndex.Position() : *items_.PositionOf(item.get());
}

void clsProcedures::RoomForOneMore(std::size_t readTo) {
    if (lines_.size() < lines_.capacity()) {
        return;
    }
    std::size_t room = std::max<std::size_t>(2 * lines_.size(), 8);
    // A module's procedures are about as dense in the rest of its text as in the part read so
    // far: room for as many as that comes to, and some, is made in one step instead of a dozen
    // doublings that each copy the list into fresh memory. Room not used is never touched.
    if (const std::size_t first = lines_.empty() ? 0 : lines_.front().Leading;
        text_ && readTo > first && !lines_.empty()) {
        // With 8 procedures in the first 8192 bytes of a 65536-byte text, the remaining 57344
        // bytes give 56 more. So 64 are expected, and the room becomes 64 + 8 + 8 = 80 instead of
        // 16.
        const auto rest = static_cast<double>(text_->size() - readTo);
        const auto density =
            static_cast<double>(lines_.size()) / static_cast<double>(readTo - first);
        const auto expected = lines_.size() + static_cast<std::size_t>(rest * density);
        room = std::max(room, expected + expected / 8 + 8);
    }
    lines_.reserve(room);
    items_.Reserve(room);
}

void clsProcedures::AddRead(const std::shared_ptr<const std::string>& text,
                            const ProcedureLines& lines) {
    vbrt::Reraise("Zelvo.clsProcedures.AddRead", [&] {
        if (text_ != text) {
            // The lines of one text at a time: those of another are made objects first.
            MakeAll();
            text_ = text;
        }
        RoomForOneMore(lines.End);
        if (!ReadLines::Fit(lines)) {
            // Made at once, which needs text_ to be set already. The empty entry keeps lines_ as
            // long as items_, and unmade_ does not count it.
            items_.Add(MakeObject(lines));
            lines_.emplace_back();
            return;
        }
        items_.Add(nullptr);
        lines_.push_back(ReadLines::Of(lines));
        ++unmade_;
    });
}

bool clsProcedures::WriteAsRead(const ReadLines& lines, ModuleWriter& out) const {
    if (!out.KeepsLayout()) {
        return WriteProcedureAsRead(text_, lines.Unpacked(), out.Described());
    }
    const auto span = TextSpan::Of(lines.Leading, lines.End);
    out.SetOffFromNewPart(span);
    return out.Keep(span);
}

void clsProcedures::Write(ModuleWriter& out) {
    vbrt::Reraise("Zelvo.clsProcedures.Write", [&] {
        for (std::size_t offset = 0; offset < lines_.size(); ++offset) {
            // A made object may have been changed by whoever holds it, so its old lines no longer
            // speak for it and the object itself is written.
            if (!items_.At(offset) && WriteAsRead(lines_[offset], out)) {
                continue;
            }
            WriteProcedure(*Made(offset), out);
        }
        // Set after the loop, since objects made inside it are parsed by being written. An error
        // in the loop leaves the flag as it was.
        parsedByWrite_ = parsedByWrite_ || !out.KeepsLayout();
    });
}

void clsProcedures::Parse() {
    vbrt::Reraise("Zelvo.clsProcedures.Parse", [&] {
        for (const auto& procedure : *this) {
            ParseWhole(*procedure);
        }
    });
}

void clsProcedures::Build() {
    vbrt::Reraise("Zelvo.clsProcedures.Build", [&] {
        for (const auto& procedure : *this) {
            BuildWhole(*procedure);
        }
    });
}

std::shared_ptr<clsProcedure> clsProcedures::Add(std::optional<std::string> vKey,
                                                 std::optional<std::int64_t> vBefore) {
    return vbrt::Swallow([&] {
        auto procedure = std::make_shared<clsProcedure>();
        // Room comes first, then the collection, which raises for a taken key or a bad position.
        // Only after that does lines_ change, within room it already has, so the lists stay
        // equally long.
        RoomForOneMore(0);
        items_.Add(procedure, vKey, vBefore);
        const auto offset = vBefore ? static_cast<std::size_t>(*vBefore - 1) : lines_.size();
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(offset), ReadLines{});
        return procedure;
    });
}

void clsProcedures::Remove(const vbrt::Index& vIndex) {
    vbrt::SwallowAll([&] {
        const auto position = PositionOf(vIndex);
        const auto offset = static_cast<std::size_t>(position - 1);
        // Asked before the removal, while the offset still means this procedure. A count left too
        // high would never reach 0, and MakeAll would walk the whole list on each call.
        if (!items_.At(offset)) {
            --unmade_;
        }
        items_.Remove(position);
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(offset));
    });
}

std::shared_ptr<clsProcedure> clsProcedures::Procedure(const vbrt::Index& vIndex) const {
    return vbrt::Swallow([&] {
        const auto offset = static_cast<std::size_t>(PositionOf(vIndex) - 1);
        // Two threads asking for the same procedure get the same object: the second waits here and
        // then finds the place filled.
        std::lock_guard lock(making_);
        return Made(offset);
    });
}

std::int32_t clsProcedures::Count() const {
    return vbrt::Reraise("Zelvo.clsProcedures.Count", [&] { return items_.Count(); });
}

std::shared_ptr<clsProcedure> clsProcedures::Declared(std::string_view declaration) const {
    std::lock_guard lock(making_);
    for (std::size_t offset = 0; offset < lines_.size(); ++offset) {
        const auto& made = items_.At(offset);
        // A made object is compared by its present declaration line, which may differ from the one
        // in text_.
        if (made ? made->DeclarationText == declaration
                 : DeclarationLineOf(text_, lines_[offset].Unpacked()) == declaration) {
            return Made(offset);
        }
    }
    return {};
}

void clsProcedures::ForEachObject(const std::function<void(const clsProcedure&)>& look) const {
    for (std::size_t offset = 0; offset < lines_.size(); ++offset) {
        if (const auto& made = items_.At(offset)) {
            look(*made);
        } else {
            // The object lives only until look returns, so look must not keep its address.
            look(*MakeObject(lines_[offset].Unpacked()));
        }
    }
}

void clsProcedures::ForEachParsed(bool rebuilt,
                                  const std::function<void(const clsProcedure&)>& look) {
    // Errors of the parts carry the sources Parse and Build give them; the caller's own pass
    // unchanged.
    const auto shown = [rebuilt](clsProcedure& procedure) {
        vbrt::Reraise("Zelvo.clsProcedures.Parse", [&] { ParseWhole(procedure); });
        if (rebuilt) {
            vbrt::Reraise("Zelvo.clsProcedures.Build", [&] { BuildWhole(procedure); });
        }
    };
    // Each procedure goes through all its steps before the next is begun. If one fails, those
    // before it have already been shown, and the made ones among them stay changed.
    for (std::size_t offset = 0; offset < lines_.size(); ++offset) {
        if (const auto& made = items_.At(offset)) {
            shown(*made);
            look(*made);
            continue;
        }
        const auto procedure = vbrt::Reraise("Zelvo.clsProcedures.Parse",
                                             [&] { return MakeObject(lines_[offset].Unpacked()); });
        shown(*procedure);
        look(*procedure);
    }
}

void clsProcedures::ForEachHeader(const std::function<void(const clsProcedure&)>& look) const {
    EachHeader(std::nullopt, look);
}

void clsProcedures::ForEachHeaderNamed(std::string_view name,
                                       const std::function<void(const clsProcedure&)>& look) const {
    EachHeader(name, look);
}

void clsProcedures::EachHeader(std::optional<std::string_view> name,
                               const std::function<void(const clsProcedure&)>& look) const {
    // Errors, the caller's own included, pass unchanged: they are the caller's. One header
    // serves every procedure still lines: its parse sets all that a declaration line gives, and
    // the name it parses stands in that line. Only a line whose parse could fail (its comment
    // past the 16-bit range) is parsed whatever it holds.
    clsProcedure header;
    for (std::size_t offset = 0; offset < lines_.size(); ++offset) {
        if (const auto& made = items_.At(offset)) {
            // Parsed in place although this member is const: the header fields are set anew and
            // Arguments is left unparsed. Made objects are shown whatever their name.
            made->Parse();
            look(*made);
            continue;
        }
        header.DeclarationText = DeclarationLineOf(text_, lines_[offset].Unpacked());
        // The name may stand anywhere in the line: "Add" also lets "Sub AddItem()" through, so
        // look has to compare ProcedureName itself.
        if (name && ParsesWithoutFail(header.DeclarationText) &&
            header.DeclarationText.find(*name) == std::string::npos) {
            continue;
        }
        header.Parse();
        look(header);
    }
}

void clsProcedures::ForEachDeclarationLine(
    const std::function<void(const std::string&)>& look) const {
    for (std::size_t offset = 0; offset < lines_.size(); ++offset) {
        if (const auto& made = items_.At(offset)) {
            look(made->DeclarationText);
        } else {
            look(DeclarationLineOf(text_, lines_[offset].Unpacked()));
        }
    }
}

void clsProcedures::ForEachMade(
    const std::function<void(std::int64_t, clsProcedure&)>& look) const {
    for (std::size_t offset = 0; offset < lines_.size(); ++offset) {
        if (const auto& made = items_.At(offset)) {
            look(static_cast<std::int64_t>(offset) + 1, *made);
        }
    }
}

void clsProcedures::ChangeKey(const std::shared_ptr<clsProcedure>& gObject,
                              std::string_view szKey) {
    vbrt::Reraise("Zelvo.clsProcedures.ChangeKey", [&] {
        // A procedure still lines is none that a caller holds.
        const auto position = gObject ? items_.PositionOf(gObject.get()) : std::nullopt;
        if (!position) {
            return;
        }
        // Raises for a taken key before lines_ is touched, so both lists keep their order.
        items_.ChangeKey(gObject, szKey);
        const auto moved = lines_.begin() + static_cast<std::ptrdiff_t>(*position - 1);
        // Follows the object to the end: with entries a, b, c, d and position 2, the rotation
        // gives a, c, d, b.
        std::rotate(moved, moved + 1, lines_.end());
    });
}

} // namespace zelvo

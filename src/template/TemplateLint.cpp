#include "template/TemplateLint.h"

#include "model/LineNumbers.h"
#include "model/ModuleName.h"
#include "model/Names.h"
#include "model/ProcedureKinds.h"
#include "model/WrittenLines.h"
#include "model/clsBreakPositions.h"
#include "model/clsControl.h"
#include "model/clsModule.h"
#include "model/clsModuleAttributes.h"
#include "model/clsProcedure.h"
#include "model/clsProcedures.h"
#include "model/clsStatement.h"
#include "model/clsStatements.h"
#include "template/clsTemplateTags.h"
#include "vbrt/Error.h"
#include "vbrt/Text.h"
#include "vbrt/TextFile.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace zelvo::lint {

namespace {

using vbrt::npos;

constexpr std::string_view OpenBraces = "{{";
constexpr std::string_view CloseBraces = "}}";

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// The text as the template holds it and, when the tags change it, as the copy makes it.
std::string Described(std::string_view raw, std::string_view replaced) {
    return raw == replaced ? Quoted(raw) : Quoted(raw) + " (as " + Quoted(replaced) + ")";
}

// ---- The template's own faults ----

// Where the engine's tag scan stops: at opening braces that no closing braces follow. A tag's
// name runs to the first closing braces, and the scan goes on after them.
std::optional<std::size_t> UnclosedTagAt(std::string_view text) {
    for (std::size_t p = text.find(OpenBraces); p != npos;) {
        const std::size_t q = text.find(CloseBraces, p + OpenBraces.size());
        if (q == npos) {
            return p;
        }
        p = text.find(OpenBraces, q + CloseBraces.size());
    }
    return std::nullopt;
}

// The physical line holding an offset of a logical line that starts on line `first`.
std::int64_t LineOfOffset(std::int64_t first, const clsBreakPositions* breaks, std::size_t offset) {
    std::int64_t line = first;
    if (breaks != nullptr) {
        for (const auto& position : *breaks) {
            if (static_cast<std::int64_t>(offset) >= std::int64_t{position->Position} - 1) {
                ++line;
            }
        }
    }
    return line;
}

// `first()` gives the line the text starts on, looked up only for a finding.
template <class FirstLine>
void FindUnclosedTag(std::string_view text, FirstLine&& first, const clsBreakPositions* breaks,
                     std::vector<Finding>& findings) {
    if (const auto at = UnclosedTagAt(text)) {
        findings.push_back({FindingKind::UnclosedTag,
                            LineOfOffset(std::forward<FirstLine>(first)(), breaks, *at),
                            "\"{{\" opens a tag that no \"}}\" closes",
                            {}});
    }
}

const clsBreakPositions* BreaksOfStatement(const clsStatement& statement) {
    return statement.HasBreaks() ? statement.BreakPositions().get() : nullptr;
}

// The tags that take part in making the text: those written in braces, whatever their value,
// and those whose name the copy replaces by another value.
std::string TagsTakingPart(const clsTemplateTags& tags, std::string_view text) {
    std::string list;
    int count = 0;
    for (const auto& tag : tags) {
        const bool braced = vbrt::FindAnyCase(text, std::string(OpenBraces) + tag->TagName +
                                                        std::string(CloseBraces)) != npos;
        // An empty name has nothing to find.
        const bool renamed = !tag->TagName.empty() && tag->TagValue != tag->TagName &&
                             vbrt::FindAnyCase(text, tag->TagName) != npos;
        if (braced || renamed) {
            list += (count++ == 0 ? "" : ", ") + tag->TagName + "=" + tag->TagValue;
        }
    }
    if (count == 0) {
        return {};
    }
    return (count == 1 ? " (tag " : " (tags ") + list + ")";
}

// Why a declaration line that the parser has read makes no procedure; empty when it makes one.
std::string WhyNoProcedure(const clsProcedure& parsed) {
    if (parsed.ProcedureType == procedurekind::None) {
        return "no Sub, Function or Property Get, Let or Set begins it";
    }
    if (parsed.Initialized()) {
        return {};
    }
    // The parser stops before the name when it finds no "(", after it when no ")" closes it.
    return parsed.ProcedureName.empty() ? "no \"(\" opens its argument list"
                                        : "no \")\" closes its argument list";
}

clsProcedure Parsed(std::string text) {
    clsProcedure procedure;
    procedure.DeclarationText = std::move(text);
    procedure.Parse();
    return procedure;
}

// ---- Collisions with a destination ----

// The destination as read once: its text, which the module shares, and the module. Each copy is
// tried on it as it was read (TriedCopy), so the procedures it does not look at stay lines.
struct Destination {
    explicit Destination(const std::string& file) : Module(std::make_shared<clsModule>()) {
        auto source = vbrt::LineSource::OpenFile(file);
        Module->Read(source);
    }

    // The line of the procedure of that name, one of that kind first; none without one.
    std::optional<std::int64_t> LineOfProcedureLike(const clsProcedure& wanted) const {
        std::int64_t position = 0;
        std::int64_t sameKind = 0;
        std::int64_t sameName = 0;
        Module->Procedures->ForEachNameAndKind([&](std::string_view name, std::int16_t kind) {
            ++position;
            if (name != wanted.ProcedureName) {
                return;
            }
            if (kind == wanted.ProcedureType && sameKind == 0) {
                sameKind = position;
            }
            if (sameName == 0) {
                sameName = position;
            }
        });
        const auto found = sameKind != 0 ? sameKind : sameName;
        if (found == 0) {
            return std::nullopt;
        }
        return Lines().Of(vbrt::Required(Module->Procedures->Procedure(found)).HeaderSpan);
    }

    // The first block of that name in the file, the form's own included.
    std::optional<std::int64_t> LineOfControlNamed(std::string_view name) const {
        std::optional<std::int64_t> first;
        std::vector<const clsControl*> pending{Module->Control.get()};
        while (!pending.empty()) {
            const clsControl& block = *pending.back();
            pending.pop_back();
            if (block.ControlName == name) {
                if (const auto line = Lines().Of(block.OpeningSpan);
                    line != 0 && (!first || line < *first)) {
                    first = line;
                }
            }
            for (std::int16_t i = 1; i <= block.ControlCount(); ++i) {
                pending.push_back(block.Control(i).get());
            }
        }
        return first;
    }

    // Where the module's parts stand in its file, listed when a collision first asks.
    const LineNumbers& Lines() const {
        if (!lines_) {
            lines_.emplace(Module->Text());
        }
        return *lines_;
    }

    std::shared_ptr<clsModule> Module;

private:
    mutable std::optional<LineNumbers> lines_;
};

// The built-in tags' values, which a copy changes as it goes, given back afterwards.
class BuiltInValues {
public:
    explicit BuiltInValues(const clsTemplateTags& tags) : tags_(tags) {
        for (const auto name : BuiltInTagNames) {
            values_.push_back(Value(name));
        }
    }
    void Restore() const {
        for (std::size_t i = 0; i < BuiltInTagNames.size(); ++i) {
            Value(BuiltInTagNames[i]) = values_[i];
        }
    }

private:
    std::string& Value(std::string_view name) const {
        return vbrt::Required(tags_.BuiltIn(name)).TagValue;
    }

    const clsTemplateTags& tags_;
    std::vector<std::string> values_;
};

// One copy tried on the destination, on an engine of its own with the template's tags, and taken
// out of it again by Undo: a copy adds procedures at the end, statements among the declarations,
// a control among the form's (when `controls` says it may) and Object lines, and changes the
// built-in tags' values only.
class TriedCopy {
public:
    enum class Controls : bool { Untouched, Added };

    TriedCopy(clsTemplate& engine, const std::shared_ptr<clsModule>& dest,
              Controls controls = Controls::Untouched)
        : dest_(*dest), procedures_(dest_.Procedures->Count()),
          declarations_(Parts(*dest_.Declarations)), objectLines_(dest_.ObjectLines.size()),
          tags_(*engine.Tags()) {
        if (controls == Controls::Added) {
            controls_ = Children(*dest_.Control);
        }
        // A procedure's copy or a merge is only looked at for what it finds.
        copy_.TriesOnly = controls == Controls::Untouched;
        copy_.SourceModule(engine.SourceModule());
        copy_.Tags(engine.Tags());
        copy_.DestModule(dest);
    }

    clsTemplate& Engine() { return copy_; }

    void Undo() {
        for (auto i = dest_.Procedures->Count(); i > procedures_; --i) {
            dest_.Procedures->Remove(i);
        }
        // A statement the copy added was made in memory: it has no lines in the text read.
        auto& declarations = *dest_.Declarations;
        std::vector<std::int64_t> added;
        declarations.ForEachMade([&](std::int64_t position, const clsStatement& statement) {
            if (statement.Span.Empty() && !declarations_.contains(&statement)) {
                added.push_back(position);
            }
        });
        for (auto position = added.rbegin(); position != added.rend(); ++position) {
            declarations.Remove(*position);
        }
        if (controls_) {
            auto& form = *dest_.Control;
            for (auto i = form.ControlCount(); i >= 1; --i) {
                if (!controls_->contains(form.Control(i).get())) {
                    form.RemoveControl(i);
                }
            }
        }
        dest_.ObjectLines.resize(objectLines_);
        tags_.Restore();
    }

private:
    // Those made objects already; the others are still lines of the text read.
    static std::set<const clsStatement*> Parts(const clsStatements& statements) {
        std::set<const clsStatement*> parts;
        statements.ForEachMade(
            [&](std::int64_t, const clsStatement& statement) { parts.insert(&statement); });
        return parts;
    }
    static std::set<const clsControl*> Children(const clsControl& block) {
        std::set<const clsControl*> children;
        for (std::int16_t i = 1; i <= block.ControlCount(); ++i) {
            children.insert(block.Control(i).get());
        }
        return children;
    }

    clsModule& dest_;
    clsTemplate copy_;
    std::int32_t procedures_;
    std::set<const clsStatement*> declarations_;
    std::optional<std::set<const clsControl*>> controls_;
    std::size_t objectLines_;
    BuiltInValues tags_;
};

// Each place where a copy put a built-in tag's value inside a longer word, at its line in the
// destination as the copy writes it.
void FindInWord(clsTemplate& copy, const std::string& what, std::vector<Finding>& findings) {
    if (copy.InWordReplacements().empty()) {
        return;
    }
    const WrittenLines lines(*copy.DestModule(), ModuleLayout::Described,
                             copy.InWordReplacements());
    for (const auto& hit : copy.InWordReplacements()) {
        findings.push_back({FindingKind::InWord,
                            hit.Statement ? lines.Of(*hit.Statement) : lines.Of(*hit.Declaration),
                            what + " replaces " + hit.Tag + " inside " + hit.Word +
                                ", which becomes " + hit.Becomes,
                            {hit.Word, hit.Becomes}});
    }
}

// Whether the copy raises "already there"; any other error passes on, as it would stop the copy.
template <class Copy> bool Refuses(Copy&& copy) {
    try {
        std::forward<Copy>(copy)();
        return false;
    } catch (const vbrt::Error& error) {
        if (error.Number != vbrt::err::AlreadyThere) {
            throw;
        }
        return true;
    }
}

struct Collided {
    std::string Name;
    std::int64_t Line;
};

std::string Joined(const std::vector<Collided>& collided) {
    std::string names;
    for (const auto& each : collided) {
        names += (names.empty() ? "" : ", ") + each.Name;
    }
    return names;
}

// The form's direct children that the copy tool offers (no property groups, no containers), the
// first of each name: the copy takes the first control of the name it is given.
std::vector<std::shared_ptr<clsControl>> CopyableControls(const clsModule& module) {
    std::vector<std::shared_ptr<clsControl>> controls;
    if (!module.IsFormModule()) {
        return controls;
    }
    std::set<std::string> names;
    const std::int16_t count = module.Control->ControlCount();
    for (std::int16_t i = 1; i <= count; ++i) {
        auto child = module.Control->Control(i);
        if (!IsPropertyGroup(*child) && !child->HasChildren() &&
            names.insert(child->ControlName).second) {
            controls.push_back(std::move(child));
        }
    }
    return controls;
}

// The name a copy of the control takes: its tag's value. The template's reading gives every
// copyable control a tag.
const std::string& NameOfCopy(const clsTemplateTags& tags, const clsControl& control) {
    return vbrt::Required(tags.Tag(control.ControlName)).TagValue;
}

// The hashes that stand more than once among them, in order: few or none, looked up quickly.
std::vector<std::size_t> Shared(std::vector<std::size_t> hashes) {
    std::ranges::sort(hashes);
    std::vector<std::size_t> shared;
    for (std::size_t i = 1; i < hashes.size(); ++i) {
        if (hashes[i] == hashes[i - 1] && (shared.empty() || shared.back() != hashes[i])) {
            shared.push_back(hashes[i]);
        }
    }
    return shared;
}

void SortByLine(std::vector<Finding>& findings) {
    std::ranges::stable_sort(findings, {}, &Finding::Line);
}

// The checks of one template against one destination, each copy tried alone on the destination
// as it was read, as a copy that starts afresh: the engine changes the built-in tags' values as it
// copies.
class CollisionCheck {
public:
    CollisionCheck(clsTemplate& engine, const Destination& dest) : engine_(engine), dest_(dest) {}

    void CheckProcedure(const clsProcedure& procedure, std::vector<Finding>& findings) {
        const std::string& declaration = procedure.DeclarationText;
        TriedCopy tried(engine_, dest_.Module);
        if (!Refuses([&] { tried.Engine().InsertProcedure(procedure); })) {
            FindInWord(tried.Engine(), "procedure " + Quoted(declaration), findings);
            tried.Undo();
            return;
        }
        tried.Undo();
        const auto copied = AsCopied(declaration);
        findings.push_back({FindingKind::Collision,
                            dest_.LineOfProcedureLike(copied).value(),
                            "procedure " + Quoted(declaration) +
                                " is refused: " + copied.ProcedureName + " is there already",
                            {copied.ProcedureName}});
    }

    // A merge of the declarations is never refused; it may replace built-in tags inside words.
    void CheckDeclarations(std::vector<Finding>& findings) {
        TriedCopy tried(engine_, dest_.Module);
        tried.Engine().InsertProcedure("Declarations");
        FindInWord(tried.Engine(), "the declarations", findings);
        tried.Undo();
    }

    void CheckControl(const clsControl& control, std::vector<Finding>& findings) {
        // A copy under a name that is no name is refused for its name, whatever the destination
        // holds: the template's own check finds it.
        if (!names::IsName(NameOfCopy(*engine_.Tags(), control))) {
            return;
        }
        TriedCopy tried(engine_, dest_.Module, TriedCopy::Controls::Added);
        if (!Refuses([&] { tried.Engine().InsertControl(control.ControlName); })) {
            FindInWord(tried.Engine(), "control " + control.ControlName, findings);
            tried.Undo();
            return;
        }
        tried.Undo();
        const std::string& newName = NameOfCopy(*engine_.Tags(), control);
        std::string message = "control " + control.ControlName;
        if (newName != control.ControlName) {
            message += " (copied as " + newName + ")";
        }
        message += " is refused: ";
        auto collided = CollidingWith(control, newName);
        if (collided.empty()) {
            // The code the control brings holds a procedure twice: it is refused in any module,
            // which its first line stands for.
            message += "the code it brings collides with itself";
            collided.push_back({newName, 1});
        } else {
            message +=
                Joined(collided) + (collided.size() == 1 ? " is" : " are") + " there already";
        }
        std::vector<std::string> names;
        std::int64_t line = collided.front().Line;
        for (const auto& each : collided) {
            names.push_back(each.Name);
            line = std::min(line, each.Line);
        }
        findings.push_back({FindingKind::Collision, line, message, std::move(names)});
    }

private:
    // The procedure as the copy names it, with ModuleName valued with the destination's name.
    clsProcedure AsCopied(const std::string& declaration) {
        const BuiltInValues values(*engine_.Tags());
        engine_.Tags()->Tag("ModuleName")->TagValue =
            ModuleNameOf(*dest_.Module->Attributes).value_or("ModuleName");
        auto copied = Parsed(engine_.ReplaceTags(declaration));
        values.Restore();
        return copied;
    }

    // What the copy of a control meets in the destination: the control's name as the duplicate
    // check makes it, and the procedures of the code that names the control's new name.
    std::vector<Collided> CollidingWith(const clsControl& control, const std::string& newName) {
        std::vector<Collided> collided;
        const std::string checked = engine_.ReplaceTags(control.ControlName);
        if (const auto line = dest_.LineOfControlNamed(checked)) {
            collided.push_back({checked, *line});
        }
        engine_.SourceModule()->Procedures->ForEachDeclarationLine(
            [&](const std::string& declaration) {
                if (vbrt::FindAnyCase(engine_.ReplaceTags(declaration), newName) == npos) {
                    return;
                }
                const auto copied = AsCopied(declaration);
                if (const auto line = dest_.LineOfProcedureLike(copied)) {
                    collided.push_back({copied.ProcedureName, *line});
                }
            });
        return collided;
    }

    clsTemplate& engine_;
    const Destination& dest_;
};

} // namespace

std::string_view KindName(FindingKind kind) {
    switch (kind) {
    case FindingKind::UnclosedTag:
        return "unclosed-tag";
    case FindingKind::BadName:
        return "bad-name";
    case FindingKind::NotAProcedure:
        return "not-a-procedure";
    case FindingKind::Collision:
        return "collision";
    case FindingKind::InWord:
        return "in-word";
    }
    return {};
}

vbrt::CodePage TemplateLint::TextCodePage() {
    return engine_.SourceModule()->TextCodePage;
}

TemplateLint::TemplateLint(const std::string& szTemplateFile) {
    engine_.OpenFile(szTemplateFile,
                     [this](const clsProcedure& procedure) { LookAtProcedure(procedure); });
    const auto& source = *engine_.SourceModule();
    // Nothing can be copied from a file that is no module, however it is named.
    if (!source.Initialized()) {
        vbrt::Raise(vbrt::err::UninitializedObject, "Zelvo.TemplateLint");
    }
}

const LineNumbers& TemplateLint::Lines() {
    if (!lines_) {
        lines_ = std::make_shared<const LineNumbers>(engine_.SourceModule()->Text());
    }
    return *lines_;
}

void TemplateLint::LookAtProcedure(const clsProcedure& procedure) {
    headerSpans_.push_back(procedure.HeaderSpan);
    declarationHashes_.push_back(std::hash<std::string>{}(procedure.DeclarationText));
    FindUnclosedTag(
        procedure.DeclarationText, [&] { return Lines().Of(procedure.HeaderSpan); },
        procedure.BreakPositions.get(), unclosedInProcedures_);
    for (const auto& statement : *procedure.Statements) {
        FindUnclosedTag(
            statement->StatementText, [&] { return Lines().Of(statement->Span); },
            BreaksOfStatement(*statement), unclosedInProcedures_);
    }
}

clsTemplateTags& TemplateLint::Tags() {
    return *engine_.Tags();
}

std::vector<Finding> TemplateLint::Check() {
    const auto& source = *engine_.SourceModule();
    std::vector<Finding> findings;
    // Each text as the copy makes it. While every tag holds its own name, which the copy leaves
    // where it stands, only tags in braces change a text: one without braces stays as it is.
    const bool renamed =
        std::ranges::any_of(Tags(), [](const auto& tag) { return tag->TagValue != tag->TagName; });
    const auto replaced = [&](const std::string& text) {
        return renamed || text.find(OpenBraces) != npos ? engine_.ReplaceTags(text) : text;
    };

    // Lines are looked up for a finding only: most parts have none.
    source.Declarations->ForEachObject([&](const clsStatement& statement) {
        const auto line = [&] {
            return Lines().Of(statement.Span);
        };
        FindUnclosedTag(statement.StatementText, line, BreaksOfStatement(statement), findings);
        // Read as a declaration (its tags hid the header, or it ends the file), it never becomes
        // a procedure; copied with the declarations, it stands among them as a header.
        const std::string copied = replaced(statement.StatementText);
        if (procedurekind::IsHeader(copied)) {
            findings.push_back({FindingKind::NotAProcedure,
                                line(),
                                Described(statement.StatementText, copied) +
                                    " reads as a procedure header, but it is a line of the "
                                    "declarations section, not a procedure",
                                {}});
        }
    });

    for (const auto& control : CopyableControls(source)) {
        const auto& value = NameOfCopy(Tags(), *control);
        if (const auto why = names::WhyNoName(value); !why.empty()) {
            findings.push_back(
                {FindingKind::BadName,
                 Lines().Of(control->OpeningSpan),
                 "control " + control->ControlName + " becomes " + Quoted(value) + ": " + why,
                 {value}});
        }
    }

    // A procedure's unclosed tags come before what its header makes, as they stand on its lines.
    findings.insert(findings.end(), unclosedInProcedures_.begin(), unclosedInProcedures_.end());
    std::size_t next = 0;
    clsProcedure parsed;
    source.Procedures->ForEachDeclarationLine([&](const std::string& declaration) {
        const auto header = headerSpans_.at(next++);
        parsed.DeclarationText = replaced(declaration);
        parsed.Parse();
        if (const auto why = WhyNoProcedure(parsed); !why.empty()) {
            findings.push_back(
                {FindingKind::NotAProcedure,
                 Lines().Of(header),
                 Described(declaration, parsed.DeclarationText) + " declares no procedure: " + why,
                 {}});
            return;
        }
        const std::string name(vbrt::TrimBlanks(parsed.ProcedureName));
        if (const auto why = names::WhyNoName(name, names::MaxCodeNameLength); !why.empty()) {
            findings.push_back({FindingKind::BadName,
                                Lines().Of(header),
                                "procedure " + Quoted(declaration) + " becomes " + Quoted(name) +
                                    TagsTakingPart(Tags(), declaration) + ": " + why,
                                {name}});
        }
    });
    SortByLine(findings);
    return findings;
}

std::vector<Finding> TemplateLint::CheckAgainst(const std::string& szDestFile) {
    const Destination dest(szDestFile);
    CollisionCheck check(engine_, dest);
    std::vector<Finding> findings;
    if (engine_.SourceModule()->Declarations->Count() > 0) {
        check.CheckDeclarations(findings);
    }
    // The copy finds a procedure by its declaration line and a control by its name: the first
    // of each. Only the lines whose hash another procedure's shares are kept to tell them apart.
    const auto sharedHashes = Shared(declarationHashes_);
    const auto shared = [&](std::size_t hash) {
        return !sharedHashes.empty() && std::ranges::binary_search(sharedHashes, hash);
    };
    std::set<std::string> tried;
    std::size_t next = 0;
    engine_.SourceModule()->Procedures->ForEachObject([&](const clsProcedure& procedure) {
        const auto hash = declarationHashes_.at(next++);
        if (!shared(hash) || tried.insert(procedure.DeclarationText).second) {
            check.CheckProcedure(procedure, findings);
        }
    });
    for (const auto& control : CopyableControls(*engine_.SourceModule())) {
        check.CheckControl(*control, findings);
    }
    SortByLine(findings);
    return findings;
}

} // namespace zelvo::lint

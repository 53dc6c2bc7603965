#include "model/clsProcedures.h"

#include "model/ModuleWriter.h"
#include "model/clsParameterDefinitions.h"
#include "model/clsStatements.h"
#include "vbrt/Error.h"
#include "vbrt/TextFile.h"

namespace zelvo {

using vbrt::Required;

clsProcedures::clsProcedures(clsProcedures&& other) noexcept {
    *this = std::move(other);
}

clsProcedures& clsProcedures::operator=(clsProcedures&& other) noexcept {
    if (this != &other) {
        items_ = std::move(other.items_);
        unread_ = std::move(other.unread_);
        hasUnread_.store(unread_ != nullptr, std::memory_order_release);
        other.hasUnread_.store(false, std::memory_order_release);
    }
    return *this;
}

std::shared_ptr<clsProcedure> clsProcedures::MakeObject(const Unread& unread, std::size_t offset) {
    const auto& lines = unread.Lines[offset];
    auto procedure = std::make_shared<clsProcedure>();
    procedure->LeadingLines = NonBlankLines(unread.Text, lines.Leading, lines.Header);
    procedure->LeadingSpan = TextSpan::Of(lines.Leading, lines.Header);
    vbrt::LineSource source(unread.Text, lines.Header, lines.End);
    auto line = source.ReadLine();
    ReadProcedure(*procedure, line, source);
    return procedure;
}

void clsProcedures::MakeObjects() const {
    if (!hasUnread_.load(std::memory_order_acquire)) {
        return;
    }
    std::lock_guard lock(making_);
    if (!unread_) {
        return;
    }
    vbrt::Collection<clsProcedure> made;
    made.Reserve(unread_->Lines.size());
    vbrt::LineSink written;
    ModuleWriter replay(written, ModuleLayout::Described, nullptr);
    for (std::size_t i = 0; i < unread_->Lines.size(); ++i) {
        auto procedure = MakeObject(*unread_, i);
        if (unread_->Written) {
            WriteProcedure(*procedure, replay);
            written.TakeText();
        }
        made.Add(std::move(procedure));
    }
    items_ = std::move(made);
    unread_.reset();
    hasUnread_.store(false, std::memory_order_release);
}

void clsProcedures::AddRead(const std::shared_ptr<const std::string>& text,
                            const ProcedureLines& lines) {
    vbrt::Reraise("Zelvo.clsProcedures.AddRead", [&] {
        if (unread_ && unread_->Text != text) {
            MakeObjects();
        }
        if (items_.empty() && !unread_) {
            unread_ = std::make_unique<Unread>(Unread{text, {}, false});
            hasUnread_.store(true, std::memory_order_release);
        }
        if (unread_) {
            unread_->Lines.push_back(lines);
            return;
        }
        // Behind procedure objects, a read procedure is made an object at once.
        Unread one{text, {lines}, false};
        items_.Add(MakeObject(one, 0));
    });
}

void clsProcedures::Write(ModuleWriter& out) {
    vbrt::Reraise("Zelvo.clsProcedures.Write", [&] {
        if (!unread_) {
            for (const auto& procedure : items_) {
                WriteProcedure(*procedure, out);
            }
            return;
        }
        // Procedures not looked at are unchanged: the kept layout gives their text back whole,
        // parsing nothing.
        if (out.KeepsLayout()) {
            for (std::size_t i = 0; i < unread_->Lines.size(); ++i) {
                const auto& lines = unread_->Lines[i];
                if (!out.Keep(TextSpan::Of(lines.Leading, lines.End))) {
                    WriteProcedure(*MakeObject(*unread_, i), out);
                }
            }
            return;
        }
        unread_->Written = true;
        clsProcedure parser;
        const auto& lines = unread_->Lines;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].Closing == std::string_view::npos) {
                // Cut off by the end of the file: written as its object, like any rarity.
                WriteProcedure(*MakeObject(*unread_, i), out);
            } else {
                WriteProcedureLines(unread_->Text, lines[i], parser, out.Described());
            }
        }
    });
}

void clsProcedures::Parse() {
    vbrt::Reraise("Zelvo.clsProcedures.Parse", [&] {
        MakeObjects();
        for (const auto& procedure : items_) {
            procedure->Parse();
            Required(procedure->Arguments).Parse();
            Required(procedure->Statements).Parse(false);
        }
    });
}

void clsProcedures::Build() {
    vbrt::Reraise("Zelvo.clsProcedures.Build", [&] {
        MakeObjects();
        // Arguments first, so that the declaration line takes up the rebuilt argument text.
        for (const auto& procedure : items_) {
            Required(procedure->Arguments).Build();
            Required(procedure->Statements).Build();
            procedure->Build();
        }
    });
}

std::shared_ptr<clsProcedure> clsProcedures::Add(std::optional<std::string> vKey,
                                                 std::optional<std::int64_t> vBefore) {
    return vbrt::Swallow([&] {
        MakeObjects();
        auto procedure = std::make_shared<clsProcedure>();
        items_.Add(procedure, vKey, vBefore);
        return procedure;
    });
}

void clsProcedures::Remove(const vbrt::Index& vIndex) {
    vbrt::SwallowAll([&] {
        MakeObjects();
        items_.Remove(vIndex);
    });
}

std::shared_ptr<clsProcedure> clsProcedures::Procedure(const vbrt::Index& vIndex) const {
    return vbrt::Swallow([&] {
        MakeObjects();
        return items_[vIndex];
    });
}

std::int32_t clsProcedures::Count() const {
    return vbrt::Reraise("Zelvo.clsProcedures.Count", [&] {
        if (hasUnread_.load(std::memory_order_acquire)) {
            std::lock_guard lock(making_);
            if (unread_) {
                return static_cast<std::int32_t>(unread_->Lines.size());
            }
        }
        return items_.Count();
    });
}

void clsProcedures::ChangeKey(const std::shared_ptr<clsProcedure>& gObject,
                              std::string_view szKey) {
    vbrt::Reraise("Zelvo.clsProcedures.ChangeKey", [&] {
        MakeObjects();
        items_.ChangeKey(gObject, szKey);
    });
}

} // namespace zelvo

#include "model/clsStatements.h"

#include "model/LineContinuation.h"
#include "model/ModuleLines.h"
#include "model/ModuleWriter.h"
#include "model/clsBreakPositions.h"
#include "vbrt/Error.h"
#include "vbrt/Text.h"
#include "vbrt/TextFile.h"

#include <algorithm>
#include <utility>

namespace zelvo {

namespace {

// Every Stride-th statement read notes where it begins.
constexpr std::size_t Stride = 64;

std::vector<std::int16_t> BreakPlaces(const clsStatement& statement) {
    std::vector<std::int16_t> places;
    if (statement.HasBreaks()) {
        for (const auto& position : *statement.BreakPositions()) {
            places.push_back(position->Position);
        }
    }
    return places;
}

} // namespace

// The statements still lines, one at a time, taken as the reader took them: Begin reads the
// first line of the next one, End takes the rest into an object or passes over it.
class clsStatements::ReadWalk {
public:
    ReadWalk(const ReadLines& read, std::size_t from)
        : source_(read.Text, from, read.To), lastAsItStands_(read.LastAsItStands) {}

    // True when the line read is the whole statement, as it stands.
    bool Begin() {
        line_ = source_.ReadLine();
        asItStands_ = lastAsItStands_ && source_.AtEnd();
        return asItStands_ || !vbrt::EndsWith(line_, '_');
    }
    std::string_view Line() const { return line_; }
    void End(clsStatement* statement) {
        if (statement == nullptr) {
            if (vbrt::EndsWith(line_, '_') && !asItStands_) {
                PassBreakLines(line_, source_);
            }
        } else if (asItStands_) {
            FillLastStatement(*statement, line_, source_);
        } else {
            FillStatement(*statement, line_, source_);
        }
    }
    void Skip() {
        Begin();
        End(nullptr);
    }
    std::size_t Start() const { return source_.LineStart(); }
    std::size_t Offset() const { return source_.Offset(); }

private:
    vbrt::LineSource source_;
    std::string_view line_;
    bool lastAsItStands_;
    bool asItStands_ = false;
};

clsStatements::clsStatements(clsStatements&& other) noexcept {
    *this = std::move(other);
}

clsStatements& clsStatements::operator=(clsStatements&& other) noexcept {
    if (this != &other) {
        items_ = std::move(other.items_);
        read_ = std::exchange(other.read_, {});
        looked_ = std::move(other.looked_);
    }
    return *this;
}

clsStatements::ReadWalk clsStatements::WalkFrom(std::size_t offset) const {
    ReadWalk walk(read_, read_.StrideStarts[offset / Stride]);
    for (std::size_t skipped = offset % Stride; skipped != 0; --skipped) {
        walk.Skip();
    }
    return walk;
}

void clsStatements::Apply(Step step, clsStatement& statement) {
    if (step == Step::Build) {
        statement.Build();
    } else {
        statement.Parse(step == Step::ParseWithPublics);
    }
}

void clsStatements::Make(ReadWalk& walk, clsStatement& statement) const {
    walk.End(&statement);
    for (const Step step : read_.Steps) {
        Apply(step, statement);
    }
}

bool clsStatements::WritesAsRead() const {
    return std::ranges::find(read_.Steps, Step::Build) == read_.Steps.end();
}

void clsStatements::WalkRead(const std::function<void(const Visit&)>& visit) const {
    auto looked = looked_.begin();
    ReadWalk walk(read_, read_.From);
    for (std::size_t offset = 0; offset < read_.Count; ++offset) {
        const bool oneLine = walk.Begin();
        if (looked != looked_.end() && looked->first == offset) {
            walk.End(nullptr);
            visit({offset, walk, oneLine, (looked++)->second.get()});
        } else {
            visit({offset, walk, oneLine, nullptr});
        }
    }
}

void clsStatements::Apply(Step step) {
    std::lock_guard lock(making_);
    read_.Steps.push_back(step);
    WalkRead([&](const Visit& at) {
        if (at.Looked != nullptr) {
            Apply(step, *at.Looked);
            return;
        }
        // Made and dropped: the step's errors come where they came for objects.
        clsStatement statement;
        Make(at.Walk, statement);
    });
}

const std::shared_ptr<clsStatement>& clsStatements::Made(std::size_t offset) const {
    auto& made = looked_[offset];
    if (!made) {
        auto walk = WalkFrom(offset);
        walk.Begin();
        made = std::make_shared<clsStatement>();
        Make(walk, *made);
    }
    return made;
}

void clsStatements::MakeAll() const {
    std::lock_guard lock(making_);
    if (!StillLines()) {
        return;
    }
    items_.Reserve(read_.Count);
    WalkRead([&](const Visit& at) {
        if (at.Looked != nullptr) {
            items_.Add(looked_.at(at.Offset));
            return;
        }
        auto statement = std::make_shared<clsStatement>();
        Make(at.Walk, *statement);
        items_.Add(std::move(statement));
    });
    read_ = {};
    looked_.clear();
}

bool clsStatements::ReadsAsLines(const vbrt::LineSource& source) const {
    return items_.empty() && (!StillLines() || read_.Text == source.Text());
}

void clsStatements::NoteRead(const vbrt::LineSource& source, std::size_t start) {
    if (!StillLines()) {
        read_.Text = source.Text();
        read_.From = start;
    }
    if (read_.Count % Stride == 0) {
        read_.StrideStarts.push_back(start);
    }
    ++read_.Count;
    read_.To = source.Offset();
}

// The reader's errors (a continuation too long) pass as they are: they are the reading's.
bool clsStatements::AddRead(std::string_view line, vbrt::LineSource& source) {
    if (!ReadsAsLines(source)) {
        MakeAll();
        return FillStatement(*this, line, source);
    }
    const std::size_t start = source.LineStart();
    bool ended = false;
    if (vbrt::EndsWith(line, '_')) {
        PassBreakLines(line, source);
        ended = source.AtEnd();
    }
    NoteRead(source, start);
    return ended;
}

void clsStatements::AddLastRead(std::string_view line, const vbrt::LineSource& source) {
    if (!ReadsAsLines(source)) {
        MakeAll();
        FillLastStatement(vbrt::Required(Add()), line, source);
        return;
    }
    NoteRead(source, source.LineStart());
    read_.LastAsItStands = true;
}

void clsStatements::Write(ModuleWriter& out) {
    vbrt::Reraise("Zelvo.clsStatements.Write", [&] {
        if (!StillLines()) {
            for (const auto& statement : items_) {
                WriteStatement(*statement, out);
            }
            return;
        }
        // Lines of one line each, and not looked at, are kept together in one run.
        std::size_t runFrom = read_.From;
        std::size_t runTo = read_.From;
        const auto keepRun = [&] {
            if (runTo != runFrom) {
                out.Keep(TextSpan::Of(runFrom, runTo));
            }
        };
        const bool asRead = WritesAsRead();
        WalkRead([&](const Visit& at) {
            if (at.Looked == nullptr && at.OneLine && asRead) {
                at.Walk.End(nullptr);
                if (!out.KeepsLayout()) {
                    out.Described().WriteLine(at.Walk.Line());
                }
                runTo = at.Walk.Offset();
                return;
            }
            keepRun();
            if (at.Looked != nullptr) {
                WriteStatement(*at.Looked, out);
            } else {
                // A statement written anew may have its breaks moved by the write: the object
                // keeps them moved then, as one looked at does.
                auto statement = std::make_shared<clsStatement>();
                Make(at.Walk, *statement);
                const auto before = BreakPlaces(*statement);
                WriteStatement(*statement, out);
                if (BreakPlaces(*statement) != before) {
                    looked_.emplace(at.Offset, std::move(statement));
                }
            }
            runFrom = runTo = at.Walk.Offset();
        });
        keepRun();
    });
}

std::shared_ptr<clsStatement> clsStatements::Add(std::optional<std::int64_t> vBefore,
                                                 std::optional<std::int64_t> vAfter) {
    return vbrt::Swallow([&] {
        MakeAll();
        auto statement = std::make_shared<clsStatement>();
        items_.Add(statement, std::nullopt, vBefore, vBefore ? std::nullopt : vAfter);
        return statement;
    });
}

void clsStatements::Remove(std::int64_t nIndex) {
    vbrt::SwallowAll([&] {
        MakeAll();
        items_.Remove(nIndex);
    });
}

std::shared_ptr<clsStatement> clsStatements::Statement(std::int64_t nIndex) const {
    return vbrt::Swallow([&]() -> std::shared_ptr<clsStatement> {
        std::unique_lock lock(making_);
        if (!StillLines()) {
            lock.unlock();
            return items_[nIndex];
        }
        if (nIndex < 1 || static_cast<std::size_t>(nIndex) > read_.Count) {
            return nullptr;
        }
        return Made(static_cast<std::size_t>(nIndex - 1));
    });
}

std::int32_t clsStatements::Count() const {
    return vbrt::Reraise("Zelvo.clsStatements.Count", [&] {
        return StillLines() ? static_cast<std::int32_t>(read_.Count) : items_.Count();
    });
}

void clsStatements::ForEachMade(
    const std::function<void(std::int64_t, const clsStatement&)>& look) const {
    if (!StillLines()) {
        std::int64_t position = 0;
        for (const auto& statement : items_) {
            look(++position, *statement);
        }
        return;
    }
    for (const auto& [offset, statement] : looked_) {
        look(static_cast<std::int64_t>(offset) + 1, *statement);
    }
}

void clsStatements::ForEachObject(const std::function<void(const clsStatement&)>& look) const {
    // Errors, the caller's own included, pass unchanged: they are the caller's.
    if (!StillLines()) {
        for (const auto& statement : items_) {
            look(*statement);
        }
        return;
    }
    WalkRead([&](const Visit& at) {
        if (at.Looked != nullptr) {
            look(*at.Looked);
            return;
        }
        clsStatement statement;
        Make(at.Walk, statement);
        look(statement);
    });
}

void clsStatements::Parse(bool ParsePublic) {
    vbrt::Reraise("Zelvo.clsStatements.Parse", [&] {
        if (StillLines()) {
            Apply(ParsePublic ? Step::ParseWithPublics : Step::ParseWithout);
            return;
        }
        for (const auto& statement : items_) {
            statement->Parse(ParsePublic);
        }
    });
}

void clsStatements::Build() {
    vbrt::Reraise("Zelvo.clsStatements.Build", [&] {
        if (StillLines()) {
            Apply(Step::Build);
            return;
        }
        for (const auto& statement : items_) {
            statement->Build();
        }
    });
}

} // namespace zelvo

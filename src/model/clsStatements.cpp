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
    // The statements read keep their order among those added, so one walk passes over them all,
    // those removed included.
    auto looked = looked_.begin();
    ReadWalk walk(read_, read_.From);
    std::size_t next = 0;
    for (const Run& run : read_.Order) {
        for (std::size_t id = run.From; id != run.To; ++id) {
            if (id >= read_.Count) {
                visit({id, walk, false, Object(id).get()});
                continue;
            }
            for (; next != id; ++next) {
                walk.Skip();
            }
            ++next;
            const bool oneLine = walk.Begin();
            while (looked != looked_.end() && looked->first < id) {
                ++looked;
            }
            if (looked != looked_.end() && looked->first == id) {
                walk.End(nullptr);
                visit({id, walk, oneLine, looked->second.get()});
            } else {
                visit({id, walk, oneLine, nullptr});
            }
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

const std::shared_ptr<clsStatement>& clsStatements::Object(std::size_t id) const {
    return id < read_.Count ? looked_.at(id) : read_.Added[id - read_.Count];
}

void clsStatements::MakeAll() const {
    std::lock_guard lock(making_);
    if (!StillLines()) {
        return;
    }
    items_.Reserve(read_.Size);
    WalkRead([&](const Visit& at) {
        if (at.Looked != nullptr) {
            items_.Add(Object(at.Id));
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
    return items_.empty() && (!StillLines() || (read_.Text == source.Text() && !read_.Edited()));
}

void clsStatements::NoteRead(const vbrt::LineSource& source, std::size_t start) {
    if (!StillLines()) {
        read_.Text = source.Text();
        read_.From = start;
    }
    if (read_.Count % Stride == 0) {
        read_.StrideStarts.push_back(start);
    }
    if (read_.Order.empty()) {
        read_.Order.push_back({0, 0});
    }
    ++read_.Order.back().To;
    ++read_.Count;
    ++read_.Size;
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
        // Lines of one line each, next to each other in the text and not looked at, are kept
        // together in one run.
        std::size_t runFrom = read_.From;
        std::size_t runTo = read_.From;
        const auto keepRun = [&] {
            if (runTo != runFrom) {
                out.Keep(TextSpan::Of(runFrom, runTo));
            }
            runFrom = runTo;
        };
        const bool asRead = WritesAsRead();
        WalkRead([&](const Visit& at) {
            if (at.Looked == nullptr && at.OneLine && asRead) {
                if (at.Walk.Start() != runTo) {
                    keepRun();
                    runFrom = at.Walk.Start();
                }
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
                    looked_.emplace(at.Id, std::move(statement));
                }
            }
        });
        keepRun();
    });
}

std::optional<clsStatements::Place> clsStatements::PlaceOf(std::int64_t position) const {
    if (position < 1 || static_cast<std::size_t>(position) > read_.Size) {
        return std::nullopt;
    }
    auto left = static_cast<std::size_t>(position - 1);
    std::size_t run = 0;
    for (; left >= read_.Order[run].To - read_.Order[run].From; ++run) {
        left -= read_.Order[run].To - read_.Order[run].From;
    }
    return Place{run, read_.Order[run].From + left};
}

void clsStatements::Insert(std::size_t at, std::shared_ptr<clsStatement> statement) {
    const std::size_t id = read_.Count + read_.Added.size();
    read_.Added.push_back(std::move(statement));
    auto& order = read_.Order;
    // The run that ends at `at`, else the one `at` falls in, which is cut there.
    std::size_t run = 0;
    for (; run != order.size() && at > order[run].To - order[run].From; ++run) {
        at -= order[run].To - order[run].From;
    }
    const auto place = order.begin() + static_cast<std::ptrdiff_t>(run);
    if (run != order.size() && at == order[run].To - order[run].From && order[run].To == id) {
        ++order[run].To; // added right after the one added last, as a run of adds goes
    } else if (run == order.size() || at == order[run].To - order[run].From) {
        order.insert(run == order.size() ? order.end() : place + 1, Run{id, id + 1});
    } else if (at == 0) {
        order.insert(place, Run{id, id + 1});
    } else {
        const std::size_t cut = order[run].From + at;
        const Run tail{cut, order[run].To};
        order[run].To = cut;
        order.insert(order.begin() + static_cast<std::ptrdiff_t>(run) + 1, {Run{id, id + 1}, tail});
    }
    ++read_.Size;
}

void clsStatements::Drop(const Place& place) {
    if (place.Id < read_.Count) {
        looked_.erase(place.Id);
    } else {
        read_.Added[place.Id - read_.Count].reset();
    }
    auto& order = read_.Order;
    Run& run = order[place.Run];
    const auto at = order.begin() + static_cast<std::ptrdiff_t>(place.Run);
    if (run.To - run.From == 1) {
        order.erase(at);
    } else if (place.Id == run.From) {
        ++run.From;
    } else if (place.Id + 1 == run.To) {
        --run.To;
    } else {
        const Run tail{place.Id + 1, run.To};
        run.To = place.Id;
        order.insert(at + 1, tail);
    }
    --read_.Size;
}

std::shared_ptr<clsStatement> clsStatements::Add(std::optional<std::int64_t> vBefore,
                                                 std::optional<std::int64_t> vAfter) {
    return vbrt::Swallow([&] {
        auto statement = std::make_shared<clsStatement>();
        std::unique_lock lock(making_);
        if (!StillLines()) {
            lock.unlock();
            items_.Add(statement, std::nullopt, vBefore, vBefore ? std::nullopt : vAfter);
            return statement;
        }
        std::size_t at = read_.Size;
        if (vBefore || vAfter) {
            const auto place = PlaceOf(vBefore ? *vBefore : *vAfter);
            if (!place) {
                vbrt::Raise(vbrt::err::SubscriptOutOfRange);
            }
            at = static_cast<std::size_t>(vBefore ? *vBefore - 1 : *vAfter);
        }
        Insert(at, statement);
        return statement;
    });
}

void clsStatements::Remove(std::int64_t nIndex) {
    vbrt::SwallowAll([&] {
        std::unique_lock lock(making_);
        if (!StillLines()) {
            lock.unlock();
            items_.Remove(nIndex);
            return;
        }
        const auto place = PlaceOf(nIndex);
        if (!place) {
            vbrt::Raise(vbrt::err::SubscriptOutOfRange);
        }
        Drop(*place);
    });
}

std::shared_ptr<clsStatement> clsStatements::Statement(std::int64_t nIndex) const {
    return vbrt::Swallow([&]() -> std::shared_ptr<clsStatement> {
        std::unique_lock lock(making_);
        if (!StillLines()) {
            lock.unlock();
            return items_[nIndex];
        }
        const auto place = PlaceOf(nIndex);
        if (!place) {
            return nullptr;
        }
        return place->Id < read_.Count ? Made(place->Id) : Object(place->Id);
    });
}

std::int32_t clsStatements::Count() const {
    return vbrt::Reraise("Zelvo.clsStatements.Count", [&] {
        return StillLines() ? static_cast<std::int32_t>(read_.Size) : items_.Count();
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
    // The runs give each position; only the statements made are visited, none walked over.
    std::int64_t before = 0;
    for (const Run& run : read_.Order) {
        const auto positionOf = [&](std::size_t id) {
            return before + static_cast<std::int64_t>(id - run.From) + 1;
        };
        const std::size_t readTo = std::min(run.To, read_.Count);
        for (auto looked = looked_.lower_bound(run.From);
             looked != looked_.end() && looked->first < readTo; ++looked) {
            look(positionOf(looked->first), *looked->second);
        }
        for (std::size_t id = std::max(run.From, read_.Count); id < run.To; ++id) {
            look(positionOf(id), *Object(id));
        }
        before += static_cast<std::int64_t>(run.To - run.From);
    }
}

void clsStatements::EachObject(const std::function<void(clsStatement&)>& take,
                               std::string_view makingSource) const {
    if (!StillLines()) {
        for (const auto& statement : items_) {
            take(*statement);
        }
        return;
    }
    WalkRead([&](const Visit& at) {
        if (at.Looked != nullptr) {
            take(*at.Looked);
            return;
        }
        clsStatement statement;
        if (makingSource.empty()) {
            Make(at.Walk, statement);
        } else {
            vbrt::Reraise(makingSource, [&] { Make(at.Walk, statement); });
        }
        take(statement);
    });
}

void clsStatements::ForEachObject(const std::function<void(const clsStatement&)>& look) const {
    // Errors, the caller's own included, pass unchanged: they are the caller's.
    EachObject([&](const clsStatement& statement) { look(statement); }, {});
}

void clsStatements::ForEachParsed(bool ParsePublic, bool rebuilt,
                                  const std::function<void(const clsStatement&)>& look) {
    // Errors of the steps carry the sources Parse and Build give them; the caller's own pass
    // unchanged.
    const Step parse = ParsePublic ? Step::ParseWithPublics : Step::ParseWithout;
    const auto shown = [&](clsStatement& statement) {
        vbrt::Reraise("Zelvo.clsStatements.Parse", [&] { Apply(parse, statement); });
        if (rebuilt) {
            vbrt::Reraise("Zelvo.clsStatements.Build", [&] { Apply(Step::Build, statement); });
        }
        look(statement);
    };
    EachObject(shown, "Zelvo.clsStatements.Parse");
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

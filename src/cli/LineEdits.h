#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <span>
#include <utility>
#include <vector>

namespace zelvo::cli {

// What the script of edits from one list of lines to another does with a line.
enum class LineFate { Kept, Deleted, Added };

template <typename Line> struct LineEdit {
    Line Text;
    LineFate What;
    // A kept line's place in each list, from 0.
    std::size_t Before;
    std::size_t After;
};

// A list of lines kept as runs of the same line, as a text of many equal lines in a row (blank
// ones) is best held: each run has its line and the place of its first line in the list.
template <typename Line> class LineRuns {
public:
    struct Run {
        Line Value;
        std::size_t Start;
    };
    void Add(Line line) {
        if (runs_.empty() || runs_.back().Value != line) {
            runs_.push_back({line, size_});
        }
        ++size_;
    }
    std::size_t Size() const { return size_; }
    std::size_t RunCount() const { return runs_.size(); }
    std::span<const Run> Runs() const { return runs_; }
    std::vector<Line> Expanded() const {
        std::vector<Line> lines;
        lines.reserve(size_);
        for (std::size_t r = 0; r < runs_.size(); ++r) {
            lines.insert(lines.end(), End(r) - runs_[r].Start, runs_[r].Value);
        }
        return lines;
    }
    // Where run `r` ends in the list.
    std::size_t End(std::size_t r) const {
        return r + 1 < runs_.size() ? runs_[r + 1].Start : size_;
    }

private:
    std::vector<Run> runs_;
    std::size_t size_ = 0;
};

// A list of lines held as runs while those take less room than one number a line would (a text
// of blank lines), else one number a line.
template <typename Line> class HeldLines {
public:
    void Add(Line line) {
        if (!inRuns_) {
            lines_.push_back(line);
            return;
        }
        runs_.Add(line);
        if (runs_.RunCount() * sizeof(typename LineRuns<Line>::Run) >
            runs_.Size() * sizeof(Line) + RunsRoom) {
            LayOut();
        }
    }
    bool InRuns() const { return inRuns_; }
    const LineRuns<Line>& Runs() const { return runs_; }
    // The lines one number a line, laid out from their runs if they are held so.
    const std::vector<Line>& Lines() {
        LayOut();
        return lines_;
    }

private:
    // Runs may take this much more room than the lines would, so that a text is not laid out
    // for its first few lines.
    static constexpr std::size_t RunsRoom = 4096;
    void LayOut() {
        if (inRuns_) {
            lines_ = runs_.Expanded();
            runs_ = {};
            inRuns_ = false;
        }
    }

    bool inRuns_ = true;
    LineRuns<Line> runs_;
    std::vector<Line> lines_;
};

namespace detail {

// A stretch of lines of a list held as runs, sliced as a span of the lines is.
template <typename Line> class RunSpan {
public:
    explicit RunSpan(const LineRuns<Line>& runs) : runs_(&runs), from_(0), to_(runs.Size()) {}
    std::size_t size() const { return to_ - from_; }
    RunSpan subspan(std::size_t offset, std::size_t count) const {
        return {*runs_, from_ + offset, from_ + offset + count};
    }
    RunSpan subspan(std::size_t offset) const { return subspan(offset, size() - offset); }
    RunSpan first(std::size_t count) const { return subspan(0, count); }
    RunSpan last(std::size_t count) const { return subspan(size() - count, count); }
    Line operator[](std::size_t i) const { return Value(RunAt(from_ + i)); }
    // Passes `visit` each run in the stretch: its line, how many lines it has there, and the
    // place of its first line there.
    template <class Visit> void ForEachRun(Visit&& visit) const {
        if (size() == 0) {
            return;
        }
        for (std::size_t r = RunAt(from_); r < runs_->RunCount() && runs_->Runs()[r].Start < to_;
             ++r) {
            const std::size_t start = std::max(runs_->Runs()[r].Start, from_);
            visit(Value(r), std::min(runs_->End(r), to_) - start, start - from_);
        }
    }
    // How many lines two stretches start with alike, and end with.
    friend std::size_t CommonStart(const RunSpan& before, const RunSpan& after) {
        std::size_t common = 0;
        while (common < before.size() && common < after.size()) {
            const std::size_t i = before.RunAt(before.from_ + common);
            const std::size_t j = after.RunAt(after.from_ + common);
            if (before.Value(i) != after.Value(j)) {
                break;
            }
            common = std::min(std::min(before.runs_->End(i), before.to_) - before.from_,
                              std::min(after.runs_->End(j), after.to_) - after.from_);
        }
        return common;
    }
    friend std::size_t CommonEnd(const RunSpan& before, const RunSpan& after) {
        std::size_t common = 0;
        while (common < before.size() && common < after.size()) {
            const std::size_t i = before.RunAt(before.to_ - common - 1);
            const std::size_t j = after.RunAt(after.to_ - common - 1);
            if (before.Value(i) != after.Value(j)) {
                break;
            }
            common = std::min(before.to_ - std::max(before.runs_->Runs()[i].Start, before.from_),
                              after.to_ - std::max(after.runs_->Runs()[j].Start, after.from_));
        }
        return common;
    }

private:
    RunSpan(const LineRuns<Line>& runs, std::size_t from, std::size_t to)
        : runs_(&runs), from_(from), to_(to) {}
    // The run a place of the whole list is in.
    std::size_t RunAt(std::size_t place) const {
        const auto runs = runs_->Runs();
        const auto after = std::upper_bound(
            runs.begin(), runs.end(), place,
            [](std::size_t at, const typename LineRuns<Line>::Run& run) { return at < run.Start; });
        return static_cast<std::size_t>(after - runs.begin()) - 1;
    }
    Line Value(std::size_t r) const { return runs_->Runs()[r].Value; }

    const LineRuns<Line>* runs_;
    std::size_t from_;
    std::size_t to_;
};

// The same for a span of lines, each a run of its own.
template <typename Line, class Visit> void ForEachRun(std::span<const Line> lines, Visit&& visit) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        visit(lines[i], std::size_t{1}, i);
    }
}
template <typename Line, class Visit> void ForEachRun(const RunSpan<Line>& lines, Visit&& visit) {
    lines.ForEachRun(visit);
}

// Passes `visit` the lines as a span: those of a span as they are, those of runs laid out.
template <typename Line, class Visit> bool WithLines(std::span<const Line> lines, Visit&& visit) {
    return visit(lines);
}
template <typename Line, class Visit> bool WithLines(const RunSpan<Line>& lines, Visit&& visit) {
    std::vector<Line> laid;
    laid.reserve(lines.size());
    lines.ForEachRun([&laid](Line line, std::size_t count, std::size_t) {
        laid.insert(laid.end(), count, line);
    });
    return visit(std::span<const Line>(laid));
}

// The shortest script is searched in rounds of this many steps, each round going on from the
// furthest point the one before reached towards the end of both lists; a search that needs
// many more line comparisons than the text has lines is too dear and gives way to a cheaper
// script.
constexpr std::size_t RoundSteps = 2'000'000;
constexpr std::size_t ShortestSearchComparisons = std::size_t{1} << 28;
// A round ends after about this many lines that cannot be kept.
constexpr std::size_t LinesLeftPerRound = 1414;

// Passes the edits of a script on in the order they are found, deletions moved before the
// additions of the same change.
template <typename Line, typename Emit> class ScriptWriter {
public:
    explicit ScriptWriter(Emit& emit) : emit_(emit) {}
    void Add(LineEdit<Line> edit) {
        if (edit.What == LineFate::Added) {
            additions_.push_back(edit);
            return;
        }
        if (edit.What == LineFate::Kept) {
            Flush();
        }
        emit_(edit);
    }
    void Flush() {
        for (const auto& addition : additions_) {
            emit_(addition);
        }
        additions_.clear();
    }

private:
    Emit& emit_;
    std::vector<LineEdit<Line>> additions_;
};

// The furthest point of each diagonal a search has reached, and the path to it; none on a
// diagonal not reached yet. A round's search visits only the diagonals near the one that ends
// it, so the diagonals are kept as far as reached, not for the whole lists.
class Diagonals {
public:
    struct Reach {
        long long Y = -1;
        long long Path = -1;
    };
    Reach Of(long long k) const {
        const auto& side = k < 0 ? below_ : above_;
        const auto i = Index(k);
        return i < side.size() ? side[i] : Reach{};
    }
    void Set(long long k, Reach reach) {
        auto& side = k < 0 ? below_ : above_;
        const auto i = Index(k);
        if (i >= side.size()) {
            side.resize(i + 1);
        }
        side[i] = reach;
    }
    void Clear() {
        above_.clear();
        below_.clear();
    }

private:
    static std::size_t Index(long long k) { return static_cast<std::size_t>(k < 0 ? -k - 1 : k); }
    std::vector<Reach> above_;
    std::vector<Reach> below_;
};

// A value for each number the lines of two lists are, from 0 to the greatest they hold: lines
// are numbered densely, so a table indexed by them is smaller and quicker than a hash table.
template <typename Value, typename Lines>
std::vector<Value> TableOfNumbers(const Lines& before, const Lines& after) {
    std::size_t greatest = 0;
    const auto note = [&greatest](auto line, std::size_t, std::size_t) {
        greatest = std::max<std::size_t>(greatest, line);
    };
    ForEachRun(before, note);
    ForEachRun(after, note);
    return std::vector<Value>(greatest + 1);
}

// How many lines of the shorter list the other cannot match, counted as a multiset: a floor
// on the lines no script keeps.
template <typename Lines> std::size_t LinesWithoutMatch(const Lines& before, const Lines& after) {
    const auto& shorter = before.size() < after.size() ? before : after;
    const auto& longer = before.size() < after.size() ? after : before;
    auto unmatched = TableOfNumbers<std::size_t>(before, after);
    ForEachRun(longer,
               [&](auto line, std::size_t count, std::size_t) { unmatched[line] += count; });
    std::size_t without = 0;
    ForEachRun(shorter, [&](auto line, std::size_t count, std::size_t) {
        const std::size_t matched = std::min(unmatched[line], count);
        unmatched[line] -= matched;
        without += count - matched;
    });
    return without;
}

// Whether the search for the shortest script between two lists, `without` lines of whose
// shorter one the other cannot match, is sure to spend `comparisons` before it ends: a round
// leaves out at most LinesLeftPerRound lines of the shorter list, and each round but the last
// takes at least RoundSteps steps, each of which costs a comparison.
constexpr bool SureToSpend(std::size_t without, std::size_t comparisons) {
    const std::size_t rounds = (without + LinesLeftPerRound - 1) / LinesLeftPerRound;
    return rounds > comparisons / RoundSteps + 1;
}

// Passes on the shortest script from `before` to `after`, whose first lines stand at `beforeAt`
// and `afterAt` of the whole lists, if it is found within `comparisons`; passes on nothing if not.
// The search (Wu, Manber and Myers' O(NP) comparison) runs from the shorter list to the longer,
// keeping the furthest point of each diagonal and the path to it; of two ways to a point it takes
// the one that reaches further, and on a tie the one from the diagonal above. The rounds keep
// only the points their paths turn at, and the script is passed on once the last round is done.
template <typename Line, typename Emit>
bool EmitShortestScript(Emit& emit, std::span<const Line> before, std::span<const Line> after,
                        std::size_t beforeAt, std::size_t afterAt, std::size_t comparisons) {
    const bool fromBefore = before.size() < after.size();
    const auto wholeShorter = fromBefore ? before : after;
    const auto wholeLonger = fromBefore ? after : before;
    // Every round of the search walks each diagonal between the lists' ends at least once: a
    // list so much longer than the other makes each round cost its length in time and room.
    if (wholeLonger.size() - wholeShorter.size() > RoundSteps) {
        return false;
    }
    struct Point {
        long long X;
        long long Y;
        long long From;
    };
    // The turning points of every round, in places of the whole lists.
    std::vector<Point> turns;
    std::vector<Point> points;
    std::vector<Point> route;
    Diagonals diagonals;
    long long startX = 0;
    long long startY = 0;
    for (;;) {
        const auto shorter = wholeShorter.subspan(static_cast<std::size_t>(startX));
        const auto longer = wholeLonger.subspan(static_cast<std::size_t>(startY));
        const auto m = static_cast<long long>(shorter.size());
        const auto n = static_cast<long long>(longer.size());
        const long long delta = n - m;
        diagonals.Clear();
        points.clear();
        bool spent = false;
        const auto snake = [&](long long k) {
            const auto left = diagonals.Of(k - 1);
            const auto right = diagonals.Of(k + 1);
            const long long above = left.Y + 1;
            const long long below = right.Y;
            const long long from = above > below ? left.Path : right.Path;
            long long y = std::max(above, below);
            long long x = y - k;
            while (x < m && y < n) {
                spent = spent || comparisons == 0;
                if (spent || !(shorter[static_cast<std::size_t>(x)] ==
                               longer[static_cast<std::size_t>(y)])) {
                    break;
                }
                --comparisons;
                ++x;
                ++y;
            }
            comparisons -= comparisons > 0 ? 1 : 0;
            diagonals.Set(k, {y, static_cast<long long>(points.size())});
            points.push_back({x, y, from});
        };
        for (long long p = 0;; ++p) {
            for (long long k = -p; k < delta; ++k) {
                snake(k);
            }
            for (long long k = delta + p; k > delta; --k) {
                snake(k);
            }
            snake(delta);
            if (spent) {
                return false;
            }
            if (diagonals.Of(delta).Y == n || points.size() >= RoundSteps) {
                break;
            }
        }
        route.clear();
        for (long long r = diagonals.Of(delta).Path; r != -1;
             r = points[static_cast<std::size_t>(r)].From) {
            route.push_back(points[static_cast<std::size_t>(r)]);
        }
        for (auto point = route.rbegin(); point != route.rend(); ++point) {
            turns.push_back({startX + point->X, startY + point->Y, 0});
        }
        if (!turns.empty()) {
            startX = turns.back().X;
            startY = turns.back().Y;
        }
        if (startX >= static_cast<long long>(wholeShorter.size()) &&
            startY >= static_cast<long long>(wholeLonger.size())) {
            break;
        }
    }
    ScriptWriter<Line, Emit> script(emit);
    // A step along the shorter list, the longer one or both, as an edit of `before`.
    const auto step = [&](std::size_t x, std::size_t y, bool alongShorter, bool alongLonger) {
        const std::size_t inShorter = (fromBefore ? beforeAt : afterAt) + x;
        const std::size_t inLonger = (fromBefore ? afterAt : beforeAt) + y;
        if (alongShorter && alongLonger) {
            script.Add({fromBefore ? wholeShorter[x] : wholeLonger[y], LineFate::Kept,
                        fromBefore ? inShorter : inLonger, fromBefore ? inLonger : inShorter});
        } else if (alongShorter == fromBefore) {
            script.Add({alongShorter ? wholeShorter[x] : wholeLonger[y], LineFate::Deleted,
                        alongShorter ? inShorter : inLonger, 0});
        } else {
            script.Add({alongShorter ? wholeShorter[x] : wholeLonger[y], LineFate::Added, 0,
                        alongShorter ? inShorter : inLonger});
        }
    };
    long long x = 0;
    long long y = 0;
    for (const auto& point : turns) {
        while (x < point.X || y < point.Y) {
            const bool alongShorter = point.Y - point.X <= y - x;
            const bool alongLonger = point.Y - point.X >= y - x;
            step(static_cast<std::size_t>(x), static_cast<std::size_t>(y), alongShorter,
                 alongLonger);
            x += alongShorter ? 1 : 0;
            y += alongLonger ? 1 : 0;
        }
    }
    script.Flush();
    return true;
}

// A couple of comparisons per line: the stretches of one text together stay within a few times
// its size.
constexpr std::size_t CheapComparisons(std::size_t lines) {
    return 2 * lines + 4096;
}

// Passes on each line as `what`, at its place from `beforeAt` and `afterAt` in the lists it is
// in.
template <typename Line, typename Lines, typename Emit>
void EmitEach(Emit& emit, const Lines& lines, LineFate what, std::size_t beforeAt,
              std::size_t afterAt) {
    ForEachRun(lines, [&](Line line, std::size_t count, std::size_t at) {
        for (std::size_t i = at; i < at + count; ++i) {
            emit(LineEdit<Line>{line, what, what != LineFate::Added ? beforeAt + i : 0,
                                what != LineFate::Deleted ? afterAt + i : 0});
        }
    });
}

template <typename Line>
std::size_t CommonStart(std::span<const Line> before, std::span<const Line> after) {
    return static_cast<std::size_t>(
        std::mismatch(before.begin(), before.end(), after.begin(), after.end()).first -
        before.begin());
}

template <typename Line>
std::size_t CommonEnd(std::span<const Line> before, std::span<const Line> after) {
    return static_cast<std::size_t>(
        std::mismatch(before.rbegin(), before.rend(), after.rbegin(), after.rend()).first -
        before.rbegin());
}

// A stretch of lines of each list, and where it starts in the whole list.
template <typename Lines> struct Stretch {
    Lines Before;
    Lines After;
    std::size_t BeforeAt = 0;
    std::size_t AfterAt = 0;
};

// Passes on a script for a stretch: the lines both start and end with are kept, the shortest
// script for the rest when its search is cheap, or else every other line deleted and added.
template <typename Line, typename Lines, typename Emit>
void EmitCheapScript(Emit& emit, const Stretch<Lines>& stretch) {
    auto before = stretch.Before;
    auto after = stretch.After;
    const std::size_t start = CommonStart(before, after);
    EmitEach<Line>(emit, before.first(start), LineFate::Kept, stretch.BeforeAt, stretch.AfterAt);
    before = before.subspan(start);
    after = after.subspan(start);
    const std::size_t end = CommonEnd(before, after);
    const auto beforeEnd = before.last(end);
    before = before.first(before.size() - end);
    after = after.first(after.size() - end);
    const std::size_t beforeAt = stretch.BeforeAt + start;
    const std::size_t afterAt = stretch.AfterAt + start;
    const std::size_t comparisons = CheapComparisons(before.size() + after.size());
    if (SureToSpend(LinesWithoutMatch(before, after), comparisons) ||
        !WithLines(before, [&](std::span<const Line> had) {
            return WithLines(after, [&](std::span<const Line> has) {
                return EmitShortestScript(emit, had, has, beforeAt, afterAt, comparisons);
            });
        })) {
        EmitEach<Line>(emit, before, LineFate::Deleted, beforeAt, 0);
        EmitEach<Line>(emit, after, LineFate::Added, 0, afterAt);
    }
    EmitEach<Line>(emit, beforeEnd, LineFate::Kept, beforeAt + before.size(),
                   afterAt + after.size());
}

// The places of the lines each list holds exactly once, paired, of those that stand in the same
// order in both the longest run: the lines a cheap script keeps for sure.
template <typename Lines>
std::vector<std::pair<std::size_t, std::size_t>> UniqueAnchors(const Lines& before,
                                                               const Lines& after) {
    struct Seen {
        std::size_t InBefore = 0;
        std::size_t InAfter = 0;
        std::size_t At = 0;
    };
    auto seen = TableOfNumbers<Seen>(before, after);
    ForEachRun(before, [&seen](auto line, std::size_t count, std::size_t at) {
        seen[line].InBefore += count;
        seen[line].At = at + count - 1;
    });
    ForEachRun(after,
               [&seen](auto line, std::size_t count, std::size_t) { seen[line].InAfter += count; });
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    ForEachRun(after, [&](auto line, std::size_t, std::size_t at) {
        if (seen[line].InBefore == 1 && seen[line].InAfter == 1) {
            pairs.emplace_back(seen[line].At, at);
        }
    });
    // The longest run rising in `before` too, by patience: each pile's top is the smallest end
    // of a run of its length; each pair remembers the pair before it in its run.
    std::vector<std::size_t> tops;
    std::vector<std::size_t> previous(pairs.size());
    for (std::size_t p = 0; p < pairs.size(); ++p) {
        const auto pile = std::lower_bound(
            tops.begin(), tops.end(), pairs[p].first,
            [&pairs](std::size_t top, std::size_t place) { return pairs[top].first < place; });
        previous[p] = pile == tops.begin() ? pairs.size() : *(pile - 1);
        if (pile == tops.end()) {
            tops.push_back(p);
        } else {
            *pile = p;
        }
    }
    std::vector<std::pair<std::size_t, std::size_t>> anchors(tops.size());
    for (std::size_t p = tops.empty() ? pairs.size() : tops.back(), a = tops.size();
         p != pairs.size(); p = previous[p]) {
        anchors[--a] = pairs[p];
    }
    return anchors;
}

// The script of EditsBetween, for both lists as spans or both as runs.
template <typename Line, typename Lines, typename Emit>
void EmitEdits(const Lines& had, const Lines& has, Emit& emit) {
    // The search keeps the common start whole by itself: taking it off first changes no script.
    const std::size_t start = CommonStart(had, has);
    EmitEach<Line>(emit, had.first(start), LineFate::Kept, 0, 0);
    const auto restHad = had.subspan(start);
    const auto restHas = has.subspan(start);
    // Most texts differ little and their script is found at once; a text with many lines
    // that cannot be kept needs a round of the search for every so many of them. A search
    // sure to spend its comparisons is not begun.
    const std::size_t without = LinesWithoutMatch(restHad, restHas);
    const auto search = [&](std::size_t comparisons) {
        return !SureToSpend(without, comparisons) &&
               WithLines(restHad, [&](std::span<const Line> before) {
                   return WithLines(restHas, [&](std::span<const Line> after) {
                       return EmitShortestScript(emit, before, after, start, start, comparisons);
                   });
               });
    };
    if (search(CheapComparisons(restHad.size() + restHas.size())) ||
        (without * LinesLeftPerRound <= ShortestSearchComparisons &&
         search(ShortestSearchComparisons))) {
        return;
    }
    std::size_t i = start;
    std::size_t j = start;
    for (const auto& [anchorHad, anchorHas] : UniqueAnchors(restHad, restHas)) {
        const std::size_t nextHad = start + anchorHad;
        const std::size_t nextHas = start + anchorHas;
        EmitCheapScript<Line>(
            emit, Stretch<Lines>{had.subspan(i, nextHad - i), has.subspan(j, nextHas - j), i, j});
        emit(LineEdit<Line>{had[nextHad], LineFate::Kept, nextHad, nextHas});
        i = nextHad + 1;
        j = nextHas + 1;
    }
    EmitCheapScript<Line>(emit, Stretch<Lines>{had.subspan(i), has.subspan(j), i, j});
}

} // namespace detail

// Passes `emit` each edit of a script that turns `before` into `after`, line by line in order;
// within each change the deletions come before the additions, as diff -u shows them. Lines are
// numbers of distinct lines, from 0, and equal when their numbers are. The lines both lists
// start with are kept; the script is the shortest when finding it is cheap. Otherwise the lines
// held once by each list, in the same order, are kept, and each stretch between them gets its
// shortest script if that is cheap, else its lines are replaced.
template <std::unsigned_integral Line, typename Emit>
void EditsBetween(const std::vector<Line>& before, const std::vector<Line>& after, Emit&& emit) {
    detail::EmitEdits<Line>(std::span<const Line>(before), std::span<const Line>(after), emit);
}

// The same script, for lists held either way: those both held as runs are laid out only where
// the script's search is begun.
template <std::unsigned_integral Line, typename Emit>
void EditsBetween(HeldLines<Line>& before, HeldLines<Line>& after, Emit&& emit) {
    if (before.InRuns() && after.InRuns()) {
        detail::EmitEdits<Line>(detail::RunSpan<Line>(before.Runs()),
                                detail::RunSpan<Line>(after.Runs()), emit);
    } else {
        EditsBetween(before.Lines(), after.Lines(), emit);
    }
}

} // namespace zelvo::cli

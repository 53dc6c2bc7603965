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

namespace detail {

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
template <typename Value, typename Line>
std::vector<Value> TableOfNumbers(std::span<const Line> before, std::span<const Line> after) {
    Line greatest = 0;
    for (const auto list : {before, after}) {
        for (const Line line : list) {
            greatest = std::max(greatest, line);
        }
    }
    return std::vector<Value>(std::size_t{greatest} + 1);
}

// How many lines of the shorter list the other cannot match, counted as a multiset: a floor
// on the lines no script keeps.
template <typename Line>
std::size_t LinesWithoutMatch(std::span<const Line> before, std::span<const Line> after) {
    const auto shorter = before.size() < after.size() ? before : after;
    const auto longer = before.size() < after.size() ? after : before;
    auto unmatched = TableOfNumbers<std::size_t>(before, after);
    for (const Line line : longer) {
        ++unmatched[line];
    }
    std::size_t without = 0;
    for (const Line line : shorter) {
        if (unmatched[line] == 0) {
            ++without;
        } else {
            --unmatched[line];
        }
    }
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

template <typename Line, typename Emit>
void EmitKept(Emit& emit, std::span<const Line> lines, std::size_t beforeAt, std::size_t afterAt) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        emit(LineEdit<Line>{lines[i], LineFate::Kept, beforeAt + i, afterAt + i});
    }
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
template <typename Line> struct Stretch {
    std::span<const Line> Before;
    std::span<const Line> After;
    std::size_t BeforeAt = 0;
    std::size_t AfterAt = 0;
};

// Passes on a script for a stretch: the lines both start and end with are kept, the shortest
// script for the rest when its search is cheap, or else every other line deleted and added.
template <typename Line, typename Emit>
void EmitCheapScript(Emit& emit, const Stretch<Line>& stretch) {
    auto before = stretch.Before;
    auto after = stretch.After;
    const std::size_t start = CommonStart(before, after);
    EmitKept(emit, before.first(start), stretch.BeforeAt, stretch.AfterAt);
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
        !EmitShortestScript(emit, before, after, beforeAt, afterAt, comparisons)) {
        for (std::size_t i = 0; i < before.size(); ++i) {
            emit(LineEdit<Line>{before[i], LineFate::Deleted, beforeAt + i, 0});
        }
        for (std::size_t j = 0; j < after.size(); ++j) {
            emit(LineEdit<Line>{after[j], LineFate::Added, 0, afterAt + j});
        }
    }
    EmitKept(emit, beforeEnd, beforeAt + before.size(), afterAt + after.size());
}

// The places of the lines each list holds exactly once, paired, of those that stand in the same
// order in both the longest run: the lines a cheap script keeps for sure.
template <typename Line>
std::vector<std::pair<std::size_t, std::size_t>> UniqueAnchors(std::span<const Line> before,
                                                               std::span<const Line> after) {
    struct Seen {
        std::size_t InBefore = 0;
        std::size_t InAfter = 0;
        std::size_t At = 0;
    };
    auto seen = TableOfNumbers<Seen>(before, after);
    for (std::size_t i = 0; i < before.size(); ++i) {
        auto& line = seen[before[i]];
        ++line.InBefore;
        line.At = i;
    }
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    for (const Line line : after) {
        ++seen[line].InAfter;
    }
    for (std::size_t j = 0; j < after.size(); ++j) {
        const Seen& line = seen[after[j]];
        if (line.InBefore == 1 && line.InAfter == 1) {
            pairs.emplace_back(line.At, j);
        }
    }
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

} // namespace detail

// Passes `emit` each edit of a script that turns `before` into `after`, line by line in order;
// within each change the deletions come before the additions, as diff -u shows them. Lines are
// numbers of distinct lines, from 0, and equal when their numbers are. The lines both lists
// start with are kept; the script is the shortest when finding it is cheap. Otherwise the lines
// held once by each list, in the same order, are kept, and each stretch between them gets its
// shortest script if that is cheap, else its lines are replaced.
template <std::unsigned_integral Line, typename Emit>
void EditsBetween(const std::vector<Line>& before, const std::vector<Line>& after, Emit&& emit) {
    const std::span<const Line> had(before);
    const std::span<const Line> has(after);
    // The search keeps the common start whole by itself: taking it off first changes no script.
    const std::size_t start = detail::CommonStart(had, has);
    detail::EmitKept(emit, had.first(start), 0, 0);
    const auto restHad = had.subspan(start);
    const auto restHas = has.subspan(start);
    // Most texts differ little and their script is found at once; a text with many lines
    // that cannot be kept needs a round of the search for every so many of them.
    // A search sure to spend its comparisons is not begun.
    const std::size_t without = detail::LinesWithoutMatch(restHad, restHas);
    const auto search = [&](std::size_t comparisons) {
        return !detail::SureToSpend(without, comparisons) &&
               detail::EmitShortestScript(emit, restHad, restHas, start, start, comparisons);
    };
    if (search(detail::CheapComparisons(restHad.size() + restHas.size())) ||
        (without * detail::LinesLeftPerRound <= detail::ShortestSearchComparisons &&
         search(detail::ShortestSearchComparisons))) {
        return;
    }
    std::size_t i = start;
    std::size_t j = start;
    for (const auto& [anchorHad, anchorHas] : detail::UniqueAnchors(restHad, restHas)) {
        const std::size_t nextHad = start + anchorHad;
        const std::size_t nextHas = start + anchorHas;
        detail::EmitCheapScript<Line>(
            emit, {had.subspan(i, nextHad - i), has.subspan(j, nextHas - j), i, j});
        emit(LineEdit<Line>{had[nextHad], LineFate::Kept, nextHad, nextHas});
        i = nextHad + 1;
        j = nextHas + 1;
    }
    detail::EmitCheapScript<Line>(emit, {had.subspan(i), has.subspan(j), i, j});
}

} // namespace zelvo::cli

// The script of edits between lists of line numbers is the same whether the lists are held one
// number a line or as runs of the same line.
#include "cli/LineEdits.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <tuple>
#include <vector>

using zelvo::cli::EditsBetween;
using zelvo::cli::HeldLines;
using zelvo::cli::LineEdit;

namespace {

using Lines = std::vector<std::uint8_t>;
using Step = std::tuple<std::uint8_t, zelvo::cli::LineFate, std::size_t, std::size_t>;

std::vector<Step> ScriptOf(const Lines& before, const Lines& after) {
    std::vector<Step> script;
    EditsBetween(before, after, [&script](const LineEdit<std::uint8_t>& edit) {
        script.emplace_back(edit.Text, edit.What, edit.Before, edit.After);
    });
    return script;
}

HeldLines<std::uint8_t> HeldAsRuns(const Lines& lines) {
    HeldLines<std::uint8_t> held;
    for (const auto line : lines) {
        held.Add(line);
    }
    EXPECT_TRUE(held.InRuns());
    return held;
}

std::vector<Step> ScriptOfRuns(const Lines& before, const Lines& after) {
    auto had = HeldAsRuns(before);
    auto has = HeldAsRuns(after);
    std::vector<Step> script;
    EditsBetween(had, has, [&script](const LineEdit<std::uint8_t>& edit) {
        script.emplace_back(edit.Text, edit.What, edit.Before, edit.After);
    });
    return script;
}

// Runs of a few distinct lines, some of them long, as blank lines stand in a module, between
// lines of their own (a procedure's header).
Lines RunsOf(std::mt19937& random, std::size_t runs, std::size_t longest) {
    std::uniform_int_distribution<int> line(0, 5);
    std::uniform_int_distribution<std::size_t> length(1, longest);
    Lines lines;
    for (std::size_t i = 0; i < runs; ++i) {
        if (line(random) == 0) {
            lines.push_back(static_cast<std::uint8_t>(100 + i));
        } else {
            lines.insert(lines.end(), length(random), static_cast<std::uint8_t>(line(random)));
        }
    }
    return lines;
}

// The same lines with a few runs taken out, put in or changed, and a few lines of their own.
Lines Edited(std::mt19937& random, Lines lines, std::size_t longest) {
    std::uniform_int_distribution<int> kind(0, 3);
    std::uniform_int_distribution<std::size_t> length(1, longest);
    for (int edit = 0; edit < 6; ++edit) {
        const std::size_t at = std::uniform_int_distribution<std::size_t>(0, lines.size())(random);
        const std::size_t n = std::min(length(random), lines.size() - at);
        switch (kind(random)) {
        case 0:
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at),
                        lines.begin() + static_cast<std::ptrdiff_t>(at + n));
            break;
        case 1:
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), n, 1);
            break;
        case 2:
            std::fill_n(lines.begin() + static_cast<std::ptrdiff_t>(at), n, std::uint8_t{2});
            break;
        default:
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at),
                         static_cast<std::uint8_t>(10 + edit));
            break;
        }
    }
    return lines;
}

TEST(LineEdits, RunsGiveTheScriptOfTheirLines) {
    struct Case {
        unsigned seed;
        std::size_t runs;
        std::size_t longest;
        // Lines one list has so many more of that no search for the shortest script of both
        // whole is begun: the script keeps the lines each holds once, and searches between them.
        std::size_t more = 0;
    };
    for (const auto& [seed, runs, longest, more] :
         {Case{1, 0, 1}, Case{2, 1, 3}, Case{3, 12, 4}, Case{4, 40, 60}, Case{5, 100, 3},
          Case{6, 150, 80}, Case{7, 8, 5'000}, Case{8, 60, 40, 2'100'000},
          Case{9, 120, 8, 2'100'000}}) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        Lines before = RunsOf(random, runs, longest);
        before.insert(before.begin() + static_cast<std::ptrdiff_t>(before.size() / 2), more, 3);
        for (const Lines& after :
             {Edited(random, before, longest), RunsOf(random, runs, longest), Lines{}}) {
            EXPECT_EQ(ScriptOfRuns(before, after), ScriptOf(before, after));
            EXPECT_EQ(ScriptOfRuns(after, before), ScriptOf(after, before));
        }
    }
}

// Lists one of which has so many more lines that no search of both whole is begun: a module of
// blank lines whose every line end the writer changes, where each side holds the other's blank
// line only a few times; and stretches between the lines each holds once that start inside a
// run one side ends with too.
TEST(LineEdits, RunsOfLinesTheOtherSideHoldsFewOfAreReplaced) {
    const std::size_t blank = 2'100'000;
    struct Case {
        Lines before;
        Lines after;
    };
    std::vector<Case> cases = {
        {{0, 1, 2, 4, 5, 6, 7, 3, 8}, {0, 1, 2, 4, 5, 6, 3, 7, 8}},
        {{0, 0, 0, 50, 60}, {0, 0, 2, 0, 0, 0, 0, 50, 60}},
        {{0, 0, 2, 0, 0, 0, 0, 50, 60}, {0, 0, 0, 50, 60}},
    };
    cases[0].before.insert(cases[0].before.begin() + 3, blank, 3);
    cases[0].after.insert(cases[0].after.begin() + 3, blank, 7);
    cases[1].before.insert(cases[1].before.begin() + 4, blank, 3);
    cases[2].after.insert(cases[2].after.begin() + 4, blank, 3);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ScriptOfRuns(cases[i].before, cases[i].after),
                  ScriptOf(cases[i].before, cases[i].after));
    }
}

} // namespace

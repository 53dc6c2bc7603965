#pragma once

#include <cstddef>
#include <dtl/dtl.hpp>
#include <vector>

namespace zelvo::cli {

// What the shortest script of edits from one list of lines to another does with a line.
enum class LineFate { Kept, Deleted, Added };

template <typename Line> struct LineEdit {
    Line Text;
    LineFate What;
    // A kept line's place in each list, from 0.
    std::size_t Before;
    std::size_t After;
};

// The script of edits that turns `before` into `after`, line by line in order; within each change
// the deletions come before the additions, as diff -u shows them. Lines are equal when their
// values are.
template <typename Line>
std::vector<LineEdit<Line>> EditsBetween(const std::vector<Line>& before,
                                         const std::vector<Line>& after) {
    dtl::Diff<Line, std::vector<Line>> diff(before, after, /*deletesFirst=*/true);
    diff.compose();
    std::vector<LineEdit<Line>> edits;
    for (const auto& [line, where] : diff.getSes().getSequence()) {
        const LineFate fate = where.type == dtl::SES_COMMON   ? LineFate::Kept
                              : where.type == dtl::SES_DELETE ? LineFate::Deleted
                                                              : LineFate::Added;
        // The script counts places from 1.
        const auto place = [](long long index) {
            return index > 0 ? static_cast<std::size_t>(index - 1) : 0;
        };
        edits.push_back({line, fate, place(where.beforeIdx), place(where.afterIdx)});
    }
    return edits;
}

} // namespace zelvo::cli

/*
 * Turns a dialog's filter text into a list of choices, splitting first into descriptions and
 * pattern lists, then each list into patterns. The pieces are views into the caller's text until
 * they are copied into a FileFilter.
 */
#include "platform/CommonDialog.h"

#include <utility>

namespace zelvo {

namespace {

// The parts of text between separators, the last one included even when empty.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::string_view TrimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    // A character other than a blank exists here, so the second search cannot fail: " *.a " has
    // first 1 and last 3, which gives length 3.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

std::vector<FileFilter> ParseFilter(std::string_view Filter) {
    std::vector<FileFilter> filters;
    if (Filter.empty()) {
        return filters;
    }
    const std::vector<std::string_view> parts = Split(Filter, '|');
    // Steps by pairs and leaves out a last description without a partner: "A|*.a|B" has three
    // parts and gives one choice.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        FileFilter filter{std::string(parts[i]), {}};
        for (const std::string_view pattern : Split(parts[i + 1], ';')) {
            const std::string_view trimmed = TrimBlanks(pattern);
            if (!trimmed.empty()) {
                filter.Patterns.emplace_back(trimmed);
            }
        }
        if (!filter.Patterns.empty()) {
            filters.push_back(std::move(filter));
        }
    }
    return filters;
}

} // namespace zelvo

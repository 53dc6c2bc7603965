#include "model/CodeText.h"

#include <string_view>

namespace zelvo::codetext {

namespace {

// The first offset from `from` outside string literals where `stops(character, depth)` holds,
// `depth` being the number of parentheses open before that character; npos when none does.
template <class Stops>
std::size_t FindInCode(std::string_view line, std::size_t from, Stops stops) {
    bool inLiteral = false;
    std::size_t depth = 0;
    for (std::size_t i = from; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            inLiteral = !inLiteral;
            continue;
        }
        if (inLiteral) {
            continue;
        }
        if (stops(c, depth)) {
            return i;
        }
        if (c == '(') {
            ++depth;
        } else if (c == ')' && depth > 0) {
            --depth;
        }
    }
    return std::string_view::npos;
}

} // namespace

std::size_t CommentStart(std::string_view line) {
    return FindInCode(line, 0, [](char c, std::size_t) { return c == '\''; });
}

std::size_t ClosingParenthesis(std::string_view line, std::size_t open) {
    return FindInCode(line, open + 1,
                      [](char c, std::size_t depth) { return c == ')' && depth == 0; });
}

std::size_t ListSeparator(std::string_view line, std::size_t from) {
    const std::size_t comma =
        FindInCode(line, from, [](char c, std::size_t depth) { return c == ',' && depth == 0; });
    return comma == std::string_view::npos ? line.size() : comma;
}

} // namespace zelvo::codetext

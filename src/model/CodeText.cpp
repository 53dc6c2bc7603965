#include "model/CodeText.h"

#include "model/Names.h"

#include <algorithm>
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
    // Most lines hold no apostrophe, or no string literal before their first one: both are
    // answered by a search for a character, without a walk over the line.
    const std::size_t apostrophe = line.find('\'');
    if (apostrophe == std::string_view::npos ||
        line.substr(0, apostrophe).find('"') == std::string_view::npos) {
        return apostrophe;
    }
    return FindInCode(line, 0, [](char c, std::size_t) { return c == '\''; });
}

std::size_t ClosingParenthesis(std::string_view line, std::size_t open) {
    // Most argument lists hold no literal and no parenthesis of their own: the first of the three
    // marks after the opening one is then the closing one, found without counting.
    for (std::size_t i = open + 1; i < line.size(); ++i) {
        if (line[i] == ')') {
            return i;
        }
        if (line[i] == '"' || line[i] == '(') {
            break;
        }
    }
    return FindInCode(line, open + 1,
                      [](char c, std::size_t depth) { return c == ')' && depth == 0; });
}

std::size_t ListSeparator(std::string_view line, std::size_t from) {
    const std::size_t comma =
        FindInCode(line, from, [](char c, std::size_t depth) { return c == ',' && depth == 0; });
    return comma == std::string_view::npos ? line.size() : comma;
}

std::vector<std::string_view> WordsIn(std::string_view line) {
    const std::string_view code = line.substr(0, std::min(line.size(), CommentStart(line)));
    std::vector<std::string_view> words;
    for (std::size_t i = 0; i < code.size();) {
        if (code[i] == '"') {
            // A doubled quote inside a literal closes it and opens the next at once.
            const std::size_t close = code.find('"', i + 1);
            i = close == std::string_view::npos ? code.size() : close + 1;
            continue;
        }
        const std::size_t end = names::NameEnd(code, i);
        if (end == i) {
            ++i;
            continue;
        }
        words.push_back(code.substr(i, end - i));
        i = end;
    }
    return words;
}

} // namespace zelvo::codetext

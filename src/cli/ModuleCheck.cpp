#include "cli/ModuleCheck.h"

#include "cli/LineEdits.h"
#include "model/clsModule.h"
#include "vbrt/TextFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zelvo::cli {

namespace {

// The lines of a text with their line ends, split as the reader splits them: the comparison has
// to see the line ends the writer changes, which the reader drops.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            end = text.size();
        } else {
            end += text.compare(end, 2, "\r\n") == 0 ? std::size_t{2} : std::size_t{1};
        }
        lines.push_back(text.substr(start, end - start));
        start = end;
    }
    return lines;
}

// The lines of both texts as numbers, one per distinct line, so that comparing them is cheap.
struct NumberedLines {
    std::vector<std::uint32_t> Had;
    std::vector<std::uint32_t> Has;
    std::size_t Distinct = 0;
};

NumberedLines Numbered(const std::vector<std::string_view>& had,
                       const std::vector<std::string_view>& has) {
    std::unordered_map<std::string_view, std::uint32_t> numbers;
    const auto number = [&numbers](const std::vector<std::string_view>& lines) {
        std::vector<std::uint32_t> list;
        list.reserve(lines.size());
        for (const auto line : lines) {
            const auto next = static_cast<std::uint32_t>(numbers.size());
            list.push_back(numbers.try_emplace(line, next).first->second);
        }
        return list;
    };
    NumberedLines numbered;
    numbered.Had = number(had);
    numbered.Has = number(has);
    numbered.Distinct = numbers.size();
    return numbered;
}

// The lines of `list` that `other` holds too, and where they stand in `list`. A line only one
// side holds is never kept, so the search can leave it out: a text whose every line end changed
// then costs next to nothing.
struct SharedLines {
    std::vector<std::uint32_t> Lines;
    std::vector<std::size_t> At;
};

SharedLines Shared(const std::vector<std::uint32_t>& list, const std::vector<std::uint32_t>& other,
                   std::size_t distinct) {
    std::vector<bool> held(distinct);
    for (const auto n : other) {
        held[n] = true;
    }
    SharedLines shared;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (held[list[i]]) {
            shared.Lines.push_back(list[i]);
            shared.At.push_back(i);
        }
    }
    return shared;
}

// What the writer gives back for the module read from `source`; none when it is no whole module.
// The model is gone once its text is made, before the texts are compared.
std::optional<std::string> WrittenBack(vbrt::LineSource& source, ModuleLayout layout) {
    clsModule module;
    module.Read(source);
    if (!module.Initialized()) {
        return std::nullopt;
    }
    return module.SaveText(layout);
}

} // namespace

std::size_t CountChangedLines(std::string_view before, std::string_view after) {
    const auto had = SplitLines(before);
    const auto has = SplitLines(after);
    const auto numbered = Numbered(had, has);
    const auto hadShared = Shared(numbered.Had, numbered.Has, numbered.Distinct);
    const auto hasShared = Shared(numbered.Has, numbered.Had, numbered.Distinct);

    std::size_t changed = 0;
    std::size_t nextHad = 0, nextHas = 0;
    for (const auto& edit : EditsBetween(hadShared.Lines, hasShared.Lines)) {
        if (edit.What != LineFate::Kept) {
            continue;
        }
        const std::size_t i = hadShared.At[edit.Before];
        const std::size_t j = hasShared.At[edit.After];
        changed += std::max(i - nextHad, j - nextHas);
        nextHad = i + 1;
        nextHas = j + 1;
    }
    return changed + std::max(had.size() - nextHad, has.size() - nextHas);
}

ModuleCheck CheckModule(const std::string& path, ModuleLayout layout) {
    // The text the module is read from is the one compared with what the writer gives back:
    // the file is held once.
    auto source = vbrt::LineSource::OpenFile(path);
    const auto text = source.Text();
    const std::string_view bytes = *text;
    const auto written = WrittenBack(source, layout);
    if (!written) {
        return {ModuleCheck::Outcome::NotAModule};
    }
    if (*written == bytes) {
        return {ModuleCheck::Outcome::Unchanged};
    }
    return {ModuleCheck::Outcome::Layout, CountChangedLines(bytes, *written)};
}

} // namespace zelvo::cli

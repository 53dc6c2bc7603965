#pragma once

// The plain-name pass of tag replacement in its simplest reading, kept beside the engine as the
// oracle that the tests, the tags fuzz target and the benchmark hold it to: every tag in
// collection order replaces each occurrence of its name (any case) by its value when the two
// differ, the search going on after each inserted value; a match starts only where a
// character starts.
#include "template/clsTemplateTag.h"
#include "template/clsTemplateTags.h"
#include "vbrt/Text.h"

#include <string>

namespace zelvo::oracle {

inline std::string ReplaceByEveryTag(std::string text, const clsTemplateTags& tags) {
    std::string folded = vbrt::FoldCase(text);
    for (const auto& tag : tags) {
        if (tag->TagValue == tag->TagName || tag->TagName.empty()) {
            continue;
        }
        const std::string name = vbrt::FoldCase(tag->TagName);
        std::size_t p = vbrt::FindText(folded, name);
        if (p == vbrt::npos) {
            continue;
        }
        std::string out;
        std::size_t from = 0;
        for (; p != vbrt::npos; p = vbrt::FindText(folded, name, from)) {
            out.append(text, from, p - from).append(tag->TagValue);
            from = p + name.size();
        }
        text = out.append(text, from);
        // Folded afresh as a whole, not in step with the values as the engine keeps it.
        folded = vbrt::FoldCase(text);
    }
    return text;
}

} // namespace zelvo::oracle

/*
 * Keeps the tags of one template in a keyed collection and derives two lookups from it on demand:
 * an automaton that searches text for the names, and an array of the built-in tags. The
 * constructor puts the built-in names in through Add. Add and Remove drop both lookups, and the
 * const methods NameFinder and BuiltIn rebuild them when next asked.
 */
#include "template/clsTemplateTags.h"

#include "template/TagNameAutomaton.h"
#include "vbrt/Error.h"
#include "vbrt/Numbers.h"
#include "vbrt/Text.h"

#include <algorithm>
#include <vector>

namespace zelvo {

clsTemplateTags::clsTemplateTags() {
    vbrt::Reraise("Zelvo.clsTemplateTags.Class_Initialize", [&] {
        for (const auto name : BuiltInTagNames) {
            Add(name);
        }
    });
}

// A taken name makes the collection raise, Swallow turns that into an empty pointer, and
// NamesChanged is skipped, so the cached lookups survive an addition that changed nothing.
std::shared_ptr<clsTemplateTag> clsTemplateTags::Add(std::string_view szTagName) {
    return vbrt::Swallow([&]() -> std::shared_ptr<clsTemplateTag> {
        auto tag = std::make_shared<clsTemplateTag>();
        tag->TagName = szTagName;
        tag->TagValue = szTagName;
        items_.Add(tag, tag->TagName);
        NamesChanged();
        return tag;
    });
}

std::shared_ptr<clsTemplateTag> clsTemplateTags::Tag(const vbrt::Index& vKey) const {
    // A missing name is the common case while a template's tags are collected: answer it
    // without raising and catching.
    if (!vKey.IsPosition()) {
        return items_.ItemOfKey(vKey.Key());
    }
    return vbrt::Swallow([&] { return items_[vKey]; });
}

std::int16_t clsTemplateTags::Count() const {
    return vbrt::Reraise("Zelvo.clsTemplateTags.Count",
                         [&] { return vbrt::ToInt16(items_.Count()); });
}

void clsTemplateTags::Remove(const vbrt::Index& vKey) {
    vbrt::SwallowAll([&] { items_.Remove(vKey); });
    NamesChanged();
}

void clsTemplateTags::NamesChanged() {
    nameFinder_.reset();
    builtIn_.reset();
}

// The reference may point into the cached array, so a caller must not hold it across Add or
// Remove, which destroy that array; copy the pointer to keep the tag. The comparison is exact
// here: "procname" gets none, although the key lookup ignores case.
const std::shared_ptr<clsTemplateTag>& clsTemplateTags::BuiltIn(std::string_view name) const {
    static const std::shared_ptr<clsTemplateTag> none;
    if (!builtIn_) {
        builtIn_.emplace();
        for (std::size_t i = 0; i < BuiltInTagNames.size(); ++i) {
            (*builtIn_)[i] = items_.ItemOfKey(BuiltInTagNames[i]);
        }
    }
    const auto at = std::ranges::find(BuiltInTagNames, name) - BuiltInTagNames.begin();
    return at < std::ssize(BuiltInTagNames) ? (*builtIn_)[static_cast<std::size_t>(at)] : none;
}

const TagNameAutomaton& clsTemplateTags::NameFinder() const {
    if (!nameFinder_) {
        std::vector<std::string> foldedNames;
        foldedNames.reserve(static_cast<std::size_t>(items_.Count()));
        // The order of this walk fixes the offsets: the first tag is 0 here but position 1 for
        // Tag.
        for (const auto& tag : items_) {
            foldedNames.push_back(vbrt::FoldCase(tag->TagName));
        }
        nameFinder_ = std::make_shared<const TagNameAutomaton>(foldedNames);
    }
    return *nameFinder_;
}

bool clsTemplateTags::Initialized() const {
    return vbrt::Reraise("Zelvo.clsTemplateTags.Initialized", [] { return false; });
}

std::string clsTemplateTags::ClassName() const {
    return vbrt::Reraise("Zelvo.clsTemplateTags.ClassName",
                         [] { return std::string("clsTemplateTags"); });
}

bool IsBuiltInTag(const clsTemplateTag& tag) {
    return std::ranges::any_of(BuiltInTagNames, [&](std::string_view name) {
        return vbrt::EqualsAnyCase(name, tag.TagName);
    });
}

bool IsTagValueOfOneLine(std::string_view value) {
    return value.find_first_of("\r\n") == std::string_view::npos;
}

} // namespace zelvo

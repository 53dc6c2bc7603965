#pragma once

#include "template/clsTemplateTag.h"
#include "vbrt/Collection.h"
#include "vbrt/Index.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zelvo {

// The tags every collection holds from its creation, in this order; the merge gives them values
// taken from the destination.
inline constexpr std::array<std::string_view, 5> BuiltInTagNames = {"ProcName", "ModuleName",
                                                                    "CurrDate", "CurrTime", "Sub"};

class TagNameAutomaton;

// A template's tags in order of insertion, keyed by name without regard to letter case.
class clsTemplateTags {
public:
    // Holds the built-in tags, each valued with its own name.
    clsTemplateTags();

    // Appends a tag named and valued szTagName; none, and nothing added, when the name is taken.
    std::shared_ptr<clsTemplateTag> Add(std::string_view szTagName);
    // The tag of that name or at that position (from 1); none when there is no such tag.
    std::shared_ptr<clsTemplateTag> Tag(const vbrt::Index& vKey) const;
    // The tag of one of BuiltInTagNames (none for another name), as Tag finds it, looked up once
    // after the names last changed: a copy values these several times for each procedure.
    const std::shared_ptr<clsTemplateTag>& BuiltIn(std::string_view name) const;
    // Raises overflow (6) past the 16-bit range; walk the collection instead for large templates.
    std::int16_t Count() const;
    // Does nothing when there is no such tag.
    void Remove(const vbrt::Index& vKey);
    bool Initialized() const;
    std::string ClassName() const;

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    // Finds the tags' names, by offset in the collection, in a case-folded text. Made on first
    // use after the names last changed, which only Add and Remove do.
    const TagNameAutomaton& NameFinder() const;

private:
    // What Add and Remove change: the name finder and the built-in tags are found again.
    void NamesChanged();

    vbrt::Collection<clsTemplateTag> items_;
    mutable std::shared_ptr<const TagNameAutomaton> nameFinder_;
    mutable std::optional<std::array<std::shared_ptr<clsTemplateTag>, BuiltInTagNames.size()>>
        builtIn_;
};

// Whether a tag is one of the built-in tags (which the name alone decides, keys ignoring case).
bool IsBuiltInTag(const clsTemplateTag& tag);

// Whether a value the user gives a tag stays on one line: a value is put into module lines as it
// stands, and one holding a carriage return or a line feed would start new lines there (a value
// ending in a line break and "End Sub" would close the procedure and begin another). Whoever
// takes a value from the user refuses one that does not.
bool IsTagValueOfOneLine(std::string_view value);

} // namespace zelvo

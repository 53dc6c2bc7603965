#pragma once

#include "model/ModuleLayout.h"

#include <string>
#include <string_view>

namespace zelvo {

// One property line of a control block: a name and the text after its equals sign.
class clsControlProperty {
public:
    std::string PropertyName;
    // The text after the "=", blanks around it removed; quotes, comments and ".frx" offsets kept.
    std::string PropertyValue;
    // Where the reader found its line.
    TextSpan Span;

    // The line without indentation: the name padded to 16 characters, "=   ", the value.
    std::string FileText() const;
    // Whether FileText() gives these bytes, without making it.
    bool FileTextIs(std::string_view text) const;
    // Parses a line as read (indentation included); a line without "=" changes nothing.
    void FileText(std::string_view line);
};

} // namespace zelvo

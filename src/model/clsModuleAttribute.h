#pragma once

#include "model/ModuleLayout.h"

#include <string>
#include <string_view>

namespace zelvo {

// One "Attribute Name = Value" line of a module.
class clsModuleAttribute {
public:
    std::string AttributeName;
    // The rest of the line after "= ", double quotes included.
    std::string AttributeValue;
    // Where the reader found its line.
    TextSpan Span;

    std::string ClassName() const;

    // "Attribute ", the name, " = ", the value; empty when the attribute is not initialised.
    std::string FileText() const;
    // Parses a line of exactly the layout the getter writes; a line without "Attribute" leaves
    // the attribute uninitialised with its fields as they were.
    void FileText(std::string_view line);

    // True in a new attribute; false after FileText was given a line that is no attribute line.
    bool Initialized() const;

private:
    bool initialized_ = true;
};

// Whether a module line is an attribute line: after its leading blanks, "Attribute" (any case).
bool IsAttributeLine(std::string_view line);

} // namespace zelvo

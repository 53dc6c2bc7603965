#include "model/ModuleName.h"

#include "model/clsModuleAttribute.h"
#include "model/clsModuleAttributes.h"
#include "vbrt/Error.h"
#include "vbrt/TextFile.h"

namespace zelvo {

namespace {

constexpr std::string_view NameAttribute = "VB_Name";

std::optional<clsModuleAttribute> AttributeOf(std::string_view line) {
    clsModuleAttribute attribute;
    if (!IsAttributeLine(line) || !vbrt::SwallowAll([&] { attribute.FileText(line); }) ||
        !attribute.Initialized()) {
        return std::nullopt;
    }
    return attribute;
}

std::optional<std::string> NameIn(const clsModuleAttribute& attribute) {
    if (attribute.AttributeName != NameAttribute) {
        return std::nullopt;
    }
    const std::string& value = attribute.AttributeValue;
    // The length test comes first because substr(1) throws on an empty string. A value of 9
    // characters, "Module1" with its quotes, gives substr(1, 7).
    return value.size() < 2 ? std::string() : value.substr(1, value.size() - 2);
}

} // namespace

std::optional<std::string> ModuleNameOf(const clsModuleAttributes& attributes) {
    for (const auto& attribute : attributes) {
        // An empty name is still a name: it ends the search here.
        if (auto name = NameIn(*attribute)) {
            return name;
        }
    }
    return std::nullopt;
}

std::optional<std::string> ModuleNameOf(vbrt::LineSource& lines) {
    while (!lines.AtEnd()) {
        if (const auto attribute = AttributeOf(lines.ReadLine())) {
            if (auto name = NameIn(*attribute)) {
                return name;
            }
        }
    }
    return std::nullopt;
}

bool IsModuleNameLine(std::string_view line) {
    const auto attribute = AttributeOf(line);
    return attribute && NameIn(*attribute);
}

} // namespace zelvo

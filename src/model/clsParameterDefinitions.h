#pragma once

#include "model/clsParameterDefinition.h"
#include "vbrt/Collection.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace zelvo {

// A comma-separated list of declarations (a procedure's arguments or a Public statement's
// variables), parsed into one item per declared name and written back from them.
class clsParameterDefinitions {
public:
    // Lower bound of a dimension written with one number only.
    std::int16_t OptionBase = 0;
    // Input of Parse, output of Build.
    std::string DeclarationText;

    // Writes DeclarationText from the items; does nothing unless a Parse has completed.
    void Build();
    // Replaces the items by those of DeclarationText. A bound that is not a number raises 13,
    // one beyond 16 bits 6, a "(" without ")" 6, more than 60 dimensions 9; the items read
    // before the failure stay.
    void Parse();
    std::string ClassName() const;
    // True once a Parse has read to the end of the text.
    bool Initialized() const;

    // Appends a new item; none when that fails.
    std::shared_ptr<clsParameterDefinition> AddParameterDefinition();
    // None when there is no item at nIndex (from 1).
    std::shared_ptr<clsParameterDefinition> ParameterDefinition(std::int16_t nIndex) const;
    std::int16_t ParameterDefinitionCount() const;
    // Does nothing when there is no item at nIndex.
    void RemoveParameterDefinition(std::int16_t nIndex);

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    void ParseArrayBounds(clsParameterDefinition& item, std::string_view bounds) const;
    void ParseVariableType(clsParameterDefinition& item, std::string_view name) const;

    bool initialized_ = false;
    vbrt::Collection<clsParameterDefinition> items_;
};

} // namespace zelvo

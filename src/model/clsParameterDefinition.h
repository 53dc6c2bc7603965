#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zelvo {

// One declared name of an argument list or a variable list.
class clsParameterDefinition {
public:
    // Highest dimension whose bounds can be stored.
    static constexpr std::int16_t MaxDimension = 60;

    // Without a type-suffix character when the suffix gave the type.
    std::string VariableName;
    // Type code; 0 only while a parse has not decided it.
    std::int16_t VariableType = 0;
    // The type name after "as " (and "new ") when it is not a built-in type keyword.
    std::string UserDefinedName;
    // 0 not an array, -1 declared with empty parentheses, n > 0 dimensions with stored bounds.
    std::int16_t ArrayDimensions = 0;
    bool ParamArrayFlag = false;
    bool OptionalFlag = false;
    bool ByRefFlag = false;
    bool ByValFlag = false;
    bool ObjectNew = false;
    // An optional argument's default value, as written after " = "; empty when it has none.
    std::string DefaultValue;

    // Bounds of dimension nIndex (0 to MaxDimension); any other index raises 9.
    std::int32_t ArrayLower(std::int16_t nIndex) const;
    void ArrayLower(std::int16_t nIndex, std::int32_t value);
    std::int32_t ArrayUpper(std::int16_t nIndex) const;
    void ArrayUpper(std::int16_t nIndex, std::int32_t value);

private:
    // Up to the highest dimension given a bound; the others are 0. Most declarations are no
    // arrays and so hold none.
    using Bounds = std::vector<std::int32_t>;
    Bounds lower_;
    Bounds upper_;
};

} // namespace zelvo

#pragma once

#include <string>

namespace zelvo {

// One value that the generated form shows in one control: a property or public variable of the
// class, a method's argument, or a function's result.
struct clsPublicProperty {
    // The property's or variable's name; an argument's name; for a result the method's name.
    std::string VariableName;
    // The template control that shows a value of its type.
    std::string ControlName;
    // The object's value can be read; assigned; assigned by object assignment (Property Set).
    bool CanGet = false;
    bool CanLet = false;
    bool CanSet = false;
};

} // namespace zelvo

#pragma once

#include <string>

#include "formgen/clsPublicProperty.h"
#include "vbrt/Collection.h"

namespace zelvo {

// One method that the generated form can call.
struct clsPublicMethod {
    std::string MethodName;
    // The template control for a function's result; empty for a Sub.
    std::string ReturnControlName;
    // One entry per argument, in declaration order, keyed by the argument's name.
    vbrt::Collection<clsPublicProperty> colArgs;
};

} // namespace zelvo

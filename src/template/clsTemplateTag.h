#pragma once

#include <string>

namespace zelvo {

// One template tag: a name written between "{{" and "}}" and the text that replaces it.
class clsTemplateTag {
public:
    std::string TagValue;
    // Spelled as it was first met.
    std::string TagName;
    // Made from the name of the template form or one of its copyable controls.
    bool IsControlTag = false;
};

} // namespace zelvo

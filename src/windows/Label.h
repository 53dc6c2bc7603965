/*
 * Holds a caption and whether it shows, which it does by default.
 */
#pragma once

#include <string>

namespace zelvo {

struct Label {
    std::string Caption;
    bool Visible = true;
};

} // namespace zelvo

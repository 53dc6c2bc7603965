/*
 * A text field's state as plain data, enabled and visible from the start.
 */
#pragma once

#include <string>

namespace zelvo {

struct TextBox {
    std::string Text;
    bool Enabled = true;
    bool Visible = true;
};

} // namespace zelvo

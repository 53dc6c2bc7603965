#pragma once

#include <string>

namespace zelvo {

// A frame: a captioned group of controls.
struct Frame {
    std::string Caption;
    bool Visible = true;
    bool Enabled = true;
};

} // namespace zelvo

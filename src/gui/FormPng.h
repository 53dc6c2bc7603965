#pragma once

#include <string>

namespace zelvo {
class clsModule;
}

namespace zelvo::gui {

// The picture of a form module (DrawForm) at a scale, as the bytes of a PNG file, drawn on Qt's
// offscreen platform unless another one is set. A class module, or a module that holds no form,
// is refused as the reporter refuses it (1003).
std::string FormPng(const clsModule& form, double scale);

} // namespace zelvo::gui

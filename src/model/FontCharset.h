#pragma once

#include "vbrt/CodePage.h"

#include <memory>
#include <optional>
#include <string>

namespace zelvo {

// The character set a form's fonts name, which tells the code page of its text: the form's own
// font's when it names one with a code page, else the first control font's that does. ANSI (0),
// default (1), symbol (2), Mac (77) and OEM (255) name none. Nothing for a module without one.
std::optional<int> FormFontCharset(const std::shared_ptr<const std::string>& moduleText);
// The code page a module's text is read in: the run's choice, else its fonts', else the locale's,
// else the default (CodePageChoice.h).
vbrt::CodePage CodePageOfText(const std::shared_ptr<const std::string>& moduleText);

} // namespace zelvo

#pragma once

#include <string>
#include <string_view>

#include "vbrt/CodePage.h"

namespace zelvo::cli {

// Text typed on the command line (in the locale's encoding; UTF-8 under the C or POSIX locale) as
// bytes of the code page of the module it goes to. A character that page cannot hold, or bytes
// the locale's encoding does not read, are a usage error that names `option` and the text.
std::string ArgumentIn(const vbrt::CodePage& page, std::string_view argument,
                       std::string_view option);

} // namespace zelvo::cli

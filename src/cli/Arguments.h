#pragma once

#include <string>
#include <string_view>

#include "vbrt/CodePage.h"

namespace zelvo::cli {

// Text typed on the command line (in the locale's encoding; UTF-8 under the C or POSIX locale) as
// bytes of the code page of the module it goes to. A character that page cannot hold, or bytes
// the locale's encoding does not read, are a usage error that begins with `given`, the option
// and its text as the command line gave them.
std::string ArgumentIn(const vbrt::CodePage& page, std::string_view argument,
                       std::string_view given);

} // namespace zelvo::cli

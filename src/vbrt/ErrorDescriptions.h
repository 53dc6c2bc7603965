#pragma once

#include <cstdint>
#include <string_view>

namespace zelvo::vbrt {

// The platform's standard description of an error number, as the environment's Error$ gives it;
// "Application-defined or object-defined error" for a number it does not know.
std::string_view StandardDescription(std::int32_t number);

} // namespace zelvo::vbrt

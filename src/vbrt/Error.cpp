#include "vbrt/Error.h"

#include <utility>

#include "vbrt/Bitness.h"

namespace zelvo::vbrt {

Error::Error(std::int32_t number, std::string source)
    : Number(number),
      Source(source.empty() ? std::string(Bitness().ProjectName) : std::move(source)),
      what_("error " + std::to_string(number) + " in " + Source) {}

const char* Error::what() const noexcept {
    return what_.c_str();
}

Refusal::Refusal(std::string message, std::int32_t number)
    : Error(number), message_(std::move(message)) {}

const char* Refusal::what() const noexcept {
    return message_.c_str();
}

void Raise(std::int32_t number, std::string_view source) {
    throw Error(number, std::string(source));
}

bool IsSystemSource(std::string_view source) {
    return source.substr(0, 5) == "Zelvo";
}

namespace detail {
void RaiseUnder(std::string_view source, std::int32_t number, std::string_view originalSource) {
    // The innermost procedure wins: error 9 raised with source "Zlv32" is renamed by the first
    // Reraise it meets, and outer ones then see a "Zelvo" prefix and keep that name.
    if (IsSystemSource(originalSource)) {
        throw Error(number, std::string(originalSource));
    }
    throw Error(number, std::string(source));
}
} // namespace detail

} // namespace zelvo::vbrt

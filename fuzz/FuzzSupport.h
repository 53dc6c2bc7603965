#pragma once

#include "vbrt/Error.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

// What every fuzz target shares: the line between a clear refusal and a fault.
namespace fuzz {

// Stops the run with a message: libFuzzer records the input that led here as a crash.
[[noreturn]] inline void Fail(std::string_view what) {
    std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

// Runs `body`. A numbered error of the system is a clear refusal of a hostile input and ends the
// case quietly; out of memory and internal error are not: on inputs this small they mean a
// runaway size or a language-runtime failure (a bad substring, a bad index) that the re-raise
// convention turned into a number. Anything that escapes as another exception is a fault too.
template <class Body> bool Refused(Body&& body) {
    try {
        body();
        return false;
    } catch (const zelvo::vbrt::Error& e) {
        if (e.Number == zelvo::vbrt::err::OutOfMemory ||
            e.Number == zelvo::vbrt::err::InternalError) {
            Fail("runtime failure behind error " + std::to_string(e.Number) + " from " + e.Source);
        }
        return true;
    } catch (const std::exception& e) {
        Fail(std::string("exception escaped: ") + e.what());
    }
}

} // namespace fuzz

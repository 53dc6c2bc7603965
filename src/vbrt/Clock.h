#pragma once

#include <ctime>

namespace zelvo::vbrt {

// The current local date and time. The environment variable ZELVO_NOW pins it for reproducible
// runs: "YYYY-MM-DD", "YYYY-MM-DDThh:mm" or "YYYY-MM-DDThh:mm:ss" (a blank may stand for the
// "T"); a value that is no such date and time raises type mismatch (13).
std::tm Now();

} // namespace zelvo::vbrt

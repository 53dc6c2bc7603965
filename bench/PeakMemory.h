#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace bench {

// Runs a program in a child process and gives the child's peak resident set in bytes (from the
// rusage that wait4 reports for that one child), or 0 when it could not run or failed.
std::size_t PeakResidentBytes(const std::string& program, const std::vector<std::string>& args);

} // namespace bench

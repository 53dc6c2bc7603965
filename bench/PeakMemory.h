#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace bench {

// Runs a program in a child process and gives the child's peak resident set in bytes (from the
// rusage that wait4 reports for that one child), or 0 when it could not run or failed. The
// figure includes what the forked child held before it started the program, so call this while
// the calling process is still small.
std::size_t PeakResidentBytes(const std::string& program, const std::vector<std::string>& args);

// Runs `work` in a forked child that ends without running exit handlers, and waits for it: a
// large job done there leaves this process's memory as small as it was.
bool RunInChild(void (*work)(void*), void* argument);

} // namespace bench

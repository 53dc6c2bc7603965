#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace bench {

// Runs a program (looked up on PATH when its name has no "/") in a child process, its standard
// output into the file `out` when given, else with both standard streams going nowhere, and
// waits for it. Gives the child's peak resident set in bytes (from the rusage that wait4 reports
// for that one child), or nothing when it could not run or failed. The peak includes what the
// calling process held when the child started the program, so measure peaks while the calling
// process is still small.
std::optional<std::size_t> RunProgram(const std::string& program,
                                      const std::vector<std::string>& args,
                                      const std::optional<std::string>& out = std::nullopt);

// The peak of RunProgram, 0 when the program could not run or failed.
std::size_t PeakResidentBytes(const std::string& program, const std::vector<std::string>& args);

// Runs `work` in a forked child that ends without running exit handlers, and waits for it: a
// large job done there leaves this process's memory as small as it was.
bool RunInChild(void (*work)(void*), void* argument);

} // namespace bench

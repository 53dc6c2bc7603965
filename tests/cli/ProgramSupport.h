#pragma once

#include "TestSupport.h"

#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace testing_support {

// The result of running a built program.
struct ProgramRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline std::string ShellQuote(const std::string& s) {
    std::string q = "'";
    for (char c : s) {
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return q + "'";
}

// Runs `program` with `args` through the shell; standard output and error are captured in files.
inline ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                             const std::string& env = {}) {
    TempDir capture;
    std::string command = env.empty() ? "" : env + " ";
    command += ShellQuote(program);
    for (const auto& a : args) {
        command += " " + ShellQuote(a);
    }
    command += " >" + ShellQuote(capture.File("out")) + " 2>" + ShellQuote(capture.File("err")) +
               " </dev/null";
    const int status = std::system(command.c_str());
    ProgramRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadBytes(capture.File("out"));
    run.err = ReadBytes(capture.File("err"));
    return run;
}

inline ProgramRun RunZelvo32(const std::vector<std::string>& args, const std::string& env = {}) {
    return RunProgram(ZELVO32_PROGRAM, args, env);
}

} // namespace testing_support

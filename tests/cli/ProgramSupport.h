#pragma once

#include "TestSupport.h"

#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "cli/Cli.h"

namespace testing_support {

// The built programs enter the add-in into the environment's settings at every start: each run of
// a test program gives them (and the register command in process) a settings folder of its own,
// so that no test writes into the user's.
class SettingsFolderEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        folder_ = std::make_unique<TempDir>();
        settingsFolder_ =
            std::make_unique<VariablesScope>("ZELVO_WINDIR", folder_->path().string());
    }
    void TearDown() override {
        settingsFolder_.reset();
        folder_.reset();
    }

private:
    std::unique_ptr<TempDir> folder_;
    std::unique_ptr<VariablesScope> settingsFolder_;
};

inline ::testing::Environment* const settingsFolder =
    ::testing::AddGlobalTestEnvironment(new SettingsFolderEnvironment);

// The result of running a built program, or its command line in process.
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

// Whether the shell finds a program of that name.
inline bool OnPath(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// Runs the built `program` with `args` through the shell; standard output and error are captured
// in files. `out` redirects standard output elsewhere instead, as the shell writes it
// (">/dev/full", ">&-" for a closed one); run.out is then empty.
inline std::string CommandLine(const std::string& program, const std::vector<std::string>& args) {
    std::string command = ShellQuote(program);
    for (const auto& a : args) {
        command += " " + ShellQuote(a);
    }
    return command;
}

inline ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                             const std::optional<std::string>& out = std::nullopt) {
    TempDir capture;
    std::string command = CommandLine(program, args);
    command += out ? " " + *out : " >" + ShellQuote(capture.File("out"));
    command += " 2>" + ShellQuote(capture.File("err")) + " </dev/null";
    const int status = std::system(command.c_str());
    ProgramRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadBytes(capture.File("out"));
    run.err = ReadBytes(capture.File("err"));
    return run;
}

// How RunStarted starts the built program.
struct Start {
    int out = -1;                          // its standard output; -1: captured in run.out
    std::optional<rlim_t> fileSizeLimit{}; // RLIMIT_FSIZE, soft and hard
};

// Runs the built `program` with `args` started as a shell starts it, with the default action of
// every signal whatever the test's own (SIGPIPE and SIGXFSZ end a process that does not see to
// them), and as `start` says. Standard error is captured.
inline ProgramRun RunStarted(const std::string& program, const std::vector<std::string>& args,
                             const Start& start) {
    TempDir capture;
    std::vector<std::string> all = {program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    const std::string outFile = capture.File("out");
    const std::string errFile = capture.File("err");
    // Everything the child needs is made before the fork: it only calls what is safe there.
    const int out =
        start.out >= 0 ? start.out : ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    const pid_t child = ::fork();
    if (child == 0) {
        for (const int signal : {SIGPIPE, SIGXFSZ}) {
            ::signal(signal, SIG_DFL);
        }
        if (start.fileSizeLimit) {
            const rlimit limit{*start.fileSizeLimit, *start.fileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        ::dup2(out, STDOUT_FILENO);
        ::dup2(err, STDERR_FILENO);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    if (start.out < 0) {
        ::close(out);
    }
    ::close(err);
    int status = 0;
    ProgramRun run;
    if (child > 0 && ::waitpid(child, &status, 0) == child) {
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    run.out = ReadBytes(outFile);
    run.err = ReadBytes(errFile);
    return run;
}

// A built program with its arguments.
struct ProgramCall {
    std::string program;
    std::vector<std::string> args;
};

// Starts every call at once and waits for them all; their runs in the calls' order. The calls
// wait behind a gate, a lock that the shell holds until it has started them all, so that they
// set off together rather than one by one as they are started.
inline std::vector<ProgramRun> RunAtOnce(const std::vector<ProgramCall>& calls) {
    TempDir capture;
    const std::string gate = ShellQuote(capture.File("gate"));
    std::string script = "exec 9>" + gate + " && flock 9\n";
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const std::string file = capture.File(std::to_string(i));
        script += "(flock -s " + gate + " true; " + CommandLine(calls[i].program, calls[i].args) +
                  " >" + ShellQuote(file + ".out") + " 2>" + ShellQuote(file + ".err") +
                  " </dev/null 9>&-; echo $? >" + ShellQuote(file + ".code") + ") &\n";
    }
    script += "flock -u 9\nwait\n";
    if (std::system(script.c_str()) != 0) {
        throw std::runtime_error("the shell did not run the calls");
    }
    std::vector<ProgramRun> runs(calls.size());
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const std::string file = capture.File(std::to_string(i));
        const std::string code = ReadBytes(file + ".code");
        runs[i].exitCode = code.empty() ? -1 : std::stoi(code);
        runs[i].out = ReadBytes(file + ".out");
        runs[i].err = ReadBytes(file + ".err");
    }
    return runs;
}

// A built program running in the background, its output thrown away, waited for at the end.
class BackgroundProgram {
public:
    BackgroundProgram(const std::string& program, const std::vector<std::string>& args) {
        const std::string command = "exec " + CommandLine(program, args) + " >/dev/null 2>&1";
        const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
        if (::posix_spawn(&pid_, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ) !=
            0) {
            throw std::runtime_error("cannot start " + program);
        }
    }
    BackgroundProgram(const BackgroundProgram&) = delete;
    BackgroundProgram& operator=(const BackgroundProgram&) = delete;
    ~BackgroundProgram() { Wait(); }

    // Polls until the program waits for a file's lock (true) or has ended (false), within a bound
    // generous enough for any machine.
    bool WaitsForALock() {
        for (int poll = 0; poll < 60000; ++poll) {
            if (BlockedOnALock()) {
                return true;
            }
            if (Ended(WNOHANG)) {
                return false;
            }
            ::usleep(1000);
        }
        return false;
    }
    // Its exit code, once it has ended.
    int Wait() {
        Ended(0);
        return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
    }

private:
    bool Ended(int options) {
        if (!ended_ && ::waitpid(pid_, &status_, options) == pid_) {
            ended_ = true;
        }
        return ended_;
    }
    // A lock request that waits is listed in /proc/locks with "->" before it, then its process.
    bool BlockedOnALock() const {
        std::ifstream locks("/proc/locks");
        const std::string pid = " " + std::to_string(pid_) + " ";
        for (std::string line; std::getline(locks, line);) {
            if (line.find("->") != std::string::npos && line.find(pid) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    pid_t pid_ = -1;
    int status_ = 0;
    bool ended_ = false;
};

// Sets environment variables ("NAME=VALUE") for its lifetime, then puts back what was there, so
// a pinned clock does not leak into the next test of the same process.
class ScopedEnv : public VariablesScope {
public:
    explicit ScopedEnv(const std::vector<std::string>& assignments)
        : VariablesScope(Parsed(assignments)) {}

private:
    // A name without "=" is set to the empty text.
    static Settings Parsed(const std::vector<std::string>& assignments) {
        Settings settings;
        for (const auto& assignment : assignments) {
            const auto equals = assignment.find('=');
            settings.emplace_back(assignment.substr(0, equals),
                                  equals == std::string::npos ? std::string()
                                                              : assignment.substr(equals + 1));
        }
        return settings;
    }
};

// Runs the command line of the 32-bit program in this process, as its main would with `args`
// after the program's name, with `out` as its standard output; `env` holds "NAME=VALUE" settings
// for this run only. run.out is left empty.
inline ProgramRun RunInProcessTo(std::ostream& out, const std::vector<std::string>& args,
                                 const std::vector<std::string>& env = {}) {
    const ScopedEnv scoped(env);
    std::vector<const char*> argv = {"Zelvo32"};
    for (const auto& a : args) {
        argv.push_back(a.c_str());
    }
    std::ostringstream err;
    ProgramRun run;
    run.exitCode = zelvo::cli::Run(static_cast<int>(argv.size()), argv.data(), {out, err});
    run.err = err.str();
    return run;
}

// The same with standard output captured.
inline ProgramRun RunInProcess(const std::vector<std::string>& args,
                               const std::vector<std::string>& env = {}) {
    std::ostringstream out;
    ProgramRun run = RunInProcessTo(out, args, env);
    run.out = out.str();
    return run;
}

} // namespace testing_support

/*
 * Starts child processes and waits for them, so that a run's memory peak can be read from the
 * usage the kernel keeps for that child. RunProgram starts another program and PeakResidentBytes
 * turns its missing result into 0, while RunInChild forks to run a function of this same program.
 */
#include "Processes.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bench {

std::optional<std::size_t> RunProgram(const std::string& program,
                                      const std::vector<std::string>& args,
                                      const std::optional<std::string>& out) {
    std::vector<std::string> words{program};
    words.insert(words.end(), args.begin(), args.end());
    // The pointers lead into the strings of words, which must not grow or change while argv is in
    // use.
    std::vector<char*> argv;
    for (auto& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    // The child's messages would break the table.
    posix_spawn_file_actions_t streams;
    ::posix_spawn_file_actions_init(&streams);
    ::posix_spawn_file_actions_addopen(&streams, STDOUT_FILENO, out ? out->c_str() : "/dev/null",
                                       O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::posix_spawn_file_actions_addopen(&streams, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int failed =
        ::posix_spawnp(&child, program.c_str(), &streams, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&streams);
    if (failed != 0) {
        return std::nullopt;
    }
    int status = 0;
    struct rusage usage {};
    // Only an exit with status 0 counts; a child ended by a signal gives nothing, whatever memory
    // it used.
    if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    // Linux reports ru_maxrss in kilobytes.
    return static_cast<std::size_t>(usage.ru_maxrss) * 1024;
}

std::size_t PeakResidentBytes(const std::string& program, const std::vector<std::string>& args) {
    return RunProgram(program, args).value_or(0);
}

bool RunInChild(void (*work)(void*), void* argument) {
    const pid_t child = ::fork();
    if (child < 0) {
        return false;
    }
    if (child == 0) {
        // The child leaves by _exit because a normal exit would run the destructors of statics,
        // and a scratch folder made before the fork would be removed while the parent still uses
        // it.
        work(argument);
        ::_exit(0);
    }
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace bench

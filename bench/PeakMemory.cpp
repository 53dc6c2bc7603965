/*
 * Both functions fork, let the child do the work and wait for it, and both count a child that was
 * killed or ended with a nonzero code as failed.
 */
#include "PeakMemory.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bench {

std::size_t PeakResidentBytes(const std::string& program, const std::vector<std::string>& args) {
    std::vector<std::string> words{program};
    words.insert(words.end(), args.begin(), args.end());
    // These pointers lead into words, so words must be complete before the first is taken and must
    // outlive the exec call.
    std::vector<char*> argv;
    for (auto& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    const pid_t child = ::fork();
    if (child < 0) {
        return 0;
    }
    if (child == 0) {
        // The child's messages would break the table.
        const int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0) {
            ::dup2(null, STDOUT_FILENO);
            ::dup2(null, STDERR_FILENO);
        }
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    struct rusage usage {};
    // A failed exec arrives here as exit code 127 and so gives 0.
    if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return 0;
    }
    // Linux reports ru_maxrss in kilobytes.
    return static_cast<std::size_t>(usage.ru_maxrss) * 1024;
}

bool RunInChild(void (*work)(void*), void* argument) {
    const pid_t child = ::fork();
    if (child < 0) {
        return false;
    }
    if (child == 0) {
        // Works on the child's copy of memory: changes to argument are lost, while files it writes
        // remain.
        work(argument);
        ::_exit(0);
    }
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace bench

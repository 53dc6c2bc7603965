#include "cli/Cli.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <exception>
#include <fcntl.h>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <utility>
#include <vector>

#include "cli/Commands.h"
#include "cli/Output.h"
#include "headless/HeadlessToolkit.h"
#include "platform/Toolkit.h"
#include "vbrt/Bitness.h"
#include "vbrt/CodePageChoice.h"
#include "vbrt/Error.h"
#include "vbrt/FileLock.h"
#include "vbrt/Path.h"
#include "vbrt/Text.h"

namespace zelvo::cli {

namespace {

// "--answers 6,7": the buttons the messages of this run are answered with, in order.
void AddAnswersOption(CLI::App& app, headless::HeadlessToolkit& toolkit) {
    app.add_option_function<std::vector<std::int16_t>>(
           "--answers",
           [&toolkit](const std::vector<std::int16_t>& answers) { toolkit.QueueAnswers(answers); },
           "Buttons that answer the messages in turn (1 OK, 2 Cancel, 6 Yes, 7 No ...); "
           "messages past the list are answered OK")
        ->delimiter(',')
        ->check(WholeNumbers(mb::OK, mb::No));
}

// "--codepage 1253", or ZELVO_CODEPAGE: the code page of every module the run reads, whatever
// its fonts or the locale say.
void AddCodePageOption(CLI::App& app) {
    const CLI::Validator codePages(
        [](const std::string& text) {
            return vbrt::CodePageNamed(text)
                       ? std::string()
                       : "a code page: 874, 932, 936, 949, 950 or 1250 to 1258";
        },
        "CODEPAGE");
    app.add_option_function<std::string>(
           "--codepage",
           [](const std::string& number) { vbrt::ChooseCodePage(vbrt::CodePageNamed(number)); },
           "The code page the modules are written in (874, 932, 936, 949, 950, 1250 to 1258); "
           "without it, a form's font character set, else the locale's, else 1252")
        ->envname(vbrt::CodePageVariable)
        ->check(codePages);
}

// The code page chosen for one run, and none again after it.
class CodePageRun {
public:
    CodePageRun() { Clear(); }
    CodePageRun(const CodePageRun&) = delete;
    CodePageRun& operator=(const CodePageRun&) = delete;
    ~CodePageRun() { Clear(); }

private:
    static void Clear() {
        vbrt::ChooseCodePage(std::nullopt);
        vbrt::SetRunCodePage(std::nullopt);
    }
};

constexpr std::string_view NoWaitOption = "--no-wait";

// Waiting for locks as `wait` says, with a notice on `err` once a run has waited a second.
vbrt::LockWaiting WaitingWithNotice(std::ostream& err, bool wait) {
    return {wait, [&err](const std::string& path) {
                err << vbrt::Bitness().ProgramName << ": waiting for " << path
                    << ", locked by another program (" << NoWaitOption << " gives up instead)"
                    << std::endl;
            }};
}

void AddNoWaitOption(CLI::App& app) {
    app.add_flag_callback(
        std::string(NoWaitOption), [] { vbrt::LockWaitingOfProcess().wait = false; },
        "Give up at once, writing nothing, when another program holds the lock of a file to "
        "write, instead of waiting for it");
}

// A standard descriptor the program was started without is taken by one that refuses every
// write (the root folder, opened for reading), so that no file a command opens gets its number
// and receives what was meant for standard output or error; writing to it then fails as it must.
void HoldClosedStandardDescriptors() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) {
            continue;
        }
        const int held = ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (held >= 0 && held != fd) {
            ::dup2(held, fd);
            ::close(held);
        }
    }
}

// Shows a command's failure on standard error; returns the exit code.
int ShowFailure(const CommandFailure& failure, const CommandContext& context) {
    const Streams streams = context.streams;
    switch (failure.What) {
    case CommandFailure::Kind::Usage:
        streams.err << failure.Message << '\n';
        return ExitUsage;
    case CommandFailure::Kind::Refusal:
        streams.out.flush();
        streams.err << failure.Message << '\n';
        return ExitReported;
    case CommandFailure::Kind::Reported:
        break;
    }
    return ReportFailure(failure.Error, streams, context.doing);
}

// Parses the command line, which runs the command; returns the exit code. Every failure ends
// here, shown as ClassifyFailure classifies it, a reported one with what the command was doing.
int Execute(CLI::App& app, int argc, const char* const* argv, CommandContext& context) {
    const Streams streams = context.streams;
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e, streams.out, streams.err);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e, streams.out, streams.err);
    } catch (const CLI::ParseError& e) {
        app.exit(e, streams.out, streams.err);
        return ExitUsage;
    } catch (const std::exception&) {
        return ShowFailure(ClassifyFailure(std::current_exception()), context);
    }
    if (app.get_subcommands().empty()) {
        streams.out << app.help();
    }
    return context.exitCode;
}

} // namespace

void StartProgram(int argc, const char* const* argv, std::ostream& err) {
    ::signal(SIGXFSZ, SIG_IGN);
    ::signal(SIGPIPE, SIG_IGN);
    const bool noWait =
        std::find(argv + 1, argv + argc, std::string_view(NoWaitOption)) != argv + argc;
    vbrt::LockWaitingOfProcess() = WaitingWithNotice(err, !noWait);
}

bool OpensDesktopHost(int argc, const char* const* argv) {
    if (argc == 1) {
        return true;
    }
    const std::string_view argument = argc == 2 ? argv[1] : "";
    return !argument.empty() && argument.front() != '-' &&
           vbrt::EqualsAnyCase(vbrt::ExtensionOf(argument), ".vbp");
}

int Run(int argc, const char* const* argv, Streams streams, const ExtraCommands& extra) {
    HoldClosedStandardDescriptors();
    // Everything for standard output passes through the check, so output that was lost turns a
    // success into the platform's error.
    CheckedOutput checked(streams.out);
    std::ostream out(&checked);
    const Streams run{out, streams.err};

    const auto& bitness = vbrt::Bitness();
    CLI::App app{"The Zelvo System: copies template code and controls into form and class "
                 "modules, and generates forms from class modules.",
                 std::string(bitness.ProgramName)};
    app.set_version_flag("--version", std::string(bitness.ProgramName) + " " + ZELVO_VERSION);
    app.require_subcommand(0, 1);
    // Global options may also follow the command's name.
    app.fallthrough();
    // Messages of the run show on standard error; installed before any command runs, and only
    // for this run.
    auto toolkit = std::make_shared<headless::HeadlessToolkit>(streams.err);
    const ToolkitScope shown{toolkit};
    AddAnswersOption(app, *toolkit);
    // The process's way of waiting for locks during this run; then the one before it again.
    const vbrt::LockWaitingScope waiting(WaitingWithNotice(streams.err, true));
    AddNoWaitOption(app);
    const CodePageRun codePage;
    AddCodePageOption(app);
    CommandContext context{run, ExitOk, {}};
    AddCommands(app, context);
    if (extra) {
        extra(app, context);
    }

    int code = ExitReported;
    try {
        code = Execute(app, argc, argv, context);
        out.flush();
        if (checked.Failure() != 0 && code == ExitOk) {
            code = ReportFailure(vbrt::Error(checked.Failure()), run, "writing standard output");
        }
    } catch (const std::exception&) {
        // Reporting itself failed (no memory left even for the message): the exit code is all
        // that can still tell.
        code = ExitReported;
    }
    // Standard error that could not take the messages leaves the exit code as the one sign.
    streams.err.flush();
    if (!streams.err && code == ExitOk) {
        code = ExitReported;
    }
    return code;
}

} // namespace zelvo::cli

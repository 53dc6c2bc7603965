/*
 * Holds what the commands share: number checks for options, checks on outputs and the pinned
 * clock, and the path from a thrown exception to an exit code. ClassifyFailure sorts an exception
 * into a usage mistake, a refusal or a reported error, and ReportFailure shows the last kind. The
 * argument checks throw UsageError, which that path turns into a message of its own. The option
 * validators return their complaint as text instead, which the command-line parser shows.
 */
#include "cli/Commands.h"

#include "cli/CheckCommand.h"
#include "cli/GenerateCommand.h"
#include "cli/HelpCommand.h"
#include "cli/LintCommand.h"
#include "cli/ModuleCommands.h"
#include "cli/RegisterCommand.h"
#include "cli/TemplateCommands.h"
#include "vbrt/AnyCasePath.h"
#include "vbrt/Clock.h"
#include "windows/modError.h"

#include <charconv>
#include <cstdlib>
#include <functional>
#include <new>
#include <ostream>
#include <string>
#include <system_error>

namespace zelvo::cli {

Refusal NotAModuleRefusal(const std::string& path) {
    return Refusal(
        path + ": the file does not go on as a form, class or standard module; nothing written");
}

std::string ProjectFileOf(const std::optional<std::string>& project) {
    return vbrt::MatchAnyCase(project.value_or("")).Path;
}

void CheckOutputIsNoInput(const vbrt::FileLock& output, std::string_view written,
                          std::initializer_list<Input> inputs) {
    for (const auto& input : inputs) {
        // An empty path stands for an input that was not given, so it is passed over before the
        // lock is asked about it.
        if (!input.Path.empty() && output.IsFileOf(std::string(input.Path))) {
            throw UsageError(std::string(written) + ": is " + std::string(input.What) + " " +
                             std::string(input.Path) +
                             ", which the command reads; nothing written");
        }
    }
}

namespace {

// Reads the whole text as one number of the type, or nothing.
template <typename Number> std::optional<Number> NumberIn(const std::string& text) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, failed] = std::from_chars(text.data(), end, value);
    // The second test refuses a number with something after it: "8x" stops at the x. Empty text, a
    // leading space or plus sign, and a value too large for the type fail in from_chars itself, as
    // does "-1" for an unsigned type.
    if (failed != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

// A number in words as the range shows it: "8", "0.5".
std::string Shown(double number) {
    std::string text = std::to_string(number);
    // to_string writes six decimals, so 8 is "8.000000", cut to "8." here and to "8" below, while
    // 0.5 ends as "0.5". The point stops the cut, so 10 keeps its own zero.
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') {
        text.pop_back();
    }
    return text;
}

// Builds a validator as CLI11 expects it: an empty result accepts the text, any other is the error
// shown. The words serve as both the error and the option's description, so the lambda takes a
// copy of them.
template <typename Number>
CLI::Validator Taking(std::string words, std::function<bool(Number)> accepts) {
    return CLI::Validator(
        [words, accepts = std::move(accepts)](const std::string& text) {
            const auto number = NumberIn<Number>(text);
            return number && accepts(*number) ? std::string() : words;
        },
        words);
}

} // namespace

CLI::Validator WholeNumbers(std::uint64_t low, std::optional<std::uint64_t> high) {
    std::string words = "a whole number from " + std::to_string(low);
    words += high ? " to " + std::to_string(*high) : std::string(" up");
    // The bounds are captured by value because the validator is used after this call has returned.
    return Taking<std::uint64_t>(std::move(words), [low, high](std::uint64_t number) {
        return number >= low && (!high || number <= *high);
    });
}

CLI::Validator Numbers(double above, double upTo) {
    return Taking<double>("a number greater than " + Shown(above) + ", at most " + Shown(upTo),
                          [above, upTo](double number) {
                              // nan is no number: every comparison with it is false.
                              return number > above && number <= upTo;
                          });
}

void AddCommands(CLI::App& app, CommandContext& context) {
    AddModuleCommands(app, context);
    AddTemplateCommands(app, context);
    AddGenerateCommand(app, context);
    AddRegisterCommand(app, context);
    AddLintCommand(app, context);
    AddHelpCommand(app, context);
    AddCheckCommand(app, context);
}

void KeepUntilExit(std::shared_ptr<const void> finished) {
    // Never destroyed, so that the end of the process does not take it down either.
    static auto* const kept = new std::shared_ptr<const void>;
    *kept = std::move(finished);
}

CommandFailure ClassifyFailure(const std::exception_ptr& failure) {
    using Kind = CommandFailure::Kind;
    // Rethrowing is the way to get the exception's type back, so the pointer must not be null. The
    // handler for std::exception stands last, since it would otherwise take UsageError and
    // bad_alloc too.
    try {
        std::rethrow_exception(failure);
    } catch (const UsageError& e) {
        return {Kind::Usage, e.what()};
    } catch (const Refusal& e) {
        return {Kind::Refusal, e.what()};
    } catch (const vbrt::Error& e) {
        return {Kind::Reported, {}, e};
    } catch (const std::bad_alloc&) {
        return {Kind::Reported, {}, vbrt::Error(vbrt::err::OutOfMemory)};
    } catch (const std::exception&) {
        // The defaults of CommandFailure already say a reported internal error.
        return {};
    }
}

int ReportFailure(const vbrt::Error& error, Streams streams, std::string_view doing) {
    // What the command printed before it failed comes first when both streams share a terminal.
    streams.out.flush();
    ReportError(error.Number, error.Source);
    if (!doing.empty()) {
        streams.err << "while " << doing << '\n' << std::flush;
    }
    return ExitReported;
}

void CheckPinnedClock() {
    const char* pinned = std::getenv("ZELVO_NOW");
    if (pinned == nullptr || *pinned == '\0') {
        return;
    }
    // Reads the clock itself, so the check accepts exactly the values that later readings accept.
    if (!vbrt::SwallowAll([] { vbrt::Now(); })) {
        throw UsageError(std::string("ZELVO_NOW is not a date: ") + pinned +
                         " (expected YYYY-MM-DD, YYYY-MM-DDThh:mm or YYYY-MM-DDThh:mm:ss)");
    }
}

void AddKeepLayoutFlag(CLI::App& command, bool& keepLayout) {
    // CLI11 keeps a reference to the variable and sets it while parsing, so it must outlive the
    // parse.
    command.add_flag("--keep-layout", keepLayout,
                     "Write every part that did not change as the file has it, byte for byte; "
                     "new and changed lines take the file's own line end");
}

void CheckOutputName(const std::optional<std::string>& out) {
    if (out && out->empty()) {
        throw UsageError("-o: expected a file name, or \"-\" for standard output");
    }
}

} // namespace zelvo::cli

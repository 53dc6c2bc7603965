#include "cli/CheckCommand.h"

#include "cli/JsonReport.h"
#include "cli/ModuleCheck.h"
#include "vbrt/Error.h"
#include "vbrt/ErrorDescriptions.h"
#include "vbrt/FileErrors.h"
#include "vbrt/Path.h"
#include "vbrt/Text.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <memory>
#include <new>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace zelvo::cli {

namespace {

namespace fs = std::filesystem;
using Json = JsonReport::Json;

struct CheckOptions {
    std::vector<std::string> Paths;
    bool Json = false;
    std::size_t Jobs = 0; // 0: one per core
    bool KeepLayout = false;
};

enum class Verdict { Unchanged, Layout, Refused, Failed };

constexpr std::array<std::string_view, 4> VerdictNames = {"unchanged", "layout", "refused",
                                                          "failed"};

std::string_view NameOf(Verdict verdict) {
    return VerdictNames[static_cast<std::size_t>(verdict)];
}

// One line of the report.
struct FileCheck {
    std::string Path;
    Verdict Result = Verdict::Failed;
    std::size_t LinesChanged = 0;
    // Refused and failed: the error's number and source; number 0 for a file that is no whole
    // module, and no source when the language runtime failed.
    std::int32_t Number = 0;
    std::string Source{};
};

// What the paths hold: the files to check, and the folders that could not be listed.
struct Found {
    std::vector<std::string> Files;
    std::vector<FileCheck> Unlisted;
};

using FolderId = std::pair<dev_t, ino_t>;

FolderId IdOf(const struct stat& info) {
    return {info.st_dev, info.st_ino};
}

bool IsModuleFileName(std::string_view name) {
    const auto extension = vbrt::ExtensionOf(name);
    return vbrt::EqualsAnyCase(extension, ".frm") || vbrt::EqualsAnyCase(extension, ".cls") ||
           vbrt::EqualsAnyCase(extension, ".bas");
}

// In name order, so that the walk, and with it the path by which a folder that several links
// lead to is reported, never depends on the order the file system lists them in.
std::vector<std::string> SortedNames(const fs::path& folder, std::error_code& error) {
    std::vector<std::string> names;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The module files below a folder, depth first. Links are followed, each folder once: `seen`
// holds the folders walked so far, so a link back up the tree ends there.
void Walk(const fs::path& top, std::set<FolderId>& seen, Found& found) {
    std::vector<fs::path> pending{top};
    while (!pending.empty()) {
        const fs::path folder = std::move(pending.back());
        pending.pop_back();
        std::error_code error;
        const auto names = SortedNames(folder, error);
        if (error) {
            found.Unlisted.push_back(
                {folder.string(), Verdict::Failed, 0, vbrt::PlatformFileError(error.value()), {}});
            continue;
        }
        std::vector<fs::path> below;
        for (const auto& name : names) {
            fs::path entry = folder / name;
            struct stat info {};
            if (::stat(entry.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
                if (seen.insert(IdOf(info)).second) {
                    below.push_back(std::move(entry));
                }
            } else if (IsModuleFileName(name)) {
                // Whatever it is (a dangling link, a pipe), reading it tells.
                found.Files.push_back(entry.string());
            }
        }
        pending.insert(pending.end(), std::make_move_iterator(below.rbegin()),
                       std::make_move_iterator(below.rend()));
    }
}

// A file named is checked whatever its name; a folder is searched for .frm, .cls and .bas files,
// in any letter case. A path that does not exist is a usage error.
Found FindModules(const std::vector<std::string>& paths) {
    Found found;
    std::set<FolderId> seen;
    for (const auto& path : paths) {
        struct stat info {};
        if (::stat(path.c_str(), &info) != 0) {
            if (errno == ENOENT || errno == ENOTDIR) {
                throw UsageError(path + ": no such file or folder");
            }
            found.Files.push_back(path);
        } else if (!S_ISDIR(info.st_mode)) {
            found.Files.push_back(path);
        } else if (seen.insert(IdOf(info)).second) {
            Walk(path, seen, found);
        }
    }
    std::sort(found.Files.begin(), found.Files.end());
    found.Files.erase(std::unique(found.Files.begin(), found.Files.end()), found.Files.end());
    return found;
}

// Runs on any thread: nothing here or in the reader and writer it calls uses shared state. It
// is the edge of one file's check, so every failure ends here, as a failed file; nothing that
// can fail is done while handling one.
void Check(FileCheck& check, ModuleLayout layout) {
    try {
        const ModuleCheck result = CheckModule(check.Path, layout);
        switch (result.Result) {
        case ModuleCheck::Outcome::Unchanged:
            check.Result = Verdict::Unchanged;
            break;
        case ModuleCheck::Outcome::Layout:
            check.Result = Verdict::Layout;
            check.LinesChanged = result.LinesChanged;
            break;
        case ModuleCheck::Outcome::NotAModule:
            check.Result = Verdict::Refused;
            break;
        }
    } catch (vbrt::Error& error) {
        check.Result = error.Number == vbrt::err::NotAModule ? Verdict::Refused : Verdict::Failed;
        check.Number = error.Number;
        check.Source = std::move(error.Source);
    } catch (const std::bad_alloc&) {
        check.Number = vbrt::err::OutOfMemory;
    } catch (...) {
        check.Number = vbrt::err::InternalError;
    }
}

// Spreads the checks over `jobs` threads, this one among them: each takes the next file not yet
// taken, and every check has a place of its own, so the result never depends on the jobs. A
// thread the system will not start (a process limit, no memory for its stack) leaves the work
// to those started.
void CheckAll(std::vector<FileCheck>& checks, std::size_t jobs, ModuleLayout layout) {
    std::atomic<std::size_t> next{0};
    const auto work = [&checks, &next, layout] {
        for (std::size_t i = next++; i < checks.size(); i = next++) {
            Check(checks[i], layout);
        }
    };
    std::vector<std::jthread> helpers;
    helpers.reserve(jobs);
    try {
        while (helpers.size() + 1 < jobs) {
            helpers.emplace_back(work);
        }
    } catch (const std::system_error&) {
    }
    work();
}

// More threads than files have nothing to do, and more than a few per hardware thread only
// contend for it.
std::size_t JobsOf(const CheckOptions& options, std::size_t files) {
    const std::size_t threads = std::max(std::thread::hardware_concurrency(), 1U);
    const std::size_t wanted = options.Jobs != 0 ? std::min(options.Jobs, 4 * threads) : threads;
    return std::max<std::size_t>(std::min(wanted, files), 1);
}

// Why a file was refused or failed; empty for the others.
std::string MessageOf(const FileCheck& check) {
    switch (check.Result) {
    case Verdict::Refused:
        return check.Number == 0 ? "the file does not go on as a form, class or standard module"
                                 : "its first line announces no form (VERSION 4.00 or 5.00), "
                                   "class module (VERSION 1.0 CLASS) or standard module "
                                   "(Attribute VB_Name)";
    case Verdict::Failed:
        return std::string(vbrt::StandardDescription(check.Number)) + " (" +
               vbrt::Error(check.Number, check.Source).what() + ")";
    case Verdict::Unchanged:
    case Verdict::Layout:
        break;
    }
    return {};
}

void PrintLine(const FileCheck& check, std::ostream& out) {
    switch (check.Result) {
    case Verdict::Unchanged:
        out << "unchanged  " << check.Path << '\n';
        break;
    case Verdict::Layout:
        out << "layout " << check.LinesChanged << ' ' << check.Path << '\n';
        break;
    case Verdict::Refused:
        out << "refused  " << check.Path << ": " << MessageOf(check) << '\n';
        break;
    case Verdict::Failed:
        out << "failed   " << check.Path << ": " << MessageOf(check) << '\n';
        break;
    }
}

Json EntryOf(const FileCheck& check) {
    const std::string message = MessageOf(check);
    Json error = nullptr;
    if (check.Number != 0) {
        // The source an error is given without one.
        const vbrt::Error raised(check.Number, check.Source);
        error = {{"number", raised.Number}, {"source", raised.Source}};
    }
    return {{"path", check.Path},
            {"result", NameOf(check.Result)},
            {"linesChanged", check.LinesChanged},
            {"message", message.empty() ? Json(nullptr) : Json(message)},
            {"error", std::move(error)}};
}

int CheckModules(const CheckOptions& options, CommandContext& context, JsonReport& json) {
    Found found = FindModules(options.Paths);
    std::vector<FileCheck> checks;
    checks.reserve(found.Files.size() + found.Unlisted.size());
    for (auto& file : found.Files) {
        checks.push_back(FileCheck{.Path = std::move(file)});
    }
    context.doing = "checking the modules";
    CheckAll(checks, JobsOf(options, checks.size()), LayoutOf(options.KeepLayout));
    std::move(found.Unlisted.begin(), found.Unlisted.end(), std::back_inserter(checks));
    std::sort(checks.begin(), checks.end(),
              [](const FileCheck& a, const FileCheck& b) { return a.Path < b.Path; });

    context.doing = "writing standard output";
    auto& out = json.Lines(context.streams.out);
    std::array<std::size_t, VerdictNames.size()> counts{};
    for (const auto& check : checks) {
        PrintLine(check, out);
        json.Append("files", EntryOf(check));
        ++counts[static_cast<std::size_t>(check.Result)];
    }
    Json summary = {{"files", checks.size()}};
    out << checks.size() << (checks.size() == 1 ? " file:" : " files:");
    for (std::size_t verdict = 0; verdict < counts.size(); ++verdict) {
        summary[std::string(VerdictNames[verdict])] = counts[verdict];
        out << (verdict == 0 ? " " : ", ") << counts[verdict] << ' ' << VerdictNames[verdict];
    }
    out << '\n' << std::flush;
    json.Set("summary", std::move(summary));
    return counts[static_cast<std::size_t>(Verdict::Failed)] == 0 ? ExitOk : ExitReported;
}

} // namespace

void AddCheckCommand(CLI::App& app, CommandContext& context) {
    auto options = std::make_shared<CheckOptions>();
    auto* command = app.add_subcommand(
        "check", "Read every form and class module under the paths, write each back in memory "
                 "and report what the writer would change; writes no file.");
    command
        ->add_option("PATH", options->Paths,
                     "Module files, and folders searched for .frm, .cls and .bas files below them")
        ->required();
    command->add_flag("--json", options->Json, "Print one JSON object");
    command
        ->add_option("--jobs", options->Jobs,
                     "How many files are checked at once (default: one per core)")
        ->check(WholeNumbers(1))
        ->type_name("N");
    command->add_flag("--keep-layout", options->KeepLayout,
                      "Check the write that keeps every unchanged part as the file has it: "
                      "\"unchanged\" for each file it gives back byte for byte");
    command->callback([options, &context] {
        JsonReport report("check", options->Json, {{"files", Json::array()}, {"summary", nullptr}});
        context.exitCode =
            report.Run(context, [&] { return CheckModules(*options, context, report); });
    });
}

} // namespace zelvo::cli

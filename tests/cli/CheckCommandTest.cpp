// "check" over folders of mixed files built in a temporary folder: in process, and through the
// built program with several jobs.
#include "cli/ProgramSupport.h"

#include <algorithm>
#include <filesystem>
#include <grp.h>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

using testing_support::DataPath;
using testing_support::ProgramRun;
using testing_support::ReadBytes;
using testing_support::RunInProcess;
using testing_support::RunProgram;
using testing_support::TempDir;
using testing_support::WriteBytes;

namespace fs = std::filesystem;

namespace {

const std::string LaterVersion = "VERSION 6.00\r\nBegin VB.Form frmLater\r\nEnd\r\n";
const std::string NotAModule = "its first line announces no form (VERSION 4.00 or 5.00), class "
                               "module (VERSION 1.0 CLASS) or standard module (Attribute VB_Name)";

// Writes the fixture's bytes into a new file, creating the folders above it first, so a test can
// place a file at a depth such as sub/deeper in one call.
void Copy(const std::string& fixture, const std::string& to) {
    fs::create_directories(fs::path(to).parent_path());
    WriteBytes(to, ReadBytes(DataPath(fixture)));
}

// Every entry below a folder with its bytes and modification time, links not followed: what a
// run that writes nothing leaves as it was.
std::map<std::string, std::pair<std::string, fs::file_time_type>> Snapshot(const fs::path& root) {
    std::map<std::string, std::pair<std::string, fs::file_time_type>> entries;
    // Without the skip option the iterator would throw at a folder it may not open. It does not
    // enter linked folders by default, so a link back up the tree cannot send it round in circles.
    for (const auto& entry :
         fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied)) {
        std::error_code ignored;
        // symlink_status looks at the entry itself. Only plain files are read: opening a named
        // pipe to read would wait for a writer that never comes, and a dangling link has no bytes.
        // Both are entered with empty text.
        const bool regular = fs::is_regular_file(entry.symlink_status());
        // last_write_time follows links, so a dangling one is an error. The overload with an error
        // code then answers a fixed minimum time instead of throwing, which compares equal in both
        // snapshots.
        entries[entry.path().string()] = {regular ? ReadBytes(entry.path().string()) : "",
                                          fs::last_write_time(entry.path(), ignored)};
    }
    return entries;
}

// Ends every line, the last one too, as the command's output does.
std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) {
        text += line + "\n";
    }
    return text;
}

TEST(CheckCommandTest, ReportsEachModuleOfAMixedTreeAndWritesNothing) {
    const TempDir dir;
    const std::string root = dir.path().string();
    Copy("Account.cls", root + "/Account.cls");
    Copy("Account.cls", root + "/Account.bak");
    Copy("Contacts.expected.frm", root + "/Contacts.expected.frm");
    Copy("Account.expected.cls", root + "/sub/deeper/Inner.CLS");
    Copy("standard/modLedger.bas", root + "/modLedger.bas");
    Copy("standard/modLedger.expected.bas", root + "/sub/Ledger.BAS");
    WriteBytes(root + "/Later.frm", LaterVersion);
    WriteBytes(root + "/notes.FRM", "Things to do before the release.\n");
    WriteBytes(root + "/Empty.cls", "");
    WriteBytes(root + "/readme.txt", "not a module, and not named as one\n");
    ASSERT_EQ(::mkfifo((root + "/pipe.frm").c_str(), 0600), 0);
    fs::create_symlink(root + "/nowhere.frm", root + "/gone.frm");
    // A link back up the tree: its folder has been walked already.
    fs::create_directory_symlink(root, root + "/sub/up");
    // The owner's permissions do not hold for root.
    const bool asRoot = ::geteuid() == 0;
    if (!asRoot) {
        WriteBytes(root + "/locked.frm", ReadBytes(DataPath("Account.cls")));
        fs::permissions(root + "/locked.frm", fs::perms::none);
        Copy("Account.cls", root + "/closed/Hidden.cls");
        fs::permissions(root + "/closed", fs::perms::none);
    }
    const auto before = Snapshot(dir.path());

    // A file named is checked whatever its name, and once however often it is named.
    const auto run =
        RunInProcess({"check", root, root + "/Account.bak", root + "/Account.cls", "--jobs", "4"});

    std::vector<std::string> expected = {
        "layout 5 " + root + "/Account.bak",
        "layout 5 " + root + "/Account.cls",
        "unchanged  " + root + "/Contacts.expected.frm",
        "refused  " + root +
            "/Empty.cls: the file does not go on as a form, class or standard module",
        "refused  " + root + "/Later.frm: " + NotAModule,
    };
    if (!asRoot) {
        expected.push_back("failed   " + root + "/closed: Permission denied (error 70 in Zlv32)");
    }
    expected.push_back("failed   " + root + "/gone.frm: File not found (error 53 in Zlv32)");
    if (!asRoot) {
        expected.push_back("failed   " + root +
                           "/locked.frm: Permission denied (error 70 in Zlv32)");
    }
    expected.insert(
        expected.end(),
        {"layout 4 " + root + "/modLedger.bas", "refused  " + root + "/notes.FRM: " + NotAModule,
         "failed   " + root + "/pipe.frm: Path/File access error (error 75 in Zlv32)",
         "unchanged  " + root + "/sub/Ledger.BAS", "unchanged  " + root + "/sub/deeper/Inner.CLS",
         asRoot ? "11 files: 3 unchanged, 3 layout, 3 refused, 2 failed"
                : "13 files: 3 unchanged, 3 layout, 3 refused, 4 failed"});
    EXPECT_EQ(run.out, Lines(expected));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(Snapshot(dir.path()), before);
    if (!asRoot) {
        fs::permissions(root + "/closed", fs::perms::owner_all);
    }
}

TEST(CheckCommandTest, PrintsOneJsonObject) {
    const TempDir dir;
    Copy("Account.cls", dir.File("Account.cls"));
    Copy("Account.expected.cls", dir.File("Expected.cls"));
    WriteBytes(dir.File("Later.frm"), LaterVersion);
    // Empty, and reached twice: in the walk of dir and by its own name with a slash. It adds no
    // entry, so three files remain.
    fs::create_directory(dir.File("folder.frm"));
    // A folder is searched whatever its name, and a refused file is no failure.
    const auto run =
        RunInProcess({"check", dir.path().string(), dir.File("folder.frm/"), "--json"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const auto report = nlohmann::json::parse(run.out);

    EXPECT_EQ(report["command"], "check");
    EXPECT_EQ(report["error"], nullptr);
    const auto& files = report["files"];
    ASSERT_EQ(files.size(), 3u) << run.out;
    // Comparing whole objects also catches a key too many or too few: "message" and "error" have
    // to be there as null, not left out. A braced list made of pairs that begin with a string
    // becomes a JSON object.
    EXPECT_EQ(files[0], nlohmann::json({{"path", dir.File("Account.cls")},
                                        {"result", "layout"},
                                        {"linesChanged", 5},
                                        {"message", nullptr},
                                        {"error", nullptr}}));
    EXPECT_EQ(files[1]["path"], dir.File("Expected.cls"));
    EXPECT_EQ(files[1]["result"], "unchanged");
    EXPECT_EQ(files[1]["linesChanged"], 0);
    // A refused file carries both the readable message and the error's number and source, although
    // it does not count as failed in the summary.
    EXPECT_EQ(files[2], nlohmann::json({{"path", dir.File("Later.frm")},
                                        {"result", "refused"},
                                        {"linesChanged", 0},
                                        {"message", NotAModule},
                                        {"error",
                                         {{"number", zelvo::vbrt::err::NotAModule},
                                          {"source", "Zelvo.clsModule.Read"}}}}));
    EXPECT_EQ(report["summary"],
              nlohmann::json(
                  {{"files", 3}, {"unchanged", 1}, {"layout", 1}, {"refused", 1}, {"failed", 0}}));
}

// Many files over a few folders, so that the jobs really share them out.
TEST(CheckCommandTest, GivesTheSameReportWhateverTheJobs) {
    const TempDir dir;
    const char* const fixtures[] = {"Account.cls", "Account.expected.cls", "Contacts.frm",
                                    "Contacts.expected.frm", "template/frmMain.frm"};
    for (int folder = 0; folder < 4; ++folder) {
        for (int copy = 0; copy < 5; ++copy) {
            for (const char* fixture : fixtures) {
                const auto name = fs::path(fixture).filename().string();
                // The copy's number goes in front of the name, as in f0/3Account.cls, so that five
                // copies of a fixture fit in one folder and keep the extension the walk looks for.
                Copy(fixture,
                     dir.File("f" + std::to_string(folder) + "/" + std::to_string(copy) + name));
            }
        }
        WriteBytes(dir.File("f" + std::to_string(folder) + "/Later.frm"), LaterVersion);
    }
    const std::string root = dir.path().string();
    for (const bool json : {false, true}) {
        SCOPED_TRACE(json ? "json" : "text");
        std::vector<std::string> args = {"check", root};
        if (json) {
            args.push_back("--json");
        }
        // Works on a copy, so args itself never gets "--jobs" and can serve below as the run with
        // the default number of jobs.
        const auto withJobs = [&args](const char* jobs) {
            auto more = args;
            more.insert(more.end(), {"--jobs", jobs});
            return more;
        };
        // One job is the measure for all other runs. Their output is compared as a whole, so the
        // order of the files must not depend on which job finishes first.
        const ProgramRun one = RunInProcess(withJobs("1"));
        EXPECT_EQ(one.exitCode, 0) << one.err;
        // Each folder has 5 fixtures times 5 copies plus Later.frm, 26 files, and four folders
        // make 104. The line break before the number in the text pattern keeps a longer number
        // that ends in 104 from matching.
        EXPECT_NE(one.out.find(json ? "\"summary\":{\"files\":104," : "\n104 files: "),
                  std::string::npos)
            << one.out;
        for (const ProgramRun& other : {RunInProcess(withJobs("8")), RunInProcess(args),
                                        RunProgram(ZELVO32_PROGRAM, withJobs("8"))}) {
            EXPECT_EQ(other.exitCode, one.exitCode);
            EXPECT_EQ(other.out, one.out);
            EXPECT_EQ(other.err, one.err);
        }
    }
}

// Runs the command line in a child process as a user of its own, who may have `threads` threads
// at most; standard output and error are kept in files of `dir`. Empty when the child could not
// take that user (a run without root).
std::optional<ProgramRun> RunWithThreadLimit(const std::vector<std::string>& args, rlim_t threads,
                                             const TempDir& dir) {
    if (::geteuid() != 0) {
        return std::nullopt;
    }
    // No other process has this user, so the limit counts the child's threads alone.
    const uid_t user = 2000000000 + static_cast<uid_t>(::getpid() % 100000);
    const pid_t child = ::fork();
    if (child == 0) {
        const rlimit bound{threads, threads};
        if (::setgroups(0, nullptr) != 0 || ::setgid(user) != 0 || ::setuid(user) != 0 ||
            ::setrlimit(RLIMIT_NPROC, &bound) != 0) {
            ::_exit(99);
        }
        try {
            const auto run = RunInProcess(args);
            WriteBytes(dir.File("out"), run.out);
            WriteBytes(dir.File("err"), run.err);
            ::_exit(run.exitCode);
        } catch (...) {
            ::_exit(98);
        }
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return ProgramRun{};
    }
    ProgramRun run;
    run.exitCode = WEXITSTATUS(status);
    if (run.exitCode != 99 && run.exitCode != 98) {
        run.out = ReadBytes(dir.File("out"));
        run.err = ReadBytes(dir.File("err"));
    }
    return run;
}

// However many jobs are asked for, a check runs on the threads the system gives it: under a
// limit of three threads, each job count checks every file as one job does.
TEST(CheckCommandTest, JobsThatCannotStartLeaveTheWorkToThoseThatDid) {
    const TempDir dir;
    const auto modules = dir.File("modules");
    for (int copy = 0; copy < 12; ++copy) {
        Copy("Account.cls", modules + "/" + std::to_string(copy) + "Account.cls");
    }
    // The user of the run reads the modules and writes its output beside them.
    fs::permissions(dir.path(), fs::perms::all);
    fs::permissions(modules, fs::perms::all);
    const ProgramRun one = RunInProcess({"check", modules, "--jobs", "1"});
    ASSERT_EQ(one.exitCode, 0) << one.err;
    const struct {
        const char* name;
        std::vector<std::string> jobs;
    } cases[] = {
        {"one per core", {}},
        {"more than the files", {"--jobs", "50000"}},
        {"a few", {"--jobs", "4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = {"check", modules};
        args.insert(args.end(), c.jobs.begin(), c.jobs.end());
        const auto run = RunWithThreadLimit(args, 3, dir);
        if (!run) {
            GTEST_SKIP() << "a user of its own needs root, and the limit counts all of a user's "
                            "threads";
        }
        EXPECT_EQ(run->exitCode, 0) << run->err;
        EXPECT_EQ(run->out, one.out);
        EXPECT_EQ(run->err, "");
    }
}

// A class whose declarations hold `lines` blank lines ended with a CR alone, which the writer
// ends with CRLF.
std::string WithLoneCrLines(std::size_t lines) {
    auto bytes = ReadBytes(DataPath("template/Dest.cls"));
    const std::string declarations = "Option Explicit\r\n";
    bytes.insert(bytes.find(declarations) + declarations.size(), std::string(lines, '\r'));
    return bytes;
}

// Every lone CR line of a large module changes: each counts, and no more lines than the module
// is written with.
TEST(CheckCommandTest, CountsTheChangesOfALargeModuleWhoseEveryLineChanges) {
    TempDir dir;
    const std::size_t lines = std::size_t{4} << 20;
    const auto path = dir.File("Lines.cls");
    WriteBytes(path, WithLoneCrLines(lines));
    const auto written = dir.File("Written.cls");
    ASSERT_EQ(RunProgram(ZELVO32_PROGRAM, {"roundtrip", path, "-o", written}).exitCode, 0);
    // The writer ends every line with a CR, some with an LF after it.
    const auto writtenLines =
        static_cast<std::size_t>(std::ranges::count(ReadBytes(written), '\r'));

    const auto run = RunProgram(ZELVO32_PROGRAM, {"check", path});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string layout = "layout ";
    ASSERT_EQ(run.out.substr(0, layout.size()), layout) << run.out;
    const auto changed = std::stoull(run.out.substr(layout.size()));
    EXPECT_GE(changed, lines);
    EXPECT_LE(changed, writtenLines);
}

TEST(CheckCommandTest, UsageErrorsExitWithTwo) {
    const TempDir dir;
    // A good folder before the bad argument does not help: nothing is reported for it, since
    // standard output must stay empty. A missing path named by the user is a usage error with exit
    // code 2, unlike gone.frm in the mixed tree, which the walk found itself and which counts as a
    // failed file with exit code 1.
    const std::vector<std::vector<std::string>> usages = {
        {"check"},
        {"check", dir.File("missing")},
        {"check", dir.path().string(), dir.File("missing.frm")},
        {"check", dir.path().string(), "--jobs", "0"},
        {"check", dir.path().string(), "--jobs", "many"},
        {"check", dir.path().string(), "--json", "--no-such-flag"},
    };
    for (const auto& args : usages) {
        // The last argument differs from row to row, so it is enough to name the case.
        SCOPED_TRACE(args.back());
        const auto run = RunInProcess(args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err, "");
    }
}

} // namespace

// "register": in process over a settings folder of the test's own, and through the built
// 16-bit program with its own names.
#include "cli/ProgramSupport.h"
#include "vbrt/ProfileStrings.h"
#include "vbrt/SaveHooks.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using testing_support::BackgroundProgram;
using testing_support::ReadBytes;
using testing_support::RunInProcess;
using testing_support::RunProgram;
using testing_support::ScopedEnv;
using testing_support::TempDir;
using testing_support::WriteBytes;

TEST(RegisterCommandTest, SaysWhetherItWroteTheKey) {
    const struct {
        const char* name;
        std::optional<std::string> before; // none: no settings file
        std::string out;                   // before "<settings file> [Add-Ins32]"
        std::string value;                 // after it: the value found, if any
        std::string after;
    } cases[] = {
        {"missing file", std::nullopt, "Registered Zlv32.clsAppMgr in ", "",
         "[Add-Ins32]\r\nZlv32.clsAppMgr=0\r\n"},
        {"NotFound", "[Add-Ins32]\r\nZlv32.clsAppMgr=NotFound\r\n",
         "Registered Zlv32.clsAppMgr in ", "", "[Add-Ins32]\r\nZlv32.clsAppMgr=0\r\n"},
        {"connected", "[add-ins32]\r\nzlv32.clsappmgr=1\r\n", "Zlv32.clsAppMgr is already in ",
         " (value: 1)", "[add-ins32]\r\nzlv32.clsappmgr=1\r\n"},
        {"empty value", "[Add-Ins32]\r\nZlv32.clsAppMgr=\r\n", "Zlv32.clsAppMgr is already in ",
         " (value: )", "[Add-Ins32]\r\nZlv32.clsAppMgr=\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir dir;
        const std::string file = dir.File("VB.INI");
        if (c.before) {
            WriteBytes(file, *c.before);
        }
        const auto run = RunInProcess({"register"}, {"ZELVO_WINDIR=" + dir.path().string()});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, c.out + file + " [Add-Ins32]" + c.value + "\n");
        EXPECT_EQ(ReadBytes(file), c.after);
    }
}

TEST(RegisterCommandTest, ASettingsFileThatCannotBeWrittenExitsOne) {
    const TempDir dir;
    // The settings folder's place is taken by a file: no folder can be made there.
    WriteBytes(dir.File("windows"), "");
    const auto run = RunInProcess({"register"}, {"ZELVO_WINDIR=" + dir.File("windows")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "Zlv32.clsAppMgr could not be written to " + dir.File("windows/VB.INI") +
                           " [Add-Ins32]\n");
    EXPECT_EQ(ReadBytes(dir.File("windows")), "");
}

// A settings file that is a pipe stops no start: the program goes on unregistered, and
// "register" says the key could not be written.
TEST(RegisterCommandTest, APipeForTheSettingsFileStopsNoStart) {
    const TempDir dir;
    ASSERT_EQ(::mkfifo(dir.File("VB.INI").c_str(), 0600), 0);
    const ScopedEnv scoped({"ZELVO_WINDIR=" + dir.path().string()});
    auto run = RunProgram(ZELVO32_PROGRAM, {"--version"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    run = RunProgram(ZELVO32_PROGRAM, {"register"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err,
              "Zlv32.clsAppMgr could not be written to " + dir.File("VB.INI") + " [Add-Ins32]\n");
}

// The program registers itself as it starts; "register" tells that this start did it, and the
// next start finds the key.
TEST(RegisterCommandTest, TheBuiltProgramsRegisterWithTheirOwnNames) {
    const TempDir dir;
    const std::string windir = dir.File("windows");
    const ScopedEnv scoped({"ZELVO_WINDIR=" + windir});
    const std::string file = windir + "/VB.INI";

    auto run = RunProgram(ZELVO16_PROGRAM, {"register"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "Registered Zlv16.clsAppMgr in " + file + " [Add-Ins16]\n");
    EXPECT_EQ(ReadBytes(file), "[Add-Ins16]\r\nZlv16.clsAppMgr=0\r\n");

    run = RunProgram(ZELVO16_PROGRAM, {"register"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "Zlv16.clsAppMgr is already in " + file + " [Add-Ins16] (value: 0)\n");

    // Any command's start registers the program; the other bitness has a section of its own.
    run = RunProgram(ZELVO32_PROGRAM, {"--version"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadBytes(file),
              "[Add-Ins16]\r\nZlv16.clsAppMgr=0\r\n[Add-Ins32]\r\nZlv32.clsAppMgr=0\r\n");
}

// Starts of both programs at once, each entering its own key, under a lock on the settings file:
// none loses another's key, nor the sections already there, nor turns one back into "0".
TEST(RegisterCommandTest, StartsAtOnceKeepEveryKey) {
    const std::string other = "[Options]\r\nFontSize=10\r\n";
    for (int trial = 0; trial < 5; ++trial) {
        SCOPED_TRACE(trial);
        const TempDir dir;
        const ScopedEnv scoped({"ZELVO_WINDIR=" + dir.path().string()});
        const std::string file = dir.File("VB.INI");
        WriteBytes(file, other);
        std::vector<testing_support::ProgramCall> calls;
        for (int i = 0; i < 10; ++i) {
            calls.push_back({ZELVO32_PROGRAM, {"--version"}});
            calls.push_back({ZELVO16_PROGRAM, {"--version"}});
        }
        for (const auto& run : testing_support::RunAtOnce(calls)) {
            EXPECT_EQ(run.exitCode, 0) << run.err;
        }
        const std::string after = ReadBytes(file);
        EXPECT_TRUE(after == other + "[Add-Ins32]\r\nZlv32.clsAppMgr=0\r\n[Add-Ins16]\r\n"
                                     "Zlv16.clsAppMgr=0\r\n" ||
                    after == other + "[Add-Ins16]\r\nZlv16.clsAppMgr=0\r\n[Add-Ins32]\r\n"
                                     "Zlv32.clsAppMgr=0\r\n")
            << after;
    }
}

// A start of the other program while a write of the settings file is between its read and its
// replacement waits for that write, then adds its key to what it wrote.
TEST(RegisterCommandTest, AStartDuringAWriteWaitsAndKeepsItsKey) {
    const TempDir dir;
    const ScopedEnv scoped({"ZELVO_WINDIR=" + dir.path().string()});
    const std::string file = dir.File("VB.INI");
    WriteBytes(file, "[Options]\r\nFontSize=10\r\n");
    static std::optional<BackgroundProgram> other;
    static bool waited = false;
    zelvo::vbrt::SaveHooksForTests().BeforeRename = [](const std::string&) {
        other.emplace(ZELVO16_PROGRAM, std::vector<std::string>{"--version"});
        waited = other->WaitsForALock();
    };
    zelvo::vbrt::WritePrivateProfileString("Add-Ins32", "Other.clsAppMgr", "1", "VB.INI");
    zelvo::vbrt::SaveHooksForTests() = {};
    ASSERT_TRUE(other);
    EXPECT_EQ(other->Wait(), 0);
    other.reset();
    EXPECT_TRUE(waited) << "the start did not wait for the write";
    EXPECT_EQ(ReadBytes(file), "[Options]\r\nFontSize=10\r\n[Add-Ins32]\r\nOther.clsAppMgr=1\r\n"
                               "[Add-Ins16]\r\nZlv16.clsAppMgr=0\r\n");
}

} // namespace

// Main over a real settings file in a temporary settings folder.
#include "addin/modMain.h"
#include "TestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::VariablesScope;
using testing_support::WriteBytes;

// The settings folder of one test: ZELVO_WINDIR names it while the test runs.
class ModMainTest : public ::testing::Test {
protected:
    // The path is fixed, but nothing here creates the folder or the file, so each test decides
    // what stands there before it calls Main.
    std::string SettingsFile() const { return dir_.File("windows/VB.INI"); }

    // Must stay declared before settingsFolder_, whose initializer calls dir_.File. Members are
    // destroyed in reverse order, so the variable's scope also ends before the folder object does.
    TempDir dir_;
    VariablesScope settingsFolder_{"ZELVO_WINDIR", dir_.File("windows")};
};

TEST_F(ModMainTest, EntersTheKeyOnceAndLeavesAnyValueButNotFoundAlone) {
    const std::string other = "; the environment's own\r\n[Options]\r\nFontSize=10\r\n\r\n";
    const struct {
        const char* name;
        std::optional<std::string> before; // none: no settings folder nor file
        std::string after;
        std::string found;
        // Tells whether the first run changes the file. Found is the value read before that write,
        // so a row can expect "NotFound" while its file ends up with 0.
        bool written;
    } cases[] = {
        {"missing file", std::nullopt, "[Add-Ins32]\r\nZlv32.clsAppMgr=0\r\n", "NotFound", true},
        {"missing section", other, other + "[Add-Ins32]\r\nZlv32.clsAppMgr=0\r\n", "NotFound",
         true},
        {"missing key", other + "[Add-Ins32]\r\nOther.clsAppMgr=1\r\n\r\n[Next]\r\n",
         other + "[Add-Ins32]\r\nOther.clsAppMgr=1\r\nZlv32.clsAppMgr=0\r\n\r\n[Next]\r\n",
         "NotFound", true},
        {"value 1", other + "[Add-Ins32]\r\nZlv32.clsAppMgr=1\r\n",
         other + "[Add-Ins32]\r\nZlv32.clsAppMgr=1\r\n", "1", false},
        {"value 0", "[Add-Ins32]\r\nZlv32.clsAppMgr=0\r\n", "[Add-Ins32]\r\nZlv32.clsAppMgr=0\r\n",
         "0", false},
        {"empty value", "[Add-Ins32]\r\nZlv32.clsAppMgr=\r\n",
         "[Add-Ins32]\r\nZlv32.clsAppMgr=\r\n", "", false},
        {"value in another case than NotFound", "[Add-Ins32]\r\nZlv32.clsAppMgr=notfound\r\n",
         "[Add-Ins32]\r\nZlv32.clsAppMgr=notfound\r\n", "notfound", false},
        {"NotFound is missing", "[Add-Ins32]\r\nZlv32.clsAppMgr=NotFound\r\nB=2\r\n",
         "[Add-Ins32]\r\nZlv32.clsAppMgr=0\r\nB=2\r\n", "NotFound", true},
        {"section and key in another case, LF line ends kept",
         "[ADD-INS32]\nzlv32.clsappmgr=NotFound\n", "[ADD-INS32]\nzlv32.clsappmgr=0\n", "NotFound",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous row left, so that a row without a before value really starts
        // with neither folder nor file. On the first pass there is nothing to remove, which is no
        // error.
        std::filesystem::remove_all(dir_.File("windows"));
        if (c.before) {
            std::filesystem::create_directory(dir_.File("windows"));
            WriteBytes(SettingsFile(), *c.before);
        }
        const zelvo::MainResult result = zelvo::Main();
        EXPECT_EQ(result.Found, c.found);
        EXPECT_EQ(result.Written, c.written);
        // Whole files are compared byte for byte, so line ends, blank lines and neighbouring
        // sections count too. In the missing key row the new line must land after
        // Other.clsAppMgr=1 and before the blank line that precedes [Next].
        EXPECT_EQ(ReadBytes(SettingsFile()), c.after);

        // After the first run the key is there and Main does nothing.
        const zelvo::MainResult again = zelvo::Main();
        EXPECT_FALSE(again.Written);
        // A row that was written now reads back the 0 just entered; any other row reads its old
        // value again, such as "1" twice for the value 1 row.
        EXPECT_EQ(again.Found, c.written ? "0" : c.found);
        EXPECT_EQ(ReadBytes(SettingsFile()), c.after);
    }
}

TEST_F(ModMainTest, ASettingsFileThatCannotBeWrittenIsIgnored) {
    // The settings folder's place is taken by a file: no folder can be made there.
    WriteBytes(dir_.File("windows"), "[Options]\r\n");
    const zelvo::MainResult result = zelvo::Main();
    EXPECT_FALSE(result.Written);
    EXPECT_EQ(result.Found, "NotFound");
    EXPECT_EQ(ReadBytes(dir_.File("windows")), "[Options]\r\n");
}

TEST_F(ModMainTest, ASettingsFileThatMayNotBeWrittenIsIgnored) {
    // Permission bits don't stop the superuser, so Main could write and the expectations below
    // would fail.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "the superuser writes into any folder";
    }
    std::filesystem::create_directory(dir_.File("windows"));
    WriteBytes(SettingsFile(), "[Options]\r\n");
    ::chmod(dir_.File("windows").c_str(), 0500);
    ::chmod(SettingsFile().c_str(), 0400);
    // With mode 0500 the folder can be entered but takes no new entries, and with 0400 the file
    // can only be read. The folder gets its write permission back right after the call, because
    // deleting the file at clean-up needs it.
    const zelvo::MainResult result = zelvo::Main();
    ::chmod(dir_.File("windows").c_str(), 0700);
    EXPECT_FALSE(result.Written);
    EXPECT_EQ(result.Found, "NotFound");
    EXPECT_EQ(ReadBytes(SettingsFile()), "[Options]\r\n");
}

} // namespace

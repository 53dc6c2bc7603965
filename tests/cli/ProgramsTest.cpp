// The built programs end to end: each carries its own bitness's name, and the commands start
// without the desktop toolkit.
#include "cli/ProgramSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using testing_support::DataPath;
using testing_support::RunProgram;
using testing_support::TempDir;

TEST(ProgramsTest, EachProgramNamesItselfInItsVersionAndHelp) {
    const struct {
        const char* program;
        std::string name;
    } cases[] = {{ZELVO32_PROGRAM, "Zelvo32"}, {ZELVO16_PROGRAM, "Zelvo16"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        const auto version = RunProgram(c.program, {"--version"});
        EXPECT_EQ(version.exitCode, 0) << version.err;
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means the output begins with the name. The blank after it keeps a longer name from
        // passing.
        EXPECT_EQ(version.out.rfind(c.name + " ", 0), 0u) << version.out;

        const auto help = RunProgram(c.program, {"--help"});
        EXPECT_EQ(help.exitCode, 0) << help.err;
        // The name must follow "Usage: " directly, here anywhere in the help.
        EXPECT_NE(help.out.find("Usage: " + c.name), std::string::npos) << help.out;
    }
}

// The dynamic loader names every library it loads on standard error (LD_DEBUG=libs): a command
// loads none of Qt's.
TEST(ProgramsTest, CommandsLoadNoLibraryOfTheDesktopToolkit) {
    TempDir dir;
    const std::vector<std::string> commands[] = {
        {"--version"},
        {"--help"},
        {"roundtrip", DataPath("Contacts.frm"), "-o", dir.File("Contacts.frm")},
        {"preview", "--help"},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(testing::PrintToString(command));
        std::vector<std::string> line{"LD_DEBUG=libs", ZELVO32_PROGRAM};
        line.insert(line.end(), command.begin(), command.end());
        const auto run = RunProgram("env", line);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // The loader did report: the C library is always loaded.
        EXPECT_NE(run.err.find("libc.so"), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("libQt"), std::string::npos) << run.err;
    }
}

} // namespace

// The built programs end to end: each carries its own bitness's name.
#include "cli/ProgramSupport.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using testing_support::RunProgram;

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

} // namespace

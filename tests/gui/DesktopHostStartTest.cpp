// How the programs start without a command: on the desktop host, or, with no display to open it
// on, with a pointer to the commands, which work without one.
#include "gui/DesktopHost.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "TestSupport.h"

namespace {

using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::VariablesScope;

struct ProgramRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// Runs the built program with none of the variables that name a display, in a settings folder of
// its own.
ProgramRun RunWithoutDisplay(const std::string& program, const std::vector<std::string>& args,
                             const TempDir& dir) {
    std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ZELVO_WINDIR=" +
                          Quoted(dir.File("windows")) + " " + Quoted(program);
    for (const auto& arg : args) {
        command += " " + Quoted(arg);
    }
    command += " >" + Quoted(dir.File("out")) + " 2>" + Quoted(dir.File("err")) + " </dev/null";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadBytes(dir.File("out")),
            ReadBytes(dir.File("err"))};
}

TEST(DesktopHostStartTest, WithoutADisplayTheHostSaysSoAndPointsToTheCommands) {
    const struct {
        const char* program;
        const char* name;
        std::vector<std::string> args;
    } cases[] = {
        {ZELVO32_PROGRAM, "Zelvo32", {}},
        {ZELVO32_PROGRAM, "Zelvo32", {"Sample.vbp"}},
        {ZELVO32_PROGRAM, "Zelvo32", {"some/folder/PROJECT.VBP"}},
        {ZELVO16_PROGRAM, "Zelvo16", {"Sample.Vbp"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + (c.args.empty() ? "" : c.args[0]));
        TempDir dir;
        const ProgramRun run = RunWithoutDisplay(c.program, c.args, dir);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, std::string(c.name) +
                               ": no display to open the desktop host on; the commands work "
                               "without one: " +
                               c.name + " --help\n");
        // Main ran first, as at every start.
        EXPECT_NE(ReadBytes(dir.File("windows/VB.INI")).find("clsAppMgr=0"), std::string::npos);
    }
}

TEST(DesktopHostStartTest, AnyOtherCommandLineGoesToTheCommands) {
    const struct {
        std::vector<std::string> args;
        int exitCode;
    } cases[] = {
        {{"--help"}, 0},
        // An option, even one ending in .vbp, and two projects are no way to open the host.
        {{"--project.vbp"}, 2},
        {{"One.vbp", "Two.vbp"}, 2},
        {{"Sample.frm"}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0]);
        TempDir dir;
        const ProgramRun run = RunWithoutDisplay(ZELVO32_PROGRAM, c.args, dir);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        EXPECT_EQ(run.err.find("desktop host"), std::string::npos) << run.err;
    }
}

TEST(DesktopHostStartTest, WindowsCanOpenWithADisplayOrAChosenPlatform) {
    const char* const variables[] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
    const VariablesScope none(
        {{variables[0], std::nullopt}, {variables[1], std::nullopt}, {variables[2], std::nullopt}});
    EXPECT_FALSE(zelvo::gui::CanOpenWindows());
    for (const char* variable : variables) {
        SCOPED_TRACE(variable);
        {
            const VariablesScope empty(variable, "");
            EXPECT_FALSE(zelvo::gui::CanOpenWindows());
        }
        const VariablesScope named(variable, variable == variables[0] ? ":0" : "wayland-0");
        EXPECT_TRUE(zelvo::gui::CanOpenWindows());
    }
}

} // namespace

// The Debian package of this build (`make package`), unpacked into a temporary root: the
// programs run from there and find their add-in folder in it.
#include "cli/ProgramSupport.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using testing_support::OnPath;
using testing_support::ProgramRun;
using testing_support::RunProgram;
using testing_support::TempDir;
using testing_support::VariablesScope;

namespace fs = std::filesystem;

namespace {

// The one package file that cpack made in a folder.
fs::path PackageIn(const fs::path& folder) {
    std::vector<fs::path> packages;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == ".deb") {
            packages.push_back(entry.path());
        }
    }
    // An EXPECT, since ASSERT_EQ cannot be used in a function that returns a value. With no
    // package the empty path goes back and ends the caller's test; with two the failure is
    // recorded and the first one listed is used.
    EXPECT_EQ(packages.size(), 1u);
    return packages.empty() ? fs::path() : packages.front();
}

TEST(PackageTest, TheUnpackedPackageRunsFromItsRoot) {
    if (!OnPath("dpkg-deb")) {
        GTEST_SKIP() << "dpkg-deb is not installed: the Debian package is not checked";
    }
    const TempDir built;
    // The -B folder overrides the configured output folder, so PackageIn sees only what this run
    // made.
    const ProgramRun made = RunProgram(
        ZELVO_CPACK, {"--config", ZELVO_BUILD_TREE "/CPackConfig.cmake", "-B", built.File("")});
    ASSERT_EQ(made.exitCode, 0) << made.out << made.err;
    const fs::path package = PackageIn(built.path());
    ASSERT_FALSE(package.empty());

    const ProgramRun fields = RunProgram("dpkg-deb", {"--field", package.string(), "Depends"});
    ASSERT_EQ(fields.exitCode, 0) << fields.err;
    std::vector<std::string> libraries{"libc6", "libstdc++6", "libattr1"};
    std::vector<std::string> files{"usr/bin/Zelvo32",
                                   "usr/bin/Zelvo16",
                                   "usr/share/zelvo/pfzsrc.frm",
                                   "usr/share/applications/zelvo.desktop",
                                   "usr/share/icons/hicolor/scalable/apps/zelvo.svg",
                                   "usr/share/mime/packages/zelvo.xml",
                                   "usr/share/man/man1/Zelvo32.1",
                                   "usr/share/man/man1/zelvo.1"};
#ifdef ZELVO_HAS_DESKTOP_HOST
    libraries.emplace_back("libqt6widgets6");
    files.emplace_back("usr/lib/zelvo/Zelvo32-desktop");
#endif
    // A substring search, so an entry with a version, such as "libc6 (>= 2.3)", still matches
    // "libc6".
    for (const auto& library : libraries) {
        EXPECT_NE(fields.out.find(library), std::string::npos) << fields.out;
    }

    const TempDir root;
    // -x only extracts the files: no maintainer script runs and nothing is installed on the
    // machine.
    const ProgramRun unpacked = RunProgram("dpkg-deb", {"-x", package.string(), root.File("")});
    ASSERT_EQ(unpacked.exitCode, 0) << unpacked.err;
    for (const auto& file : files) {
        // The listed paths must stay relative: joined to the root, "/usr/bin/Zelvo32" would
        // replace it and test the machine's own file.
        EXPECT_TRUE(fs::exists(root.path() / file)) << file;
    }

    // The settings file lies in the root as well; the add-in's folder is found from the program's.
    const VariablesScope settings{"ZELVO_WINDIR", root.File("windows")};
    // Both scopes are named so that they last to the end of the test; the programs below inherit
    // the environment they set.
    const VariablesScope noAddInFolder{"ZELVO_HOME", std::nullopt};
    const std::string zelvo = root.File("usr/bin/zelvo");
    const ProgramRun version = RunProgram(zelvo, {"--version"});
    EXPECT_EQ(version.exitCode, 0) << version.err;
    // Searching back from position 0 matches only at the very start of the output.
    EXPECT_EQ(version.out.rfind("Zelvo32 ", 0), 0u) << version.out;

    const ProgramRun listed = RunProgram(
        zelvo, {"generate", root.File("usr/share/zelvo/templates/tmplCounter.cls"), "--list"});
    EXPECT_EQ(listed.exitCode, 0) << listed.err;
    // The whole output is compared, with the placeholder in the method's name still unfilled.
    EXPECT_EQ(listed.out, "Properties of tmplCounter:\n  (none)\nMethods of tmplCounter:\n"
                          "  Count{{Counter}}()\n");
    // The test only named this folder and never made it, so its presence shows that a program run
    // here did.
    EXPECT_TRUE(fs::is_directory(root.path() / "windows"));
}

} // namespace

// `cmake --install` of this build into a temporary prefix: every file lands where it belongs, the
// installed programs run and find their add-in folder beside their own, and the manual page
// renders cleanly and keeps up with the commands.
#include "cli/ProgramSupport.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <elf.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using testing_support::DataPath;
using testing_support::OnPath;
using testing_support::ProgramRun;
using testing_support::ReadBytes;
using testing_support::RunProgram;
using testing_support::TempDir;
using testing_support::VariablesScope;

namespace fs = std::filesystem;

namespace {

std::string SourceFile(const std::string& path) {
    return DataPath("../../" + path);
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The value of `key` in a desktop entry ("Icon=zelvo": "zelvo").
std::string EntryValue(const std::string& entry, const std::string& key) {
    for (const auto& line : Lines(entry)) {
        if (line.rfind(key + "=", 0) == 0) {
            return line.substr(key.size() + 1);
        }
    }
    return {};
}

// The options a --help text lists ("-h,--help" gives both names); descriptions that wrap are
// indented further and are no options.
std::vector<std::string> OptionsIn(const std::string& help) {
    std::vector<std::string> options;
    for (const auto& line : Lines(help)) {
        if (line.rfind("  -", 0) != 0) {
            continue;
        }
        std::istringstream names(line.substr(2, line.find(' ', 2) - 2));
        for (std::string name; std::getline(names, name, ',');) {
            options.push_back(name);
        }
    }
    return options;
}

// The commands that the program's --help lists under "Subcommands:".
std::vector<std::string> CommandsIn(const std::string& help) {
    std::vector<std::string> commands;
    bool listed = false;
    for (const auto& line : Lines(help)) {
        if (line == "Subcommands:") {
            listed = true;
        } else if (listed && line.size() > 2 && line.rfind("  ", 0) == 0 &&
                   std::isalpha(static_cast<unsigned char>(line[2])) != 0) {
            commands.push_back(line.substr(2, line.find(' ', 2) - 2));
        }
    }
    return commands;
}

// The roff text of every section whose heading line starts with `heading` followed by a space
// (".SS generate" gives both of generate's sections), each up to the next heading.
std::string Sections(const std::string& page, const std::string& heading) {
    std::string text;
    bool inside = false;
    for (const auto& line : Lines(page)) {
        if (line.rfind(".SH", 0) == 0 || line.rfind(".SS", 0) == 0) {
            inside = (line + " ").rfind(heading + " ", 0) == 0;
        }
        if (inside) {
            text += line + "\n";
        }
    }
    return text;
}

// Whether roff text names the option, written as roff writes a minus ("\-\-tag"), as a whole word.
bool MentionsOption(const std::string& roff, const std::string& option) {
    std::string escaped;
    for (char c : option) {
        escaped += c == '-' ? std::string("\\-") : std::string(1, c);
    }
    for (auto at = roff.find(escaped); at != std::string::npos; at = roff.find(escaped, at + 1)) {
        const auto end = at + escaped.size();
        const bool runsOn =
            end < roff.size() && (std::isalnum(static_cast<unsigned char>(roff[end])) != 0 ||
                                  roff.compare(end, 2, "\\-") == 0);
        const bool followsMinus = at >= 2 && roff.compare(at - 2, 2, "\\-") == 0;
        if (!runsOn && !followsMinus) {
            return true;
        }
    }
    return false;
}

// The names of an ELF file's sections.
std::vector<std::string> SectionNames(const std::string& elf) {
    Elf64_Ehdr header;
    if (elf.size() < sizeof header) {
        return {};
    }
    std::memcpy(&header, elf.data(), sizeof header);
    const auto sectionAt = [&elf, &header](std::size_t index) {
        Elf64_Shdr section;
        std::memcpy(&section, elf.data() + header.e_shoff + index * header.e_shentsize,
                    sizeof section);
        return section;
    };
    const Elf64_Shdr names = sectionAt(header.e_shstrndx);
    std::vector<std::string> sections;
    for (std::size_t index = 0; index < header.e_shnum; ++index) {
        sections.emplace_back(elf.data() + names.sh_offset + sectionAt(index).sh_name);
    }
    return sections;
}

// The build installed into a prefix of its own; the programs run without ZELVO_HOME, so they
// look for their add-in folder beside themselves.
class InstallTest : public ::testing::Test {
protected:
    void SetUp() override {
        const ProgramRun install = RunProgram(
            ZELVO_CMAKE, {"--install", ZELVO_BUILD_TREE, "--prefix", prefix_.path().string()});
        ASSERT_EQ(install.exitCode, 0) << install.out << install.err;
    }

    fs::path Installed(const std::string& path) const { return prefix_.path() / path; }

    ProgramRun RunInstalled(const std::string& program, const std::vector<std::string>& args) {
        return RunProgram(Installed("bin/" + program).string(), args);
    }

private:
    TempDir prefix_;
    VariablesScope noAddInFolder_{"ZELVO_HOME", std::nullopt};
};

TEST_F(InstallTest, PutsEachFileWhereItBelongs) {
    const struct {
        const char* installed;
        // The file of the sources it is a copy of; none for what the build makes.
        const char* source;
    } files[] = {
        {"bin/Zelvo32", nullptr},
        {"bin/Zelvo16", nullptr},
#ifdef ZELVO_HAS_DESKTOP_HOST
        {"lib/zelvo/Zelvo32-desktop", nullptr},
        {"lib/zelvo/Zelvo16-desktop", nullptr},
#endif
        {"share/zelvo/templates/tmplButtons.frm", "examples/tmplButtons.frm"},
        {"share/zelvo/templates/tmplCounter.cls", "examples/tmplCounter.cls"},
        {"share/applications/zelvo.desktop", "share/applications/zelvo.desktop"},
        {"share/icons/hicolor/scalable/apps/zelvo.svg",
         "share/icons/hicolor/scalable/apps/zelvo.svg"},
        {"share/mime/packages/zelvo.xml", "share/mime/packages/zelvo.xml"},
        {"share/man/man1/Zelvo32.1", "man/Zelvo32.1"},
        {"share/man/man1/Zelvo16.1", "man/Zelvo32.1"},
        {"share/man/man1/zelvo.1", "man/Zelvo32.1"},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.installed);
        ASSERT_TRUE(fs::is_regular_file(Installed(file.installed)));
        if (file.source != nullptr) {
            EXPECT_EQ(ReadBytes(Installed(file.installed)), ReadBytes(SourceFile(file.source)));
        }
    }
    // The add-in's folder comes whole, whatever it holds.
    const fs::path addInFolder = SourceFile("share/zelvo");
    for (const auto& file : fs::recursive_directory_iterator(addInFolder)) {
        if (file.is_regular_file()) {
            const fs::path installed =
                Installed("share/zelvo") / fs::relative(file.path(), addInFolder);
            SCOPED_TRACE(installed);
            EXPECT_EQ(ReadBytes(installed), ReadBytes(file.path()));
        }
    }
    // Relative, so that the tree still works when moved.
    EXPECT_EQ(fs::read_symlink(Installed("bin/zelvo")), "Zelvo32");
}

// The programs of the build keep their symbols (and their debugging information, where the build
// type has it); the installed ones are stripped of both.
TEST_F(InstallTest, InstalledProgramsAreStripped) {
    const auto sectionsOf = [](const std::string& program) {
        const auto sections = SectionNames(ReadBytes(program));
        EXPECT_FALSE(sections.empty()) << program;
        return sections;
    };
    const auto holds = [](const std::vector<std::string>& sections, const char* name) {
        return std::find(sections.begin(), sections.end(), name) != sections.end();
    };
    EXPECT_TRUE(holds(sectionsOf(ZELVO32_PROGRAM), ".symtab"));
    std::vector<std::string> installed{"bin/Zelvo32", "bin/Zelvo16"};
#ifdef ZELVO_HAS_DESKTOP_HOST
    installed.emplace_back("lib/zelvo/Zelvo32-desktop");
    installed.emplace_back("lib/zelvo/Zelvo16-desktop");
#endif
    for (const auto& program : installed) {
        SCOPED_TRACE(program);
        const auto sections = sectionsOf(Installed(program).string());
        EXPECT_FALSE(holds(sections, ".symtab"));
        EXPECT_FALSE(holds(sections, ".debug_info"));
    }
}

TEST_F(InstallTest, DesktopEntryStartsTheInstalledProgramWithItsIconAndFileType) {
    const std::string entry = ReadBytes(Installed("share/applications/zelvo.desktop"));
    EXPECT_EQ(EntryValue(entry, "Exec"), "Zelvo32 %f");
    EXPECT_TRUE(fs::is_regular_file(
        Installed("share/icons/hicolor/scalable/apps/" + EntryValue(entry, "Icon") + ".svg")));

    const std::string types = ReadBytes(Installed("share/mime/packages/zelvo.xml"));
    const std::string type = EntryValue(entry, "MimeType");
    ASSERT_FALSE(type.empty());
    EXPECT_EQ(type.back(), ';');
    EXPECT_NE(types.find("<mime-type type=\"" + type.substr(0, type.size() - 1) + "\">"),
              std::string::npos);
    EXPECT_NE(types.find("<glob pattern=\"*.vbp\"/>"), std::string::npos);
}

TEST_F(InstallTest, InstalledProgramsRunAndFindTheirAddInFolder) {
    for (const std::string program : {"Zelvo32", "Zelvo16"}) {
        const ProgramRun version = RunInstalled(program, {"--version"});
        EXPECT_EQ(version.exitCode, 0) << version.err;
        EXPECT_EQ(version.out.rfind(program + " ", 0), 0u) << version.out;
    }

    // Listing a class's members reads the template form of the add-in's folder.
    const std::vector<std::string> list = {"generate", DataPath("Account.cls"), "--list"};
    const ProgramRun listed = RunInstalled("zelvo", list);
    EXPECT_EQ(listed.exitCode, 0) << listed.err;
    EXPECT_EQ(listed.out, RunProgram(ZELVO32_PROGRAM, list).out);

    // It is the installed folder that was found, not the build tree's.
    fs::remove(Installed("share/zelvo/pfzsrc.frm"));
    const ProgramRun missing = RunInstalled("zelvo", list);
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_NE(missing.err.find("in the add-in's folder " + Installed("").string()),
              std::string::npos)
        << missing.err;
}

#ifdef ZELVO_HAS_DESKTOP_HOST
// The program becomes its desktop program to draw, found beside its own folder wherever the tree
// was moved.
TEST_F(InstallTest, AMovedInstallTreeDrawsWithItsOwnDesktopProgram) {
    const fs::path moved = Installed("moved");
    fs::create_directory(moved);
    for (const char* folder : {"bin", "lib", "share"}) {
        fs::rename(Installed(folder), moved / folder);
    }
    const VariablesScope offscreen{"QT_QPA_PLATFORM", "offscreen"};
    const ProgramRun drawn = RunProgram((moved / "bin/zelvo").string(),
                                        {"preview", DataPath("Contacts.frm"), "-o", "-"});
    EXPECT_EQ(drawn.exitCode, 0) << drawn.err;
    EXPECT_EQ(drawn.out.substr(0, 4), "\x89PNG");

    fs::remove(moved / "lib/zelvo/Zelvo32-desktop");
    const ProgramRun missing = RunProgram((moved / "bin/zelvo").string(),
                                          {"preview", DataPath("Contacts.frm"), "-o", "-"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_NE(missing.err.find("Zelvo32: cannot start the desktop host " + moved.string() +
                               "/bin/../lib/zelvo/Zelvo32-desktop: No such file or directory"),
              std::string::npos)
        << missing.err;
}
#endif

TEST_F(InstallTest, ManualPagesRenderWithoutWarnings) {
    if (!OnPath("man") || !OnPath("groff")) {
        GTEST_SKIP() << "man or groff is not installed";
    }
    // The messages of man itself stay in English and free of locale complaints.
    const VariablesScope plainLocale{"LC_ALL", "C"};
    for (const char* page : {"Zelvo32.1", "Zelvo16.1", "zelvo.1"}) {
        SCOPED_TRACE(page);
        const std::string path = Installed(std::string("share/man/man1/") + page).string();
        const ProgramRun shown = RunProgram("man", {"-l", path});
        EXPECT_EQ(shown.exitCode, 0);
        EXPECT_EQ(shown.err, "");
        EXPECT_NE(shown.out.find("ZELVO32(1)"), std::string::npos) << shown.out;

        const ProgramRun checked = RunProgram("groff", {"-ww", "-z", "-man", path});
        EXPECT_EQ(checked.exitCode, 0);
        EXPECT_EQ(checked.err, "");
    }
}

TEST_F(InstallTest, ManualPageDescribesEveryCommandWithItsOptions) {
    const std::string page = ReadBytes(Installed("share/man/man1/Zelvo32.1"));
    const ProgramRun help = RunInstalled("Zelvo32", {"--help"});
    ASSERT_EQ(help.exitCode, 0) << help.err;
    for (const auto& option : OptionsIn(help.out)) {
        EXPECT_TRUE(MentionsOption(Sections(page, ".SH OPTIONS"), option)) << option;
    }
    const auto commands = CommandsIn(help.out);
    ASSERT_FALSE(commands.empty()) << help.out;
    for (const auto& command : commands) {
        SCOPED_TRACE(command);
        const std::string section = Sections(page, ".SS " + command);
        ASSERT_FALSE(section.empty());
        const ProgramRun options = RunInstalled("Zelvo32", {command, "--help"});
        ASSERT_EQ(options.exitCode, 0) << options.err;
        for (const auto& option : OptionsIn(options.out)) {
            // Every command's own help is described once, among the program's options.
            if (option != "-h" && option != "--help") {
                EXPECT_TRUE(MentionsOption(section, option)) << option;
            }
        }
    }
}

} // namespace

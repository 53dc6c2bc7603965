// The profile-string routines over real files in a temporary folder.
#include "vbrt/ProfileStrings.h"
#include "TestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::VariablesScope;
using testing_support::WriteBytes;
using zelvo::vbrt::GetPrivateProfileSectionKeys;
using zelvo::vbrt::GetPrivateProfileString;
using zelvo::vbrt::ProfilePath;
using zelvo::vbrt::SettingsFolder;
using zelvo::vbrt::WritePrivateProfileString;

// The folder's settings file with these bytes; none: no file at all.
std::string ProfileFile(const TempDir& dir, const std::optional<std::string>& bytes) {
    // The path comes back whether or not a file was made, so a case without bytes hands the
    // routines a path where nothing exists, while an empty string gives them a real file of zero
    // bytes.
    const std::string file = dir.File("VB.INI");
    if (bytes) {
        WriteBytes(file, *bytes);
    }
    return file;
}

// Holds the wanted key under a different section. A search that ran past section bounds would
// answer "other section" where the cases expect the default or another value.
constexpr const char* Other = "[Other]\r\nZlv32.clsAppMgr=other section\r\n";

// "NotFound" is the default passed to each call, so a row expecting it says that no key matched.
// The "empty value" row expects an empty string instead: a key with nothing after the equals sign
// counts as present and does not fall back to the default.
TEST(ProfileStringsTest, ReadsTheValueOrTheDefault) {
    const struct {
        const char* name;
        std::optional<std::string> file; // none: no file at all
        const char* section;
        const char* key;
        std::string expected;
    } cases[] = {
        {"missing file", std::nullopt, "Add-Ins32", "Zlv32.clsAppMgr", "NotFound"},
        {"empty file", "", "Add-Ins32", "Zlv32.clsAppMgr", "NotFound"},
        {"missing section", std::string(Other), "Add-Ins32", "Zlv32.clsAppMgr", "NotFound"},
        {"missing key", "[Add-Ins32]\r\nOther.clsAppMgr=1\r\n", "Add-Ins32", "Zlv32.clsAppMgr",
         "NotFound"},
        {"key of a section before", "[Other]\r\nZlv32.clsAppMgr=1\r\n[Add-Ins32]\r\n", "Add-Ins32",
         "Zlv32.clsAppMgr", "NotFound"},
        {"key before any section", "Zlv32.clsAppMgr=1\r\n[Add-Ins32]\r\n", "Add-Ins32",
         "Zlv32.clsAppMgr", "NotFound"},
        {"commented key", "[Add-Ins32]\r\n;Zlv32.clsAppMgr=1\r\n", "Add-Ins32", "Zlv32.clsAppMgr",
         "NotFound"},
        {"value", std::string(Other) + "[Add-Ins32]\r\nZlv32.clsAppMgr=1\r\n", "Add-Ins32",
         "Zlv32.clsAppMgr", "1"},
        {"empty value", "[Add-Ins32]\r\nZlv32.clsAppMgr=\r\n", "Add-Ins32", "Zlv32.clsAppMgr", ""},
        {"section and key in another case", "[ADD-INS32]\r\nzlv32.CLSAPPMGR=1\r\n", "add-ins32",
         "Zlv32.ClsAppMgr", "1"},
        {"Windows-1252 letters in another case", "[\xC9t\xE9]\r\nCl\xE9=1\r\n", "\xE9T\xC9",
         "CL\xC9", "1"},
        {"blanks around names and value", "  [ Add-Ins32 ]  \r\n\tZlv32.clsAppMgr = 1 \r\n",
         "Add-Ins32", "Zlv32.clsAppMgr", "1"},
        {"quoted value", "[Add-Ins32]\r\nZlv32.clsAppMgr=\" 1 \"\r\n", "Add-Ins32",
         "Zlv32.clsAppMgr", " 1 "},
        {"first of two keys", "[Add-Ins32]\r\nZlv32.clsAppMgr=1\r\nZLV32.clsAppMgr=2\r\n",
         "Add-Ins32", "Zlv32.clsAppMgr", "1"},
        {"LF line ends", "[Other]\n[Add-Ins32]\nZlv32.clsAppMgr=1\n", "Add-Ins32",
         "Zlv32.clsAppMgr", "1"},
        {"CR line ends", "[Other]\r[Add-Ins32]\rZlv32.clsAppMgr=1", "Add-Ins32", "Zlv32.clsAppMgr",
         "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir dir;
        const std::string file = ProfileFile(dir, c.file);
        // A size of 256 is larger than any value in the table, so no result here is cut short.
        // Cutting has its own test, GivesWhatABufferOfTheSizeHolds.
        EXPECT_EQ(GetPrivateProfileString(c.section, c.key, "NotFound", 256, file), c.expected);
    }
}

// A key's first appearance fixes both its place and its spelling. With A, B, a, \xC9, \xE9 in the
// file, the third is dropped as a repeat of A and the last as the small form of \xC9, which leaves
// A, B, \xC9. When a section name occurs twice, only the first block is listed, so D in the second
// one is absent.
TEST(ProfileStringsTest, ListsTheKeysOfASectionInFileOrderEachOnce) {
    using Keys = std::vector<std::string>;
    const struct {
        const char* name;
        std::optional<std::string> file; // none: no file at all
        Keys expected;
    } cases[] = {
        {"missing file", std::nullopt, {}},
        {"missing section", std::string(Other), {}},
        {"empty section", "[Add-Ins32]\r\n[Other]\r\nA=1\r\n", {}},
        {"in file order, as spelled, blanks around them removed",
         std::string(Other) + "[add-ins32]\r\n Zlv32.clsAppMgr = 1\r\nother.ClsAppMgr=0\r\n",
         {"Zlv32.clsAppMgr", "other.ClsAppMgr"}},
        {"a key written twice, in any case, is its first spelling",
         "[Add-Ins32]\r\nA=1\r\nB=2\r\na=3\r\n\xC9=4\r\n\xE9=5\r\n",
         {"A", "B", "\xC9"}},
        {"comments, blank lines, lines without a key and empty names are no keys",
         "[Add-Ins32]\r\n;C=1\r\n\r\nnot a key\r\n=x\r\nD=\r\n",
         {"D"}},
        {"keys before the section and in the sections after it are not its own",
         "A=1\r\n[Add-Ins32]\r\nB=2\r\n[Other]\r\nC=3\r\n[Add-Ins32]\r\nD=4\r\n",
         {"B"}},
        {"LF line ends", "[Add-Ins32]\nA=1\nB=2", {"A", "B"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir dir;
        const std::string file = ProfileFile(dir, c.file);
        // The section name asked for is the same in each row, so the row whose file says
        // [add-ins32] also shows that the section is matched without regard to case. Comparing
        // vectors checks the order of the keys as well as their spelling.
        EXPECT_EQ(GetPrivateProfileSectionKeys("Add-Ins32", file), c.expected);
    }
}

// The size counts a terminating character, so at most size minus one characters come back: size 5
// turns "abcde" into "abcd", and 6 is the first size that holds it whole. Sizes 0 and 1 leave no
// room for text and give an empty string rather than an error.
TEST(ProfileStringsTest, GivesWhatABufferOfTheSizeHolds) {
    const struct {
        std::size_t size;
        std::string value;
        // What the default "Not  " becomes. Size 2 leaves "N". At size 5 four characters would
        // fit, so an untrimmed default would show up as "Not " with a blank at its end.
        std::string fallback;
    } cases[] = {
        {0, "", ""},        {1, "", ""},         {2, "a", "N"},
        {5, "abcd", "Not"}, {6, "abcde", "Not"}, {256, "abcde", "Not"},
    };
    // One file serves all the rows, since the calls in this test only read it.
    const TempDir dir;
    const std::string file = dir.File("VB.INI");
    WriteBytes(file, "[S]\r\nK=abcde\r\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        EXPECT_EQ(GetPrivateProfileString("S", "K", "NotFound", c.size, file), c.value);
        // The default loses its trailing blanks before it is cut.
        EXPECT_EQ(GetPrivateProfileString("S", "Missing", "Not  ", c.size, file), c.fallback);
    }
}

TEST(ProfileStringsTest, WritesTheKeyAndKeepsEveryOtherLine) {
    const struct {
        const char* name;
        std::optional<std::string> before; // none: no file at all
        // The whole file after the write, byte for byte. A new key goes after the section's last
        // line that is not blank, comments included, so the blank line before [Next] stays where
        // it was. For "[Other]\nA=1\rB=2" the first line end is LF: B=2 gains an LF because lines
        // now follow it, and both new lines end in LF. A file with no line end at all gets CR LF.
        std::string after;
    } cases[] = {
        {"missing file", std::nullopt, "[Add-Ins32]\r\nZlv32.clsAppMgr=0\r\n"},
        {"empty file", "", "[Add-Ins32]\r\nZlv32.clsAppMgr=0\r\n"},
        {"missing section", "; settings\r\n[Other]\r\nKey=1\r\nnot a key\r\n",
         "; settings\r\n[Other]\r\nKey=1\r\nnot a key\r\n[Add-Ins32]\r\nZlv32.clsAppMgr=0\r\n"},
        {"missing key: after the section's last line, blank lines and the next section kept",
         "[Add-Ins32]\r\nOther.clsAppMgr=1\r\n; comment\r\n\r\n[Next]\r\nA=b\r\n",
         "[Add-Ins32]\r\nOther.clsAppMgr=1\r\n; comment\r\nZlv32.clsAppMgr=0\r\n\r\n[Next]\r\n"
         "A=b\r\n"},
        {"missing key in an empty section", "[add-ins32]\r\n[Next]\r\n",
         "[add-ins32]\r\nZlv32.clsAppMgr=0\r\n[Next]\r\n"},
        {"existing key: its line replaced, its spelling kept",
         "[Other]\r\nZlv32.clsAppMgr=x\r\n[ADD-INS32]\r\n zlv32.CLSAPPMGR = NotFound \r\nB=2\r\n",
         "[Other]\r\nZlv32.clsAppMgr=x\r\n[ADD-INS32]\r\nzlv32.CLSAPPMGR=0\r\nB=2\r\n"},
        {"only the first of two sections", "[Add-Ins32]\r\nA=1\r\n[Add-Ins32]\r\nB=2\r\n",
         "[Add-Ins32]\r\nA=1\r\nZlv32.clsAppMgr=0\r\n[Add-Ins32]\r\nB=2\r\n"},
        // Every line keeps its own line end; a new one takes the file's first, and a last line
        // without one gets it when a line follows.
        {"LF and CR line ends kept, new lines with the first one", "[Other]\nA=1\rB=2",
         "[Other]\nA=1\rB=2\n[Add-Ins32]\nZlv32.clsAppMgr=0\n"},
        {"a replaced line keeps its LF", "[Add-Ins32]\nZlv32.clsAppMgr=1\nB=2",
         "[Add-Ins32]\nZlv32.clsAppMgr=0\nB=2"},
        {"a key added among CR lines", "[Add-Ins32]\rA=1\r[Next]\r",
         "[Add-Ins32]\rA=1\rZlv32.clsAppMgr=0\r[Next]\r"},
        {"a single line without an end", "[Add-Ins32]", "[Add-Ins32]\r\nZlv32.clsAppMgr=0\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir dir;
        const std::string file = ProfileFile(dir, c.before);
        WritePrivateProfileString("Add-Ins32", "Zlv32.clsAppMgr", "0", file);
        EXPECT_EQ(ReadBytes(file), c.after);
        // Reading back in another case than the write used shows that the entry is found whichever
        // spelling the file kept.
        EXPECT_EQ(GetPrivateProfileString("add-ins32", "ZLV32.CLSAPPMGR", "NotFound", 256, file),
                  "0");
    }
}

TEST(ProfileStringsTest, AFileThatCannotBeWrittenFails) {
    const TempDir dir;
    // A folder where the file should be: read as missing, written with the platform's error.
    std::filesystem::create_directory(dir.File("VB.INI"));
    // Reading has no way to report failure other than the default, so a folder in the file's place
    // looks just like a missing file. Writing must throw, or the caller would take the value as
    // stored.
    EXPECT_EQ(GetPrivateProfileString("Add-Ins32", "Zlv32.clsAppMgr", "NotFound", 256,
                                      dir.File("VB.INI")),
              "NotFound");
    EXPECT_THROW(WritePrivateProfileString("Add-Ins32", "Zlv32.clsAppMgr", "0", dir.File("VB.INI")),
                 zelvo::vbrt::Error);

    // A settings folder that cannot be made, beneath a file.
    WriteBytes(dir.File("file"), "[Other]\r\n");
    // "file" is a regular file, so no folder can be made below it. The write that follows gives a
    // bare name, which is looked up in the folder this variable names.
    const VariablesScope scope({{"ZELVO_WINDIR", dir.File("file/windows")}});
    EXPECT_THROW(WritePrivateProfileString("Add-Ins32", "Zlv32.clsAppMgr", "0", "VB.INI"),
                 zelvo::vbrt::Error);
    // The failed attempt to make the folder must not remove or replace the file that stood in its
    // way.
    EXPECT_EQ(ReadBytes(dir.File("file")), "[Other]\r\n");
}

// Only a regular file within the bound is a settings file: anything else reads as none, without
// waiting on a pipe or reading a device, and is never written.
TEST(ProfileStringsTest, WhatIsNoSettingsFileIsLeftAlone) {
    // Holds the very key that is read below, so for the file past the bound "NotFound" can only
    // come from refusing the file, not from a key that is absent.
    const std::string entry = "[Add-Ins32]\r\nZlv32.clsAppMgr=1\r\n";
    const struct {
        const char* name;
        // Puts the odd entry at the path. The lambdas capture nothing and so convert to this plain
        // function pointer; the bytes arrive as an argument, which only the oversized file uses.
        void (*make)(const std::string& path, const std::string& entry);
    } cases[] = {
        {"a pipe",
         [](const std::string& path, const std::string&) {
             ::mkfifo(path.c_str(), 0600);
         }},
        {"a link to an endless device",
         [](const std::string& path, const std::string&) {
             // Reading /dev/zero never reaches an end, so a routine that read until end of file
             // would not return. The pipe is a similar trap: with no writer, an ordinary open for
             // reading blocks.
             std::filesystem::create_symlink("/dev/zero", path);
         }},
        {"a file past the bound",
         [](const std::string& path, const std::string& bytes) {
             WriteBytes(path, bytes);
             // Growing the file keeps the entry at its start and brings the length to one byte
             // more than the limit, the smallest size that is refused.
             std::filesystem::resize_file(path, zelvo::vbrt::SettingsFileLimit + 1);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir dir;
        const std::string file = dir.File("VB.INI");
        c.make(file, entry);
        // status() follows links, so for the link this is the type of the device behind it. A
        // write that put a regular file in place of the pipe or the link would change the type
        // seen after the call.
        const auto before = std::filesystem::status(file).type();
        EXPECT_EQ(GetPrivateProfileString("Add-Ins32", "Zlv32.clsAppMgr", "NotFound", 256, file),
                  "NotFound");
        EXPECT_EQ(GetPrivateProfileSectionKeys("Add-Ins32", file), std::vector<std::string>{});
        EXPECT_THROW(WritePrivateProfileString("Add-Ins32", "Other", "0", file),
                     zelvo::vbrt::Error);
        EXPECT_EQ(std::filesystem::status(file).type(), before);
    }
    // Just within the bound the file is read.
    const TempDir dir;
    const std::string file = dir.File("VB.INI");
    // The filler brings the file to exactly SettingsFileLimit bytes, so the bound itself is still
    // accepted. It is made of semicolons so that the tail is one long comment line that adds no
    // key.
    WriteBytes(file, entry + std::string(zelvo::vbrt::SettingsFileLimit - entry.size(), ';'));
    EXPECT_EQ(GetPrivateProfileString("Add-Ins32", "Zlv32.clsAppMgr", "NotFound", 256, file), "1");
}

// A write decides on the key as the file holds it when it is written.
TEST(ProfileStringsTest, AWriteIfDecidesOnTheValueTheFileHolds) {
    const struct {
        const char* name;
        std::string before;
        // The value handed to the callback, without the blanks and quotes around it: the line K =
        // "1" arrives as 1. No value means that the key is missing, which differs from a key with
        // an empty value.
        std::optional<std::string> seen;
        bool written;
        std::string after;
    } cases[] = {
        {"missing key", "[Add-Ins32]\r\n", std::nullopt, true, "[Add-Ins32]\r\nK=0\r\n"},
        {"a value another wrote", "[Add-Ins32]\r\nK = \"1\" \r\n", "1", false,
         "[Add-Ins32]\r\nK = \"1\" \r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir dir;
        const std::string file = ProfileFile(dir, c.before);
        std::optional<std::string> seen;
        // The callback's answer decides whether the write happens, and the same answer is
        // returned. Here it agrees only when the key is missing, so a value already in the file
        // wins over the new "0".
        const bool written = zelvo::vbrt::WritePrivateProfileStringIf(
            "Add-Ins32", "K", "0", file, [&](std::optional<std::string_view> value) {
                // Copied into a string because a view need not stay valid once the callback has
                // returned, and the check comes later.
                seen = value ? std::optional<std::string>(*value) : std::nullopt;
                return !value;
            });
        EXPECT_EQ(seen, c.seen);
        EXPECT_EQ(written, c.written);
        // A refused write leaves the bytes untouched, even the blanks and quotes that a rewritten
        // line would lose.
        EXPECT_EQ(ReadBytes(file), c.after);
    }
}

TEST(ProfileStringsTest, AFileThatMayNotBeWrittenStaysAsItWas) {
    // Permission bits do not hold back the superuser, so the write expected to throw below would
    // succeed.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "the superuser writes into any folder";
    }
    const TempDir dir;
    const std::string file = dir.File("VB.INI");
    WriteBytes(file, "[Other]\r\n");
    ::chmod(dir.path().c_str(), 0500);
    ::chmod(file.c_str(), 0400);
    // Mode 0400 bars opening the file for writing, and mode 0500 on the folder bars making or
    // renaming a file inside it, so neither writing in place nor swapping in a new file can
    // succeed.
    EXPECT_THROW(WritePrivateProfileString("Add-Ins32", "Zlv32.clsAppMgr", "0", file),
                 zelvo::vbrt::Error);
    ::chmod(dir.path().c_str(), 0700);
    // The folder has its write bit back by this point, without which its entries could not be
    // removed. The file is still 0400, which is enough to read it.
    EXPECT_EQ(ReadBytes(file), "[Other]\r\n");
}

TEST(ProfileStringsTest, ABareNameLiesInTheSettingsFolder) {
    const TempDir dir;
    // These three are only paths: the test makes none of the folders before the table runs, so the
    // expected answers rest on the variables alone.
    const std::string windir = dir.File("windir");
    const std::string config = dir.File("config");
    const std::string home = dir.File("home");
    const struct {
        const char* name;
        // No value stands for a variable that is not set, as distinct from one set to an empty
        // string.
        std::optional<std::string> windir, config, home;
        // ZELVO_WINDIR is taken as the folder itself, while XDG_CONFIG_HOME gets "/zelvo" added
        // and HOME gets "/.config/zelvo".
        std::string folder;
    } cases[] = {
        {"ZELVO_WINDIR first", windir, config, home, windir},
        {"an empty ZELVO_WINDIR is not set", "", config, home, config + "/zelvo"},
        {"XDG_CONFIG_HOME next", std::nullopt, config, home, config + "/zelvo"},
        {"a relative XDG_CONFIG_HOME is ignored", std::nullopt, "relative", home,
         home + "/.config/zelvo"},
        {"HOME last", std::nullopt, std::nullopt, home, home + "/.config/zelvo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All three variables are given in each row, so the settings of whoever runs the test
        // cannot leak into the result. The object is named so that it lives until the row's checks
        // are done.
        const VariablesScope scope(
            {{"ZELVO_WINDIR", c.windir}, {"XDG_CONFIG_HOME", c.config}, {"HOME", c.home}});
        EXPECT_EQ(SettingsFolder(), c.folder);
        EXPECT_EQ(ProfilePath("VB.INI"), c.folder + "/VB.INI");
        // A name that already carries a folder comes back unchanged, whatever the variables say.
        EXPECT_EQ(ProfilePath(dir.File("x/VB.INI")), dir.File("x/VB.INI"));
    }

    // The first write makes the folder.
    const std::string nested = windir + "/nested";
    // Neither windir nor the folder inside it exists yet, so the write has to make both levels.
    const VariablesScope scope({{"ZELVO_WINDIR", nested}});
    WritePrivateProfileString("Add-Ins32", "Zlv32.clsAppMgr", "0", "VB.INI");
    EXPECT_EQ(ReadBytes(nested + "/VB.INI"), "[Add-Ins32]\r\nZlv32.clsAppMgr=0\r\n");
    // Reading and listing take the bare name too, and must arrive at the same file that the write
    // made.
    EXPECT_EQ(GetPrivateProfileString("Add-Ins32", "Zlv32.clsAppMgr", "NotFound", 256, "VB.INI"),
              "0");
    EXPECT_EQ(GetPrivateProfileSectionKeys("Add-Ins32", "VB.INI"),
              std::vector<std::string>{"Zlv32.clsAppMgr"});

    // The name is taken with its case: a "vb.ini" beside it is another file.
    std::filesystem::remove(nested + "/VB.INI");
    // The value 1 would show up in the read below if the lower-case name were accepted.
    WriteBytes(nested + "/vb.ini", "[Add-Ins32]\r\nZlv32.clsAppMgr=1\r\n");
    EXPECT_EQ(GetPrivateProfileString("Add-Ins32", "Zlv32.clsAppMgr", "NotFound", 256, "VB.INI"),
              "NotFound");
}

} // namespace

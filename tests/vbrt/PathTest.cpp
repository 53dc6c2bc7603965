/*
 * Covers the splitting and joining of paths. FolderOf, FileNameOf, StemOf and ExtensionOf cut at a
 * slash or a backslash, whichever comes last. SystemFolderOf knows only the slash, and SystemPath
 * turns backslashes into slashes for the file system.
 */
#include "vbrt/Path.h"

#include <gtest/gtest.h>

namespace {

using namespace zelvo::vbrt;

TEST(Path, SplitsAtEitherSeparator) {
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
        const char* stem;
        const char* extension;
    };
    const Case cases[] = {
        {"C:\\Work\\Form1.frm", "C:\\Work", "Form1.frm", "Form1", ".frm"},
        {"work/forms/Form1.FRM", "work/forms", "Form1.FRM", "Form1", ".FRM"},
        {"work\\mixed/Class1.cls", "work\\mixed", "Class1.cls", "Class1", ".cls"},
        {"Form1.frm", "", "Form1.frm", "Form1", ".frm"},
        {"/Form1.frm", "", "Form1.frm", "Form1", ".frm"},
        {"my.dir/README", "my.dir", "README", "README", ""},
        {"", "", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // The separator itself belongs to neither part, and a dot in the folder, as in
        // my.dir/README, starts no extension.
        EXPECT_EQ(FolderOf(c.path), c.folder);
        EXPECT_EQ(FileNameOf(c.path), c.name);
        EXPECT_EQ(StemOf(c.path), c.stem);
        EXPECT_EQ(ExtensionOf(c.path), c.extension);
    }
}

TEST(Path, JoinsWithASlashAndReadsBackslashesAsFolders) {
    EXPECT_EQ(JoinPath("tmpl", "Form1.frx"), "tmpl/Form1.frx");
    EXPECT_EQ(JoinPath("", "Form1.frx"), "Form1.frx");
    EXPECT_EQ(SystemPath("forms\\sub\\Form1.frm"), "forms/sub/Form1.frm");
}

// The file system reads a backslash as part of a name, and needs a folder to open.
TEST(Path, TheSystemFolderOfAFile) {
    EXPECT_EQ(SystemFolderOf("work/Form1.frm"), "work");
    EXPECT_EQ(SystemFolderOf("Form1.frm"), ".");
    // The root keeps its slash here, whereas FolderOf gives an empty folder for the same path.
    EXPECT_EQ(SystemFolderOf("/Form1.frm"), "/");
    EXPECT_EQ(SystemFolderOf("odd\\name.frm"), ".");
}

} // namespace

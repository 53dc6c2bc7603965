/*
 * Drives HostProject against real files in a temporary folder and checks both what it reports and
 * which bytes it leaves on disk. A test writes a project file and some of the files it lists,
 * opens the project by path, then asks for components, names or messages, or adds a file and
 * compares the project file byte for byte. A component's name comes from its project line, from
 * the name attribute in its file or, failing both, from the file's stem. Several tests share the
 * ProjectDir fixture; others lay out their own folder because the names or kinds of files matter
 * there.
 */
#include "headless/HostProject.h"

#include "TestSupport.h"
#include "vbrt/Error.h"

#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;
using zelvo::headless::HostProject;
using namespace std::string_literals;

// The order of these lines matters to the tests that add files: two component lines, then Object
// and Reference, then the settings from ProjWinSize on. Those tests cut the text at "ProjWinSize"
// to say where a new line must land, so a setting placed above it would shift what they expect.
// The Class line carries its own name before the semicolon, while the Form line has only a file
// name.
const std::string ProjectBytes =
    "Form=MAIN.FRM\r\n"
    "Class=clsAccount; sub\\ACCOUNT.CLS\r\n"
    "Object={00028C01-0000-0000-0000-000000000046}#1.0#0; DBGRID32.OCX\r\n"
    "Reference=*\\G{00025E01-0000-0000-C000-000000000046}#4.0#0#C:\\DAO.DLL#DAO\r\n"
    "ProjWinSize=152,402,248,215\r\n"
    "Name=\"Sample\"\r\n"
    "ExeName=\"Sample.exe\"\r\n"
    "HelpFile=\"\"\r\n";

// Lays the sample project out on disk before a test's first statement. The class file
// sub/ACCOUNT.CLS is deliberately absent, so tests that list components also show that a class
// takes its name from the project line without its file.
struct ProjectDir {
    TempDir dir;
    // Initialized from dir, so dir must stay declared above it: members are constructed in the
    // order of their declaration.
    std::string vbp = dir.File("Sample.vbp");
    ProjectDir() {
        WriteBytes(vbp, ProjectBytes);
        // Made although no listed file is put in it; the test that adds sub/Util.cls writes into
        // this folder.
        std::filesystem::create_directory(dir.path() / "sub");
        // The Form line gives no name, so the name attribute in this file is where "frmMain" comes
        // from.
        WriteBytes(dir.File("MAIN.FRM"), "VERSION 4.00\r\nBegin VB.Form frmMain\r\nEnd\r\n"
                                         "Attribute VB_Name = \"frmMain\"\r\n");
    }
};

TEST(HostProject, ReadsComponentsAndSettingsRelativeToItsFolder) {
    ProjectDir p;
    HostProject project(p.vbp);
    EXPECT_EQ(project.ProjectName(), "Sample");
    const auto& components = project.Components();
    ASSERT_EQ(components.size(), 2U);
    // The index is zero-based and follows the order of the lines in the project file; Object and
    // Reference lines do not count as components.
    EXPECT_EQ(components[0]->Name(), "frmMain") << "a form is named by its file";
    EXPECT_EQ(components[0]->FileNames(0), p.dir.File("MAIN.FRM"));
    EXPECT_EQ(components[1]->Name(), "clsAccount");
    // The project line says sub\ACCOUNT.CLS; the backslash becomes the host's separator and the
    // path is joined to the project's folder. The file need not exist for this.
    EXPECT_EQ(components[1]->FileNames(0), p.dir.File("sub/ACCOUNT.CLS"));
    // A component has one file, at index 0, so 1 is already out of range.
    EXPECT_ZELVO_ERROR(components[0]->FileNames(1), zelvo::vbrt::err::SubscriptOutOfRange, "Zlv32");
    // Every line is kept: saving writes the file back as it was.
    project.Save();
    EXPECT_EQ(ReadBytes(p.vbp), ProjectBytes);
}

// A project written where letter case does not count: each part of a listed name that is not
// there as written is the one entry of its folder that matches it in any case.
TEST(HostProject, ListedNamesAreFoundWithoutRegardToLetterCase) {
    // Needs a file system that tells letter cases apart: where it does not, Twin.cls and TWIN.cls
    // would be one file and no clash could arise.
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "Forms");
    WriteBytes(dir.File("Forms/Frmmain.frm"), "VERSION 4.00\r\nBegin VB.Form f\r\nEnd\r\n"
                                              "Attribute VB_Name = \"frmMain\"\r\n");
    WriteBytes(dir.File("Twin.cls"), "");
    WriteBytes(dir.File("TWIN.cls"), "");
    // Three outcomes in one project: the form differs from the disk in both its folder and its
    // file name but has a single match, twin.CLS has two matches, and GONE.BAS has none.
    WriteBytes(dir.File("Sample.vbp"), "Form=forms\\FRMMAIN.FRM\r\nClass=clsTwin; twin.CLS\r\n"
                                       "Module=modGone; GONE.BAS\r\n");
    // The project file itself, named in another case.
    HostProject project(dir.File("SAMPLE.VBP"));
    // The path reported is the spelling found on disk, not the one passed to the constructor.
    EXPECT_EQ(project.FileName(), dir.File("Sample.vbp"));
    const auto& components = project.Components();
    ASSERT_EQ(components.size(), 3U);

    EXPECT_EQ(components[0]->FileNames(0), dir.File("Forms/Frmmain.frm"));
    EXPECT_EQ(components[0]->Name(), "frmMain");
    EXPECT_EQ(components[0]->Missing(), std::nullopt);
    // Reading the text goes through the resolved path; the listed spelling would open nothing
    // here.
    EXPECT_NE(components[0]->Text().find("frmMain"), std::string::npos);

    // Two files match: neither is taken, and the component says which.
    const std::string twins = dir.File("twin.CLS") + ": " + dir.File("TWIN.cls") + " and " +
                              dir.File("Twin.cls") +
                              " match it without regard to letter case; none of them is taken";
    // With two candidates the path keeps the listed spelling, since neither file was chosen. The
    // message names TWIN.cls before Twin.cls although Twin.cls was made first: in byte order 'W'
    // (0x57) comes before 'w' (0x77).
    EXPECT_EQ(components[1]->FileNames(0), dir.File("twin.CLS"));
    EXPECT_EQ(components[1]->Missing(), twins);
    // Caught by hand instead of through the macro so that the whole message can be compared with
    // what Missing() said. The ADD_FAILURE line is reached only if Text() returns, which would
    // mean that one of the twins was picked.
    try {
        components[1]->Text();
        ADD_FAILURE() << "read one of two files";
    } catch (const zelvo::vbrt::Refusal& refusal) {
        EXPECT_EQ(refusal.Number, zelvo::vbrt::err::FileNotFound);
        EXPECT_EQ(std::string(refusal.what()), twins);
    }

    // With no match at all the listed spelling stays too, but Missing() gives the plain reason
    // instead of a list of candidates.
    EXPECT_EQ(components[2]->FileNames(0), dir.File("GONE.BAS"));
    EXPECT_EQ(components[2]->Missing(), "File not found");
    EXPECT_ZELVO_ERROR(components[2]->Text(), zelvo::vbrt::err::FileNotFound, "Zlv32");
}

// The rule for listed files holds for the project file itself. Here it stops the constructor,
// because without a single match there is nothing to read; picking either file could open project
// A where B was meant.
TEST(HostProject, AProjectFileThatTwoFilesMatchIsRefusedNamingBoth) {
    TempDir dir;
    WriteBytes(dir.File("Sample.vbp"), "Name=\"A\"\r\n");
    WriteBytes(dir.File("SAMPLE.vbp"), "Name=\"B\"\r\n");
    try {
        HostProject project(dir.File("sample.VBP"));
        ADD_FAILURE() << "opened one of two projects";
    } catch (const zelvo::vbrt::Refusal& refusal) {
        EXPECT_EQ(refusal.Number, zelvo::vbrt::err::FileNotFound);
        EXPECT_EQ(std::string(refusal.what()),
                  dir.File("sample.VBP") + ": " + dir.File("SAMPLE.vbp") + " and " +
                      dir.File("Sample.vbp") +
                      " match it without regard to letter case; none of them is taken");
    }
}

TEST(HostProject, AMissingProjectFileFails) {
    TempDir dir;
    // The constructor itself has to throw, so no HostProject exists without its file having been
    // read.
    EXPECT_ZELVO_ERROR(HostProject(dir.File("none.vbp")), zelvo::vbrt::err::FileNotFound, "Zlv32");
}

// Before any selection even index 0 is out of range. Select takes the zero-based position in
// Components(), so 1 picks clsAccount and 2 is one past the end of the two components.
TEST(HostProject, SelectionGivesTheFirstSelectedComponent) {
    ProjectDir p;
    HostProject project(p.vbp);
    EXPECT_ZELVO_ERROR(project.SelectedComponents(0), zelvo::vbrt::err::SubscriptOutOfRange,
                       "Zlv32");
    project.Select(1);
    // Compares the pointers: the selection hands out the component that the project lists, not a
    // copy of it.
    EXPECT_EQ(project.SelectedComponents(0), project.Components()[1]);
    EXPECT_ZELVO_ERROR(project.Select(2), zelvo::vbrt::err::SubscriptOutOfRange, "Zlv32");
}

TEST(HostProject, TheToolboxRecordsEachClassOnceAndRefusesAnEmptyOne) {
    ProjectDir p;
    HostProject project(p.vbp);
    // The repeated MSGrid.Grid must be dropped without an error. An empty identifier, in contrast,
    // is an error and leaves the list as it was.
    for (const char* id : {"MSGrid.Grid", "VB.CommandButton", "MSGrid.Grid"}) {
        project.AddToolboxProgID(id, std::nullopt);
    }
    EXPECT_ZELVO_ERROR(project.AddToolboxProgID("", std::nullopt),
                       zelvo::vbrt::err::InvalidArgument, "Zlv32");
    EXPECT_EQ(project.ToolboxProgIDs(),
              (std::vector<std::string>{"MSGrid.Grid", "VB.CommandButton"}));
    EXPECT_EQ(ReadBytes(p.vbp), ProjectBytes) << "the toolbox is not written to the project file";
}

// There is no call to Save here: AddFile itself must have written the project file by the time it
// returns. The new lines go after the Reference line, not directly after the last component line.
TEST(HostProject, AddFileWritesTheComponentLineBeforeTheSettings) {
    ProjectDir p;
    WriteBytes(p.dir.File("frmNew.frm"), "VERSION 4.00\r\nBegin VB.Form frmNew\r\nEnd\r\n");
    // The name attribute differs from the file's stem on purpose: the Class line must say clsUtil,
    // taken from inside the file, and not Util.
    WriteBytes(p.dir.File("sub/Util.cls"),
               "VERSION 1.0 CLASS\r\nBEGIN\r\nEND\r\nAttribute VB_Name = \"clsUtil\"\r\n");
    HostProject project(p.vbp);
    project.AddFile(p.dir.File("frmNew.frm"));
    project.AddFile(p.dir.File("sub/Util.cls"));
    // Everything from ProjWinSize on must come out unchanged behind the two added lines, which
    // stand in the order of the calls.
    const std::string settings = ProjectBytes.substr(ProjectBytes.find("ProjWinSize"));
    EXPECT_EQ(ReadBytes(p.vbp), ProjectBytes.substr(0, ProjectBytes.find("ProjWinSize")) +
                                    "Form=frmNew.frm\r\nClass=clsUtil; sub/Util.cls\r\n" +
                                    settings);
    ASSERT_EQ(project.Components().size(), 4U);
    // Two components were there and two were added, so the second addition sits at index 3.
    EXPECT_EQ(project.Components()[3]->Name(), "clsUtil");
}

// A project of the later versions: components of every kind are listed, forms and the kinds
// without a name of their own (user controls, designers ...) named by their files; a form added
// goes after the last component, before the add-ins' sections.
TEST(HostProject, ListsTheComponentsOfLaterVersions) {
    // Seven of these lines are components; Type, Reference and Object are not. The bracketed
    // section and the blank line before it must survive an addition.
    const std::string bytes =
        "Type=Exe\r\n"
        "Reference=*\\G{00020430-0000-0000-C000-000000000046}#2.0#0#"
        "stdole2.tlb#OLE Automation\r\n"
        "Object={831FDD16-0C5C-11D2-A9FC-0000F8754DA1}#2.0#0; MSCOMCTL.OCX\r\n"
        "Form=frmMain.frm\r\n"
        "Module=modMain; modMain.bas\r\n"
        "Class=clsDialog; clsDialog.cls\r\n"
        "UserControl=ctlGauge.ctl\r\n"
        "PropertyPage=ppgGauge.pag\r\n"
        "UserDocument=docHelp.dob\r\n"
        "Designer=DataEnvironment1.Dsr\r\n"
        "Startup=\"frmMain\"\r\n"
        "Name=\"Gauges\"\r\n"
        "\r\n"
        "[MS Transaction Server]\r\n"
        "AutoRefresh=1\r\n";
    TempDir dir;
    const std::string vbp = dir.File("Gauges.vbp");
    WriteBytes(vbp, bytes);
    WriteBytes(dir.File("frmMain.frm"), "VERSION 5.00\r\nBegin VB.Form frmMain\r\nEnd\r\n"
                                        "Attribute VB_Name = \"frmMain\"\r\n");
    // Only the form and the user control exist on disk. The property page, user document and
    // designer therefore get their names from their file stems, and the module and class from
    // their own project lines.
    WriteBytes(dir.File("ctlGauge.ctl"), "VERSION 5.00\r\nBegin VB.UserControl ctlGauge\r\n"
                                         "End\r\nAttribute VB_Name = \"ctlGauge\"\r\n");
    HostProject project(vbp);
    std::vector<std::string> listed;
    for (const auto& component : project.Components()) {
        // Joins name and bare file name, so one vector comparison checks the count, the order and
        // both values, and a failure prints the whole list.
        listed.push_back(component->Name() + " " +
                         std::filesystem::path(component->FileNames(0)).filename().string());
    }
    EXPECT_EQ(listed, (std::vector<std::string>{"frmMain frmMain.frm", "modMain modMain.bas",
                                                "clsDialog clsDialog.cls", "ctlGauge ctlGauge.ctl",
                                                "ppgGauge ppgGauge.pag", "docHelp docHelp.dob",
                                                "DataEnvironment1 DataEnvironment1.Dsr"}));

    WriteBytes(dir.File("frmNew.frm"), "VERSION 4.00\r\nBegin VB.Form frmNew\r\nEnd\r\n");
    project.AddFile(dir.File("frmNew.frm"));
    // Startup is the first line after the last component (the Designer line), so the cut here
    // marks where the new Form line belongs, even though it then stands far from the other Form
    // line.
    const std::size_t settings = bytes.find("Startup=");
    EXPECT_EQ(ReadBytes(vbp),
              bytes.substr(0, settings) + "Form=frmNew.frm\r\n" + bytes.substr(settings));
}

// A failed addition must change neither the file nor the list in memory. The file is compared
// after each attempt, so a failure points at the attempt that wrote something.
TEST(HostProject, AddFileThatCannotBeAddedFailsWith60059AndLeavesTheProjectFile) {
    ProjectDir p;
    WriteBytes(p.dir.File("notes.txt"), "text");
    HostProject project(p.vbp);
    // Three different reasons for one error: the file is not there, it is no kind of component, or
    // the project lists it already.
    for (const std::string& file :
         {p.dir.File("missing.frm"), p.dir.File("notes.txt"), p.dir.File("MAIN.FRM")}) {
        SCOPED_TRACE(file);
        EXPECT_ZELVO_ERROR(project.AddFile(file), zelvo::vbrt::err::CannotAddFile, "Zlv32");
        EXPECT_EQ(ReadBytes(p.vbp), ProjectBytes);
    }
    EXPECT_EQ(project.Components().size(), 2U);
}

// A form's file is read for its name only when the name is asked for, not when the project is.
TEST(HostProject, AFormIsReadForItsNameOnlyWhenTheNameIsAskedFor) {
    ProjectDir p;
    // Removed before the project is opened, so the constructor cannot have read a name from it;
    // "frmLater" can only come from a read made when Name() is called.
    std::filesystem::remove(p.dir.File("MAIN.FRM"));
    HostProject project(p.vbp);
    WriteBytes(p.dir.File("MAIN.FRM"), "VERSION 4.00\r\nBegin VB.Form frmLater\r\nEnd\r\n"
                                       "Attribute VB_Name = \"frmLater\"\r\n");
    EXPECT_EQ(project.Components()[0]->Name(), "frmLater");
    // Read once: the name stays what it was found to be.
    WriteBytes(p.dir.File("MAIN.FRM"), "Attribute VB_Name = \"frmOther\"\r\n");
    EXPECT_EQ(project.Components()[0]->Name(), "frmLater");
}

// A form whose first name attribute line starts at `offset`; a second one follows it.
std::string FormWithNameAt(std::size_t offset, const std::string& lineEnd = "\r\n") {
    // The text is built up to exactly `offset` bytes: this head, whole filler lines, then one Tag
    // line whose length takes up the remainder. With CR LF the head is 39 bytes and the tail needs
    // at least 16 more, so offsets below 55 would make the unsigned length of the filler wrap
    // around.
    std::string text = "VERSION 4.00" + lineEnd + "Begin VB.Form frmPadded" + lineEnd;
    // A filler line is 37 bytes with CR LF. The loop stops with 44 to 80 bytes still to fill,
    // which leaves room for the Tag line and the End line, so the subtraction below cannot go
    // under zero.
    while (text.size() + 80 < offset) {
        text += "   Caption = \"" + std::string(20, 'x') + "\"" + lineEnd;
    }
    const std::string end = lineEnd + "End" + lineEnd;
    // The 9 is the length of "   Tag = ". With 60 bytes left and a 7-byte end, 44 letters are
    // written: 9 + 44 + 7 = 60, and the attribute then starts at `offset`.
    text += "   Tag = " + std::string(offset - text.size() - end.size() - 9, 'y') + end;
    // The second name would show up if a reader took the last attribute, or skipped the first one
    // when it is split between two reads.
    return text + "Attribute VB_Name = \"frmPadded\"" + lineEnd + "Attribute VB_Name = \"second\"";
}

// A listed module is read no further than its name and never past a bound; anything but a
// regular file is not read at all (a pipe would wait for a writer, a device never end): its
// component is named by the file's stem.
TEST(HostProject, AListedFileIsReadOnlyAsFarAsItsNameAndOnlyWhenItIsAFile) {
    constexpr std::size_t Limit = zelvo::headless::ModuleNameReadLimit;
    // The attribute line is 31 bytes without its line end. From Limit - 40 it ends before the
    // bound; from Limit - 10 only "Attribute " lies within it, so the stem is used. The block
    // cases turn on 65536: from 65529 the word is cut after "Attribu", and from 65537 the CR
    // before the name is the last byte of one block and its LF the first of the next.
    const struct {
        const char* name;
        std::string listed;                    // the component line's file
        void (*make)(const std::string& path); // makes it in the project's folder
        std::string expected;
    } cases[] = {
        {"a pipe", "Waiting.frm", [](const std::string& path) { ::mkfifo(path.c_str(), 0600); },
         "Waiting"},
        {"an endless device", "/dev/zero", nullptr, "zero"},
        {"a folder", "Folder.frm",
         [](const std::string& path) { std::filesystem::create_directory(path); }, "Folder"},
        {"a missing file", "Missing.frm", nullptr, "Missing"},
        {"no name attribute", "Nameless.frm",
         [](const std::string& path) {
             // The name on the Begin line is not a substitute for the attribute: the result is the
             // stem "Nameless", not "f".
             WriteBytes(path, "VERSION 4.00\r\nBegin VB.Form f\r\nEnd\r\n");
         },
         "Nameless"},
        {"the name past the bound", "Past.frm",
         [](const std::string& path) { WriteBytes(path, FormWithNameAt(Limit)); }, "Past"},
        {"the name cut by the bound", "Cut.frm",
         [](const std::string& path) { WriteBytes(path, FormWithNameAt(Limit - 10)); }, "Cut"},
        {"the name just within the bound", "Within.frm",
         [](const std::string& path) { WriteBytes(path, FormWithNameAt(Limit - 40)); },
         "frmPadded"},
        {"the name across a block's end", "Across.frm",
         [](const std::string& path) { WriteBytes(path, FormWithNameAt((1 << 16) - 7)); },
         "frmPadded"},
        {"a CR LF split by a block's end", "Split.frm",
         [](const std::string& path) { WriteBytes(path, FormWithNameAt((1 << 16) + 1)); },
         "frmPadded"},
        {"lone line feeds", "Feeds.frm",
         [](const std::string& path) { WriteBytes(path, FormWithNameAt(70000, "\n")); },
         "frmPadded"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder for each case keeps one case's pipe or folder out of the next one's.
        TempDir dir;
        const auto vbp = dir.File("P.vbp");
        WriteBytes(vbp, "Form=" + c.listed + "\r\nName=\"P\"\r\n");
        // No maker means that the test creates nothing: /dev/zero is there already, listed by its
        // absolute path, and Missing.frm has to stay absent.
        if (c.make != nullptr) {
            c.make(dir.File(c.listed));
        }
        HostProject project(vbp);
        // An assertion rather than an expectation, because the next line indexes the list.
        ASSERT_EQ(project.Components().size(), 1U);
        EXPECT_EQ(project.Components()[0]->Name(), c.expected);
    }
}

TEST(HostProject, AddFileRefusesWhatIsNoRegularFileWithoutWaitingForIt) {
    ProjectDir p;
    // Both names end in .frm, so neither can be refused for its extension; what is left is that
    // they are not regular files.
    const auto fifo = p.dir.File("Waiting.frm");
    // Checked because a missing file is refused with the same error: if the pipe were not made,
    // the test would pass without having tried one.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(p.dir.File("Folder.frm"));
    HostProject project(p.vbp);
    for (const std::string& file : {fifo, p.dir.File("Folder.frm")}) {
        SCOPED_TRACE(file);
        EXPECT_ZELVO_ERROR(project.AddFile(file), zelvo::vbrt::err::CannotAddFile, "Zlv32");
    }
    EXPECT_EQ(ReadBytes(p.vbp), ProjectBytes);
}

// Only a project file is read as one: a regular file within the bound, of "Key=value",
// "[Section]" and blank lines; anything else is refused and never written.
TEST(HostProject, WhatIsNoProjectFileIsRefused) {
    // The order of the checks shows in the errors: kind of file first (PathFileAccess), then size
    // (OutOfMemory), then contents (InvalidFileFormat). The NUL case needs its s suffix: a plain
    // literal would end at the NUL, and the byte under test would never reach the file.
    const struct {
        const char* name;
        void (*make)(const std::string& path);
        std::int32_t error;
    } cases[] = {
        {"a NUL byte",
         [](const std::string& path) { WriteBytes(path, "Form=a.frm\r\nName=\"P\0\"\r\n"s); },
         zelvo::vbrt::err::InvalidFileFormat},
        {"binary bytes",
         [](const std::string& path) {
             // The literal is split after \x7F because a hexadecimal escape takes every hex digit
             // that follows, and the E of ELF is one. The line holds an "=", so it is not refused
             // merely for lacking one.
             WriteBytes(path, "Form=a.frm\r\n\x7F"
                              "ELF\x02\x01=\r\n");
         },
         zelvo::vbrt::err::InvalidFileFormat},
        {"a line of plain text",
         [](const std::string& path) { WriteBytes(path, "Form=a.frm\nsome notes\n"); },
         zelvo::vbrt::err::InvalidFileFormat},
        {"a value without a key", [](const std::string& path) { WriteBytes(path, "=a.frm\r\n"); },
         zelvo::vbrt::err::InvalidFileFormat},
        {"a pipe", [](const std::string& path) { ::mkfifo(path.c_str(), 0600); },
         zelvo::vbrt::err::PathFileAccess},
        {"an endless device",
         [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); },
         zelvo::vbrt::err::PathFileAccess},
        {"a file past the bound",
         [](const std::string& path) {
             WriteBytes(path, "Form=a.frm\r\n");
             // Growing the file fills it with zero bytes up to one byte past the limit. Those
             // would be a format error if they were read, so OutOfMemory shows that the size is
             // checked before the contents.
             std::filesystem::resize_file(path, zelvo::headless::ProjectFileLimit + 1);
         },
         zelvo::vbrt::err::OutOfMemory},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto vbp = dir.File("P.vbp");
        c.make(vbp);
        // Braces, because HostProject(vbp) standing as a statement of its own would declare a new
        // variable named vbp instead of opening the file.
        EXPECT_ZELVO_ERROR(HostProject{vbp}, c.error, "Zlv32");
    }
}

// Each line keeps its own line end; the added one takes the file's, before the first section.
TEST(HostProject, AddFileKeepsTheLineEndsAndTheSectionsAfterTheComponents) {
    // In the mixed case the first line end is a lone CR, so the added line gets a CR while the CR
    // LF above it stays. A file without any line end gets CR LF, both for its last line and for
    // the added one. The indented Form=x belongs to the section and is no component; if it
    // counted, the new line would land after it.
    const struct {
        const char* name;
        std::string before;
        std::string after;
    } cases[] = {
        {"LF", "Form=MAIN.FRM\nName=\"P\"\n", "Form=MAIN.FRM\nForm=frmNew.frm\nName=\"P\"\n"},
        {"mixed, the first one taken", "Type=Exe\rForm=MAIN.FRM\r\nName=\"P\"",
         "Type=Exe\rForm=MAIN.FRM\r\nForm=frmNew.frm\rName=\"P\""},
        {"a last line without an end", "Form=MAIN.FRM", "Form=MAIN.FRM\r\nForm=frmNew.frm\r\n"},
        {"before an add-in's section and its blank lines",
         "Form=MAIN.FRM\r\n  \r\n[MS Transaction Server]\r\nAutoRefresh=1\r\n\tForm=x\r\n",
         "Form=MAIN.FRM\r\nForm=frmNew.frm\r\n  \r\n[MS Transaction Server]\r\nAutoRefresh=1\r\n"
         "\tForm=x\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectDir p;
        // Replaces the fixture's project text but keeps its folder, where MAIN.FRM already lies.
        WriteBytes(p.vbp, c.before);
        WriteBytes(p.dir.File("frmNew.frm"), "VERSION 4.00\r\nBegin VB.Form frmNew\r\nEnd\r\n");
        HostProject project(p.vbp);
        project.AddFile(p.dir.File("frmNew.frm"));
        EXPECT_EQ(ReadBytes(p.vbp), c.after);
    }
}

// A project file that another program added to since it was read is read again for an addition:
// nothing it added is lost, and its components are the project's.
TEST(HostProject, AddFileKeepsWhatOthersAddedMeanwhile) {
    ProjectDir p;
    WriteBytes(p.dir.File("frmA.frm"), "VERSION 4.00\r\nBegin VB.Form frmA\r\nEnd\r\n");
    WriteBytes(p.dir.File("frmB.frm"), "VERSION 4.00\r\nBegin VB.Form frmB\r\nEnd\r\n");
    // Opened before the other object writes, so its view of the file is out of date by the time it
    // adds frmB. Writing from that view would drop the frmA line.
    HostProject first(p.vbp);
    const auto form = first.Components()[0];
    HostProject second(p.vbp);
    second.AddFile(p.dir.File("frmA.frm"));
    first.AddFile(p.dir.File("frmB.frm"));
    EXPECT_EQ(ReadBytes(p.vbp),
              "Form=MAIN.FRM\r\nClass=clsAccount; sub\\ACCOUNT.CLS\r\n"
              "Object={00028C01-0000-0000-0000-000000000046}#1.0#0; DBGRID32.OCX\r\n"
              "Reference=*\\G{00025E01-0000-0000-C000-000000000046}#4.0#0#C:\\DAO.DLL#DAO\r\n"
              "Form=frmA.frm\r\nForm=frmB.frm\r\n" +
                  ProjectBytes.substr(ProjectBytes.find("ProjWinSize")));
    // Reading the file again also refreshes the list: the two original components, then frmA from
    // the other object, then its own frmB.
    ASSERT_EQ(first.Components().size(), 4U);
    // Callers may hold a component across an addition, so the second reading has to keep the
    // existing objects and not build new ones for the same lines.
    EXPECT_EQ(first.Components()[0], form) << "a component listed before stays the same object";
    EXPECT_EQ(first.Components()[2]->FileNames(0), p.dir.File("frmA.frm"));
    // The one file is listed once, whoever added it.
    EXPECT_ZELVO_ERROR(first.AddFile(p.dir.File("frmA.frm")), zelvo::vbrt::err::CannotAddFile,
                       "Zlv32");
}

// The changed flag is cleared in two ways, by saving and by reloading, so it is set again in
// between to see each one work.
TEST(HostComponent, SavingElsewhereCopiesTheFileAndClearsTheChangedFlag) {
    ProjectDir p;
    HostProject project(p.vbp);
    const auto form = project.Components()[0];
    form->MarkDirty(true);
    EXPECT_TRUE(form->IsDirty());
    std::int16_t flag = 0;
    form->SaveAs(p.dir.File("copy.frm"), flag);
    EXPECT_FALSE(form->IsDirty());
    // The component now belongs to the new path, while the original file stays where it was, as
    // the next comparison needs.
    EXPECT_EQ(form->FileNames(0), p.dir.File("copy.frm"));
    EXPECT_EQ(ReadBytes(p.dir.File("copy.frm")), ReadBytes(p.dir.File("MAIN.FRM")));
    form->MarkDirty(true);
    form->Reload();
    EXPECT_FALSE(form->IsDirty());
}

} // namespace

#include "headless/HostProject.h"

#include "TestSupport.h"
#include "vbrt/Error.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;
using zelvo::headless::HostProject;

const std::string ProjectBytes =
    "Form=MAIN.FRM\r\n"
    "Class=clsAccount; sub\\ACCOUNT.CLS\r\n"
    "Object={00028C01-0000-0000-0000-000000000046}#1.0#0; DBGRID32.OCX\r\n"
    "Reference=*\\G{00025E01-0000-0000-C000-000000000046}#4.0#0#C:\\DAO.DLL#DAO\r\n"
    "ProjWinSize=152,402,248,215\r\n"
    "Name=\"Sample\"\r\n"
    "ExeName=\"Sample.exe\"\r\n"
    "HelpFile=\"\"\r\n";

struct ProjectDir {
    TempDir dir;
    std::string vbp = dir.File("Sample.vbp");
    ProjectDir() {
        WriteBytes(vbp, ProjectBytes);
        std::filesystem::create_directory(dir.path() / "sub");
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
    EXPECT_EQ(components[0]->Name(), "frmMain") << "a form is named by its file";
    EXPECT_EQ(components[0]->FileNames(0), p.dir.File("MAIN.FRM"));
    EXPECT_EQ(components[1]->Name(), "clsAccount");
    EXPECT_EQ(components[1]->FileNames(0), p.dir.File("sub/ACCOUNT.CLS"));
    EXPECT_ZELVO_ERROR(components[0]->FileNames(1), zelvo::vbrt::err::SubscriptOutOfRange, "Zlv32");
    // Every line is kept: saving writes the file back as it was.
    project.Save();
    EXPECT_EQ(ReadBytes(p.vbp), ProjectBytes);
}

TEST(HostProject, AMissingProjectFileFails) {
    TempDir dir;
    EXPECT_ZELVO_ERROR(HostProject(dir.File("none.vbp")), zelvo::vbrt::err::FileNotFound, "Zlv32");
}

TEST(HostProject, SelectionGivesTheFirstSelectedComponent) {
    ProjectDir p;
    HostProject project(p.vbp);
    EXPECT_ZELVO_ERROR(project.SelectedComponents(0), zelvo::vbrt::err::SubscriptOutOfRange,
                       "Zlv32");
    project.Select(1);
    EXPECT_EQ(project.SelectedComponents(0), project.Components()[1]);
    EXPECT_ZELVO_ERROR(project.Select(2), zelvo::vbrt::err::SubscriptOutOfRange, "Zlv32");
}

TEST(HostProject, TheToolboxRecordsEachClassOnceAndRefusesAnEmptyOne) {
    ProjectDir p;
    HostProject project(p.vbp);
    for (const char* id : {"MSGrid.Grid", "VB.CommandButton", "MSGrid.Grid"}) {
        project.AddToolboxProgID(id, std::nullopt);
    }
    EXPECT_ZELVO_ERROR(project.AddToolboxProgID("", std::nullopt),
                       zelvo::vbrt::err::InvalidArgument, "Zlv32");
    EXPECT_EQ(project.ToolboxProgIDs(),
              (std::vector<std::string>{"MSGrid.Grid", "VB.CommandButton"}));
    EXPECT_EQ(ReadBytes(p.vbp), ProjectBytes) << "the toolbox is not written to the project file";
}

TEST(HostProject, AddFileWritesTheComponentLineBeforeTheSettings) {
    ProjectDir p;
    WriteBytes(p.dir.File("frmNew.frm"), "VERSION 4.00\r\nBegin VB.Form frmNew\r\nEnd\r\n");
    WriteBytes(p.dir.File("sub/Util.cls"),
               "VERSION 1.0 CLASS\r\nBEGIN\r\nEND\r\nAttribute VB_Name = \"clsUtil\"\r\n");
    HostProject project(p.vbp);
    project.AddFile(p.dir.File("frmNew.frm"));
    project.AddFile(p.dir.File("sub/Util.cls"));
    const std::string settings = ProjectBytes.substr(ProjectBytes.find("ProjWinSize"));
    EXPECT_EQ(ReadBytes(p.vbp), ProjectBytes.substr(0, ProjectBytes.find("ProjWinSize")) +
                                    "Form=frmNew.frm\r\nClass=clsUtil; sub/Util.cls\r\n" +
                                    settings);
    ASSERT_EQ(project.Components().size(), 4U);
    EXPECT_EQ(project.Components()[3]->Name(), "clsUtil");
}

TEST(HostProject, AddFileThatCannotBeAddedFailsWith60059AndLeavesTheProjectFile) {
    ProjectDir p;
    WriteBytes(p.dir.File("notes.txt"), "text");
    HostProject project(p.vbp);
    for (const std::string& file :
         {p.dir.File("missing.frm"), p.dir.File("notes.txt"), p.dir.File("MAIN.FRM")}) {
        SCOPED_TRACE(file);
        EXPECT_ZELVO_ERROR(project.AddFile(file), zelvo::vbrt::err::CannotAddFile, "Zlv32");
        EXPECT_EQ(ReadBytes(p.vbp), ProjectBytes);
    }
    EXPECT_EQ(project.Components().size(), 2U);
}

TEST(HostComponent, SavingElsewhereCopiesTheFileAndClearsTheChangedFlag) {
    ProjectDir p;
    HostProject project(p.vbp);
    const auto form = project.Components()[0];
    form->MarkDirty(true);
    EXPECT_TRUE(form->IsDirty());
    std::int16_t flag = 0;
    form->SaveAs(p.dir.File("copy.frm"), flag);
    EXPECT_FALSE(form->IsDirty());
    EXPECT_EQ(form->FileNames(0), p.dir.File("copy.frm"));
    EXPECT_EQ(ReadBytes(p.dir.File("copy.frm")), ReadBytes(p.dir.File("MAIN.FRM")));
    form->MarkDirty(true);
    form->Reload();
    EXPECT_FALSE(form->IsDirty());
}

} // namespace

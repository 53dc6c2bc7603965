#include "headless/HostComponent.h"

#include "ScriptedToolkitFixture.h"
#include "TestSupport.h"
#include "headless/HeadlessToolkit.h"
#include "platform/Toolkit.h"
#include "vbrt/Error.h"
#include "vbrt/Text.h"

#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

namespace {

using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;
using zelvo::headless::HostComponent;
namespace err = zelvo::vbrt::err;

// Windows-1252 text with an e acute (0xE9), CR LF and lone LF line ends, no final line end.
const std::string FormBytes = "VERSION 4.00\r\nBegin VB.Form frmCaf\xE9\r\n"
                              "   Caption = \"Caf\xE9\"\nEnd\r\n"
                              "Attribute VB_Name = \"frmCafe\"";
// Differs from FormBytes in its letters, its line ends and its final CR LF, so a comparison shows
// clearly which of the two texts is held or on disk.
const std::string EditedBytes = "VERSION 4.00\r\nBegin VB.Form frmCafe\r\n"
                                "   Caption = \"Men\xFC \xE9t\xE9\"\r\nEnd\r\n"
                                "Attribute VB_Name = \"frmCafe\"\r\n";

TEST(HostComponent, TheTextIsReadWhenFirstAskedForAndKeptByteForByte) {
    TempDir dir;
    const auto file = dir.File("CAFE.FRM");
    HostComponent form(file); // no file yet: nothing is read on construction
    WriteBytes(file, FormBytes);
    EXPECT_EQ(form.Text(), FormBytes);
    // The match starts at the C, so 3 further on is the e acute itself. The cast is needed because
    // plain char may be signed, and 0xE9 would then compare as a negative number.
    EXPECT_EQ(static_cast<unsigned char>(form.Text()[FormBytes.find("Caf\xE9") + 3]), 0xE9U);
    EXPECT_FALSE(form.IsDirty());
    // Held by the component: a later change on disk shows only after a reload.
    WriteBytes(file, "Attribute VB_Name = \"frmOther\"\r\n");
    EXPECT_EQ(form.Text(), FormBytes);
}

// Only a regular file within the bound is read; a failed read is tried again next time.
TEST(HostComponent, TheTextIsReadOnlyFromARegularFileWithinTheBound) {
    // The bound is the largest size still read: Limit bytes are accepted and Limit + 1 are
    // refused.
    constexpr std::size_t Limit = zelvo::headless::ComponentTextLimit;
    const struct {
        const char* name;
        void (*make)(const std::string& path);
        std::int32_t error; // 0: read
    } cases[] = {
        {"a pipe", [](const std::string& path) { ::mkfifo(path.c_str(), 0600); },
         err::PathFileAccess},
        {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); },
         err::PathFileAccess},
        {"a missing file", nullptr, err::FileNotFound},
        {"one byte past the bound",
         [](const std::string& path) { WriteBytes(path, std::string(Limit + 1, 'x')); },
         err::OutOfMemory},
        {"just the bound",
         [](const std::string& path) { WriteBytes(path, std::string(Limit, 'x')); }, 0},
        {"an empty file", [](const std::string& path) { WriteBytes(path, ""); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto file = dir.File("Module.bas");
        if (c.make != nullptr) {
            c.make(file);
        }
        HostComponent component("Module1", file);
        if (c.error != 0) {
            // The pipe has no writer, so code that opened it in the ordinary blocking way would
            // hang here instead of failing.
            EXPECT_ZELVO_ERROR(component.Text(), c.error, "Zlv32");
            // Whatever stood at the path gives way to an ordinary file, and the same component
            // must now read it, so a failure is not remembered. For the missing file, remove finds
            // nothing and just returns false.
            std::filesystem::remove(file);
            WriteBytes(file, "Attribute VB_Name = \"Module1\"\r\n");
            EXPECT_EQ(component.Text(), "Attribute VB_Name = \"Module1\"\r\n");
        } else {
            // An empty file counts as read: its text is empty and no error is raised.
            EXPECT_EQ(component.Text(), ReadBytes(file));
        }
    }
}

TEST(HostComponent, AnEditChangesTheComponentButNotItsFile) {
    TempDir dir;
    const auto file = dir.File("CAFE.FRM");
    WriteBytes(file, FormBytes);
    HostComponent form(file);
    form.EditText(EditedBytes);
    EXPECT_TRUE(form.IsDirty());
    EXPECT_EQ(form.Text(), EditedBytes);
    // The edit lives only in the component until SaveAs is called.
    EXPECT_EQ(ReadBytes(file), FormBytes);
}

TEST(HostComponent, SaveAsWritesTheTextThereMakesItTheFileAndClearsTheChangedFlag) {
    const struct {
        const char* name;
        const char* target; // in the component's folder
        bool edit;
    } cases[] = {
        {"edited, to its own file", "Cafe.frm", true},
        {"edited, to another file", "Copy.frm", true},
        {"unedited, to its own file", "Cafe.frm", false},
        {"unedited, to another file", "Copy.frm", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto file = dir.File("Cafe.frm");
        const auto target = dir.File(c.target);
        // No name attribute: the form is named by its first file's stem and keeps that name.
        const std::string original = "VERSION 4.00\r\nBegin VB.Form Caf\xE9\r\nEnd\r\n";
        // One more line is appended, so the two texts differ in length as well as in content.
        const std::string edited = original + "Caption = \"Men\xFC\"\r\n";
        WriteBytes(file, original);
        HostComponent form(file);
        if (c.edit) {
            form.EditText(edited);
        } else {
            // Without an edit the flag is set by hand, so that the save has something to clear.
            // The text has not been read yet in these cases: SaveAs must fetch it from the file
            // before it writes, even when both are the same path, where opening the target for
            // writing first would empty the source.
            form.MarkDirty(true);
        }
        std::int16_t flag = 0;
        form.SaveAs(target, flag);
        // Goes in as 0 and must still be 0 after a save that succeeds.
        EXPECT_EQ(flag, 0);
        EXPECT_FALSE(form.IsDirty());
        EXPECT_EQ(form.FileNames(0), target);
        EXPECT_EQ(ReadBytes(target), c.edit ? edited : original);
        EXPECT_EQ(form.Text(), c.edit ? edited : original);
        // When the target is the component's own file, its old content is meant to be replaced, so
        // there is no old file to compare.
        if (target != file) {
            EXPECT_EQ(ReadBytes(file), original) << "the old file is left as it was";
        }
        // The name is asked for here for the first time, after the save. It must still be the stem
        // of Cafe.frm and not become "Copy".
        EXPECT_EQ(form.Name(), "Cafe");
    }
}

TEST(HostComponent, ReloadReadsTheFileAgainAndClearsTheChangedFlag) {
    TempDir dir;
    const auto file = dir.File("CAFE.FRM");
    WriteBytes(file, FormBytes);
    HostComponent form(file);
    EXPECT_EQ(form.Text(), FormBytes);
    // An unsaved edit that the reload has to throw away.
    form.EditText("edited in the environment");
    // A tool rewrites the file and has the environment read it again.
    WriteBytes(file, EditedBytes);
    form.Reload();
    EXPECT_FALSE(form.IsDirty());
    EXPECT_EQ(form.Text(), EditedBytes);
    // Reloading changes the text but not the file the component belongs to.
    EXPECT_EQ(form.FileNames(0), file);
}

TEST(HostComponent, AFailedSaveOrReloadKeepsTheTextTheFileAndTheChangedFlag) {
    TempDir dir;
    const auto file = dir.File("CAFE.FRM");
    WriteBytes(file, FormBytes);
    HostComponent form(file);
    form.EditText(EditedBytes);
    std::int16_t flag = 0;
    // The folder "missing" does not exist. The save must fail and not make it, as the next check
    // confirms.
    EXPECT_ZELVO_ERROR(form.SaveAs(dir.File("missing/CAFE.FRM"), flag), err::PathNotFound, "Zlv32");
    EXPECT_FALSE(std::filesystem::exists(dir.File("missing")));
    // With its file gone the component has nothing to reload from, so the edited text it holds is
    // the only copy left.
    std::filesystem::remove(file);
    EXPECT_ZELVO_ERROR(form.Reload(), err::FileNotFound, "Zlv32");
    EXPECT_TRUE(form.IsDirty());
    EXPECT_EQ(form.Text(), EditedBytes);
    // Still the first path, although the save was aimed elsewhere and the file is no longer on
    // disk.
    EXPECT_EQ(form.FileNames(0), file);
}

// A new component that was never saved has no file of its own: its name is its file name.
TEST(HostComponent, ANewComponentIsNamedByItsFileNameUntilItIsSaved) {
    TempDir dir;
    // An empty path makes a component without a file, so its text starts out empty and asking for
    // it is no error.
    HostComponent form("");
    // The two need to agree only when letter case is ignored.
    EXPECT_TRUE(zelvo::vbrt::EqualsAnyCase(form.Name(), form.FileNames(0)));
    EXPECT_EQ(form.Text(), "");
    form.EditText(EditedBytes);
    EXPECT_TRUE(form.IsDirty());
    std::int16_t flag = 0;
    form.SaveAs(dir.File("New.frm"), flag);
    EXPECT_FALSE(form.IsDirty());
    EXPECT_EQ(form.FileNames(0), dir.File("New.frm"));
    EXPECT_EQ(ReadBytes(dir.File("New.frm")), EditedBytes);
    // The name comes from the VB_Name attribute in EditedBytes; the stem of the new file would
    // have given "New".
    EXPECT_EQ(form.Name(), "frmCafe") << "once saved, it is named by its file";
}

// The environment's save of a component whose file something else rewrote since the text was
// read asks first: overwrite it, read it again (the changes typed are lost) or leave both.
class HostComponentSaveTest : public testing_support::ScriptedToolkitFixture {};

TEST_F(HostComponentSaveTest, ASaveOverAFileChangedSinceTheTextWasReadAsksFirst) {
    namespace mb = zelvo::mb;
    const struct {
        const char* name;
        std::int16_t answer;
        bool written;
        bool reloaded;
    } cases[] = {
        {"overwrite", mb::Yes, true, false},
        {"read it again", mb::No, false, true},
        {"cancel", mb::Cancel, false, false},
    };
    const std::string outside = EditedBytes + "' saved by another program\r\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = dir.File(std::string(c.name) + ".frm");
        WriteBytes(file, FormBytes);
        HostComponent form(file);
        form.EditText(form.Text() + "' typed in the editor\r\n");
        const std::string typed = form.Text();
        WriteBytes(file, outside);
        const std::size_t asked = toolkit->Requests().size();
        toolkit->QueueAnswers(std::vector<std::int16_t>{c.answer});
        std::int16_t flag = 0;
        form.SaveAs(file, flag);

        ASSERT_EQ(toolkit->Requests().size(), asked + 1);
        EXPECT_EQ(toolkit->Requests().back().Title, "Save Component");
        EXPECT_EQ(toolkit->Requests().back().Prompt,
                  file + "\rhas been changed by something else since it was read.\rYes "
                         "overwrites it with these changes; No reads it again, and these changes "
                         "are lost; Cancel saves nothing.");
        EXPECT_EQ(ReadBytes(file), c.written ? typed : outside);
        EXPECT_EQ(form.Text(), c.reloaded ? outside : typed);
        EXPECT_EQ(form.IsDirty(), !c.written && !c.reloaded);
        // What the component holds now is what a save checks against next.
        if (!form.IsDirty()) {
            form.EditText(form.Text() + "' more\r\n");
            form.SaveAs(file, flag);
            EXPECT_EQ(toolkit->Requests().size(), asked + 1);
            EXPECT_EQ(ReadBytes(file), form.Text());
        }
    }
}

// Unchanged since the text was read, or never read, the file is written without a question.
TEST_F(HostComponentSaveTest, AFileNobodyElseChangedIsWrittenWithoutAQuestion) {
    const auto file = dir.File("CAFE.FRM");
    WriteBytes(file, FormBytes);
    HostComponent read(file);
    read.EditText(read.Text() + "' typed\r\n");
    HostComponent typedOnly(file);
    typedOnly.EditText(EditedBytes);
    std::int16_t flag = 0;
    read.SaveAs(file, flag);
    typedOnly.SaveAs(file, flag);
    EXPECT_TRUE(toolkit->Requests().empty());
}

// Text its code page cannot hold is never saved in part: every save is refused with the reason
// until the text is edited again or read again from the file.
TEST(HostComponent, TextTheCodePageCannotHoldIsNeverSaved) {
    TempDir dir;
    const auto file = dir.File("CAFE.FRM");
    WriteBytes(file, FormBytes);
    HostComponent form(file);
    const std::string why = "The code page Windows-1252 cannot hold these characters: U+03A9";
    form.EditUnheldText(why);
    EXPECT_TRUE(form.IsDirty());
    EXPECT_EQ(form.Text(), FormBytes);
    for (const std::string& target : {file, dir.File("OTHER.FRM")}) {
        SCOPED_TRACE(target);
        std::int16_t flag = 0;
        try {
            form.SaveAs(target, flag);
            ADD_FAILURE() << "saved";
        } catch (const zelvo::vbrt::Refusal& refusal) {
            EXPECT_EQ(refusal.Number, err::InvalidArgument);
            EXPECT_EQ(std::string(refusal.what()), why + "; nothing written");
        }
    }
    EXPECT_EQ(ReadBytes(file), FormBytes);
    EXPECT_FALSE(std::filesystem::exists(dir.File("OTHER.FRM")));
    EXPECT_EQ(form.FileNames(0), file);
    EXPECT_TRUE(form.IsDirty());

    // Edited into text it can hold, the component saves again.
    form.EditText(EditedBytes);
    std::int16_t flag = 0;
    form.SaveAs(file, flag);
    EXPECT_EQ(ReadBytes(file), EditedBytes);

    // Read again from its file, too.
    form.EditUnheldText(why);
    form.Reload();
    EXPECT_FALSE(form.IsDirty());
    form.SaveAs(file, flag);
    EXPECT_EQ(ReadBytes(file), EditedBytes);
}

} // namespace

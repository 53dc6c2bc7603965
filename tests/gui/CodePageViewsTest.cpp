// Modules of other code pages in the desktop host: the pictures' captions, the editor, and the
// project's Encoding choice.
#include <QAction>
#include <QImage>
#include <QMenu>
#include <QTextCursor>
#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "HostFixture.h"
#include "Screenshot.h"
#include "TestSupport.h"
#include "gui/FormPicture.h"
#include "gui/HostWindow.h"
#include "model/clsModule.h"
#include "vbrt/CodePageChoice.h"
#include "vbrt/TextFile.h"

namespace {

using gui_testing::SaveScreenshot;
using testing_support::ReadBytes;
using testing_support::WriteBytes;
using zelvo::gui::HostWindow;

struct PictureCase {
    int Page;
    // The character set a font names for the page; 0 names none.
    int Charset;
    std::string Caption;
    std::string CaptionBytes;
};

// A form whose window and label show the caption, its font naming the character set.
std::string FormWith(const PictureCase& c, int charset) {
    return "VERSION 5.00\r\nBegin VB.Form frmWorld\r\n   Caption         =   \"" + c.CaptionBytes +
           "\"\r\n   ClientHeight    =   1200\r\n   ClientWidth     =   3000\r\n"
           "   BeginProperty Font\r\n      Name            =   \"Arial\"\r\n"
           "      Size            =   9.75\r\n      Charset         =   " +
           std::to_string(charset) +
           "\r\n   EndProperty\r\n   Begin VB.Label lblHello\r\n      Caption         =   \"" +
           c.CaptionBytes +
           "\"\r\n      Height          =   375\r\n      Left            =   240\r\n"
           "      Top             =   240\r\n      Width           =   2415\r\n   End\r\nEnd\r\n"
           "Attribute VB_Name = \"frmWorld\"\r\n";
}

QImage DrawnText(const std::string& text) {
    zelvo::clsModule form;
    zelvo::vbrt::LineSource lines{text};
    form.Read(lines);
    return zelvo::gui::DrawForm(form, 1).convertToFormat(QImage::Format_RGB32);
}

class CodePagePictures : public testing::TestWithParam<PictureCase> {
protected:
    void TearDown() override { zelvo::vbrt::ChooseCodePage(std::nullopt); }
};

// The captions read in the page the font's character set names, as they read when the page is
// chosen outright, and not as the default page would read them.
TEST_P(CodePagePictures, CaptionsAreDrawnInTheFormsCodePage) {
    const auto& c = GetParam();
    const QImage byCharset = DrawnText(FormWith(c, c.Charset));
    EXPECT_TRUE(
        byCharset.save(QStringLiteral(ZELVO_SCREENSHOTS "/picture-codepage-%1.png").arg(c.Page)));
    zelvo::vbrt::ChooseCodePage(zelvo::vbrt::CodePage(c.Page));
    EXPECT_EQ(DrawnText(FormWith(c, 0)), byCharset);
    zelvo::vbrt::ChooseCodePage(zelvo::vbrt::CodePage(1252));
    const QImage byDefault = DrawnText(FormWith(c, 0));
    EXPECT_EQ(byDefault == byCharset, c.Page == 1252);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, CodePagePictures,
    testing::Values(PictureCase{1250, 238, "Žluťoučký kůň", "\x8Elu\x9Dou\xE8k\xFD k\xF9\xF2"},
                    PictureCase{1251, 204, "Привет, мир", "\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0"},
                    PictureCase{1252, 0, "Größe",
                                "Gr\xF6\xDF"
                                "e"},
                    PictureCase{1253, 161, "Καλημέρα", "\xCA\xE1\xEB\xE7\xEC\xDD\xF1\xE1"},
                    PictureCase{1254, 162, "Şehir İçi",
                                "\xDE"
                                "ehir \xDD\xE7i"},
                    PictureCase{932, 128, "日本語", "\x93\xFA\x96\x7B\x8C\xEA"},
                    PictureCase{874, 222, "สวัสดี", "\xCA\xC7\xD1\xCA\xB4\xD5"}),
    [](const auto& row) { return "cp" + std::to_string(row.param.Page); });

class CodePageHostTest : public gui_testing::HostFixture {
protected:
    void TearDown() override { zelvo::vbrt::ChooseCodePage(std::nullopt); }

    static QAction& Encoding(QWidget& window, const char* name) {
        return Named<QAction>(window, name);
    }
};

// The sample's Greek form names the Greek character set: shown in Greek with no choice made; a
// project's Encoding reads its bytes otherwise, and is kept for the project.
TEST_F(CodePageHostTest, TheEditorShowsAFormInItsCodePageAndTheEncodingChoiceIsKept) {
    const QString greek = QStringLiteral("Private m_\u03A0\u03B5\u03BB\u03AC\u03C4\u03B7\u03C2 As");
    const QString cyrillic =
        QStringLiteral("Private m_\u0420\u0435\u043B\u042C\u0444\u0437\u0442 As");
    {
        HostWindow window(registry_);
        window.show();
        ASSERT_TRUE(window.OpenProject(ProjectFile()));
        EXPECT_TRUE(Encoding(window, "actionEncodingAutomatic").isChecked());
        Tree(window).setCurrentItem(ItemOf(Tree(window), QStringLiteral("frmGreek")));
        EXPECT_TRUE(Shown(Editor(window)).contains(greek)) << Shown(Editor(window)).toStdString();
        EXPECT_FALSE(SaveScreenshot(window, "host-window-greek-form").isEmpty());

        Encoding(window, "actionEncoding1251").trigger();
        EXPECT_TRUE(Encoding(window, "actionEncoding1251").isChecked());
        auto& menu = Named<QMenu>(window, "menuEncoding");
        menu.adjustSize();
        EXPECT_FALSE(SaveScreenshot(menu, "host-window-encoding-menu").isEmpty());
        EXPECT_TRUE(Shown(Editor(window)).contains(cyrillic))
            << Shown(Editor(window)).toStdString();
    }
    HostWindow next(registry_);
    ASSERT_TRUE(next.OpenProject(ProjectFile()));
    EXPECT_TRUE(Encoding(next, "actionEncoding1251").isChecked());
    Encoding(next, "actionEncodingAutomatic").trigger();
    Tree(next).setCurrentItem(ItemOf(Tree(next), QStringLiteral("frmGreek")));
    EXPECT_TRUE(Shown(Editor(next)).contains(greek));
}

// 932 gives one character two codes (ED 40 and FA 5C are both U+7E8A): a line the user did not
// edit keeps the code it had, and a typed line is written in the project's code page.
TEST_F(CodePageHostTest, ALineNotEditedKeepsItsBytes) {
    const std::string classFile = ProjectFile("Kanji.cls");
    const std::string before = "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\n"
                               "Attribute VB_Name = \"clsKanji\"\r\n' \xED\x40\r\n";
    WriteBytes(classFile, before);
    WriteBytes(ProjectFile("Kanji.vbp"), "Class=clsKanji; Kanji.cls\r\nName=\"Kanji\"\r\n");
    HostWindow window(registry_);
    window.show();
    ASSERT_TRUE(window.OpenProject(ProjectFile("Kanji.vbp")));
    Encoding(window, "actionEncoding932").trigger();
    Tree(window).setCurrentItem(ItemOf(Tree(window), QStringLiteral("clsKanji")));
    EXPECT_TRUE(Shown(Editor(window)).contains(QStringLiteral("' \u7E8A")));
    Editor(window).moveCursor(QTextCursor::End);
    Editor(window).insertPlainText(QStringLiteral("' \u8868\u7E8A"));
    Trigger(window, "actionSave");
    EXPECT_EQ(ReadBytes(classFile), before + "' \x95\x5C\xFA\x5C");
    EXPECT_TRUE(toolkit->Requests().empty());
}

} // namespace

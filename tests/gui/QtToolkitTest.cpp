// The toolkit with a screen, driving its real dialogs: each is answered from inside its own loop.
#include "gui/QtToolkit.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <QTreeView>
#include <QUrl>
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

#include "ModalDialogs.h"
#include "QtPrinting.h"
#include "Screenshot.h"
#include "TestSupport.h"
#include "vbrt/Error.h"

namespace {

using gui_testing::WhenModal;
using testing_support::TempDir;
using testing_support::WriteBytes;
using zelvo::CommonDialog;
using zelvo::gui::QtToolkit;
namespace mb = zelvo::mb;

// Collects the box's buttons through its button objects and sorts them by enum value. The box
// lists them in an order of its own, so without the sort the comparison with the table would
// depend on the button layout.
std::vector<QMessageBox::StandardButton> ButtonsOf(const QMessageBox& box) {
    std::vector<QMessageBox::StandardButton> shown;
    for (QAbstractButton* button : box.buttons()) {
        shown.push_back(box.standardButton(button));
    }
    std::sort(shown.begin(), shown.end());
    return shown;
}

// Each style is a sum: the small number picks the buttons, the multiple of 16 the icon, and 256 or
// 512 moves the default to the second or third button. 308 is 4 + 48 + 256: Yes and No, the
// warning icon, and the second button, No, as default. A row's buttons must be listed in ascending
// enum value, because ButtonsOf sorts what the box shows.
TEST(QtToolkitTest, MessageBoxShowsTheStyleValuesButtonsIconAndDefaultButton) {
    const struct {
        std::int32_t style;
        std::vector<QMessageBox::StandardButton> buttons; // in Qt's order of values
        QMessageBox::Icon icon;
        QMessageBox::StandardButton defaultButton;
        std::int16_t answer; // Enter presses the default button
    } cases[] = {
        {0, {QMessageBox::Ok}, QMessageBox::NoIcon, QMessageBox::Ok, mb::OK},
        {1 + 16,
         {QMessageBox::Ok, QMessageBox::Cancel},
         QMessageBox::Critical,
         QMessageBox::Ok,
         mb::OK},
        {2 + 32 + 512,
         {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore},
         QMessageBox::Question,
         QMessageBox::Ignore,
         mb::Ignore},
        {3,
         {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel},
         QMessageBox::NoIcon,
         QMessageBox::Yes,
         mb::Yes},
        {4 + 48,
         {QMessageBox::Yes, QMessageBox::No},
         QMessageBox::Warning,
         QMessageBox::Yes,
         mb::Yes},
        // The save question of the copy tool: No is the default.
        {308, {QMessageBox::Yes, QMessageBox::No}, QMessageBox::Warning, QMessageBox::No, mb::No},
        {5 + 64 + 256,
         {QMessageBox::Retry, QMessageBox::Cancel},
         QMessageBox::Information,
         QMessageBox::Cancel,
         mb::Cancel},
    };
    QtToolkit toolkit;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        // Queued before MsgBox, which does not return until the box is closed; the answer then
        // runs inside that call, so capturing the loop's row by reference is sound.
        WhenModal<QMessageBox>([&](QMessageBox& box) {
            EXPECT_EQ(ButtonsOf(box), c.buttons);
            EXPECT_EQ(box.icon(), c.icon);
            EXPECT_EQ(box.standardButton(box.defaultButton()), c.defaultButton);
            EXPECT_EQ(box.windowTitle(), QStringLiteral("Hey, Zelvo!"));
            // The prompt's carriage returns break its lines; its bytes are the code page's.
            EXPECT_EQ(box.text(), QStringLiteral("Premi\u00E8re ligne,\nsecond <b>line</b>"));
            // text() returns the string whatever the format, so this check is what shows that the
            // user sees "<b>" as typed characters and not as bold type.
            EXPECT_EQ(box.textFormat(), Qt::PlainText);
            if (c.style == 308) {
                EXPECT_FALSE(gui_testing::SaveScreenshot(box, "message-box").isEmpty());
            }
            // Return goes to the box and not to a particular button, so the value MsgBox returns
            // depends on which button is the default. In the 2 + 32 + 512 row that must be Ignore.
            QTest::keyClick(&box, Qt::Key_Return);
        });
        EXPECT_EQ(toolkit.MsgBox("Premi\xE8re ligne,\rsecond <b>line</b>", c.style, "Hey, Zelvo!"),
                  c.answer);
    }
}

// With styles 1 and 3 the default is the first button, OK or Yes, so Escape has to reach Cancel
// past the default. With 5 + 256 Cancel is itself the default.
TEST(QtToolkitTest, EscapeAnswersCancelWhereTheBoxHasOne) {
    QtToolkit toolkit;
    for (const std::int32_t style : {1, 3, 5 + 256}) {
        SCOPED_TRACE(style);
        WhenModal<QMessageBox>([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); });
        EXPECT_EQ(toolkit.MsgBox("Go on?", style, "Zelvo:"), mb::Cancel);
    }
}

// The platform's filter alternates descriptions and patterns, parted by "|", with ";" between
// patterns; Qt wants one "description (patterns)" string for each pair. The first row splits into
// four parts and so gives two entries. Its "*.*" becomes "*", since in Qt's matching "*.*" would
// leave out names without a dot. Letters turn into two-case sets, "a" into "[aA]", and a
// description without patterns after it yields no entry.
TEST(QtToolkitTest, NameFiltersConvertThePlatformsFilter) {
    const struct {
        const char* filter;
        QStringList expected;
    } cases[] = {
        {"Text(*.a;*.b)|*.a;*.b|All(*.*)|*.*", {"Text (*.[aA] *.[bB])", "All (*)"}},
        // Names match without regard to case, as on the platform.
        {"VB4 Files(*.cls;*.frm)|*.cls;*.frm", {"VB4 Files (*.[cC][lL][sS] *.[fF][rR][mM])"}},
        // A description without its patterns gets them; blanks around patterns do not count.
        {"Forms|*.frm", {"Forms (*.[fF][rR][mM])"}},
        {"Templates (*.frm) |  *.frm ; *.cls", {"Templates (*.[fF][rR][mM] *.[cC][lL][sS])"}},
        // Parentheses inside the description stay; only the shown patterns at its end go.
        {"Forms (VB4) (*.frm)|*.frm", {"Forms (VB4) (*.[fF][rR][mM])"}},
        {"(*.bas)|*.bas", {"*.[bB][aA][sS] (*.[bB][aA][sS])"}},
        {"Mod\xE8les|*.D\xC9*", {QStringLiteral("Mod\u00E8les (*.[dD][\u00E9\u00C9]*)")}},
        // Nothing to offer.
        {"", {}},
        {"Nothing|", {}},
        {"Dangling", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        // The whole list is compared, so the order of the entries counts as well: FilterIndex
        // picks a filter by its position.
        EXPECT_EQ(zelvo::gui::NameFilters(c.filter), c.expected);
    }
}

TEST(QtToolkitTest, OpenDialogShowsTheDialogsSettingsAndAnswersTheChosenFile) {
    TempDir dir;
    // File names are bytes: a name in the local encoding comes back as the same bytes.
    const std::string chosen = dir.File("Mod\xC3\xA8le.frm");
    // The file has to be on disk before the dialog opens: in ExistingFile mode Qt's dialog refuses
    // a typed name that does not exist and would stay open.
    WriteBytes(chosen, "VERSION 4.00\r\n");
    // Matched without regard to case, as the platform matches names; other files stay out.
    WriteBytes(dir.File("MAIN.FRM"), "VERSION 4.00\r\n");
    // The third file in the folder, there to be filtered out: with the Forms filter the list must
    // settle at two rows, not three.
    WriteBytes(dir.File("Notes.txt"), "not a module\r\n");
    CommonDialog dialog;
    dialog.DialogTitle = "Open a Source Form or Class";
    dialog.Filter = "Classes(*.cls)|*.cls|Forms(*.frm)|*.frm";
    // Counted from one, so 2 selects "Forms", the second pair of the filter.
    dialog.FilterIndex = 2;
    dialog.InitDir = dir.path().string();
    // Given as a pattern on purpose: the dialog must end up with the bare suffix "frm", without
    // the star and the dot.
    dialog.DefaultExt = "*.frm";
    WhenModal<QFileDialog>([&](QFileDialog& shown) {
        EXPECT_EQ(shown.windowTitle(), QStringLiteral("Open a Source Form or Class"));
        // The steps below depend on this option: "treeView" and "fileNameEdit" are object names
        // inside Qt's own dialog, and a native one would not have these widgets.
        EXPECT_TRUE(shown.testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_EQ(shown.acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(shown.fileMode(), QFileDialog::ExistingFile);
        EXPECT_EQ(shown.nameFilters(),
                  QStringList({"Classes (*.[cC][lL][sS])", "Forms (*.[fF][rR][mM])"}));
        // The user reads the description only; the patterns are for matching.
        EXPECT_EQ(shown.selectedNameFilter(), QStringLiteral("Forms"));
        EXPECT_EQ(shown.directory().absolutePath(),
                  QFile::decodeName(QByteArray::fromStdString(dir.path().string())));
        EXPECT_EQ(shown.defaultSuffix(), QStringLiteral("frm"));
        // The folder is listed in the background; the picture shows it once both forms are in.
        EXPECT_TRUE(QTest::qWaitFor([&shown] {
            const auto* files = shown.findChild<QTreeView*>(QStringLiteral("treeView"));
            // Rows are counted under the view's root index, which is the folder shown; the model's
            // top level holds the file system's root instead.
            return files != nullptr && files->model()->rowCount(files->rootIndex()) == 2;
        }));
        EXPECT_FALSE(gui_testing::SaveScreenshot(shown, "open-dialog").isEmpty());
        // The user puts the name into the file name box (QTest types ASCII only) and presses
        // Return.
        auto* name = shown.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        // Inserted as text, since key clicks could not produce the accented letter; the Return
        // that follows is a real key press, so the dialog accepts the name as it does for a user.
        name->insert(QString::fromUtf8("Mod\xC3\xA8le.frm"));
        QTest::keyClick(name, Qt::Key_Return);
    });
    QtToolkit toolkit;
    toolkit.ShowOpen(dialog);
    EXPECT_EQ(dialog.FileName, chosen);
    EXPECT_EQ(dialog.FileTitle, "Mod\xC3\xA8le.frm");
}

TEST(QtToolkitTest, SaveDialogAsksBeforeOverwritingOnlyWhenTheFlagsSaySo) {
    // The third value sets a flag other than the overwrite prompt, so a toolkit that asked
    // whenever the flags are not zero would fail here.
    for (const std::int32_t flags :
         {0, zelvo::cdl::OFNOverwritePrompt | zelvo::cdl::OFNHideReadOnly,
          zelvo::cdl::OFNHideReadOnly}) {
        SCOPED_TRACE(flags);
        CommonDialog dialog;
        dialog.Flags = flags;
        dialog.DefaultExt = "cls";
        WhenModal<QFileDialog>([&](QFileDialog& shown) {
            EXPECT_EQ(shown.acceptMode(), QFileDialog::AcceptSave);
            // Qt asks before overwriting unless told not to, so its option is the reverse of the
            // platform's flag: set when the flag is absent.
            EXPECT_EQ(shown.testOption(QFileDialog::DontConfirmOverwrite),
                      (flags & zelvo::cdl::OFNOverwritePrompt) == 0);
            EXPECT_EQ(shown.defaultSuffix(), QStringLiteral("cls"));
            shown.reject();
        });
        QtToolkit toolkit;
        toolkit.ShowSave(dialog);
        EXPECT_EQ(dialog.FileName, "");
    }
}

// The tools ask for a template first: a dialog that opens a file offers the add-in's sample
// templates among its places; one that saves does not.
TEST(QtToolkitTest, AnOpenDialogOffersTheSampleTemplatesFolderAsAPlace) {
    const TempDir home;
    std::filesystem::create_directory(home.File("templates"));
    WriteBytes(home.File("templates/tmplButtons.frm"), "VERSION 4.00\r\n");
    // A named object, so that it lasts to the end of the test; the dialogs opened below, including
    // the last one, depend on the variable.
    const testing_support::VariablesScope addInFolder{"ZELVO_HOME", home.path().string()};
    const QUrl templates = QUrl::fromLocalFile(QString::fromStdString(home.File("templates")));
    QtToolkit toolkit;
    for (const bool open : {true, false}) {
        SCOPED_TRACE(open);
        WhenModal<QFileDialog>([&](QFileDialog& shown) {
            EXPECT_EQ(shown.sidebarUrls().contains(templates), open);
            if (open) {
                EXPECT_FALSE(gui_testing::SaveScreenshot(shown, "open-dialog-places").isEmpty());
            }
            shown.reject();
        });
        CommonDialog dialog;
        if (open) {
            toolkit.ShowOpen(dialog);
        } else {
            toolkit.ShowSave(dialog);
        }
    }
    // An add-in folder without templates offers no such place.
    std::filesystem::remove_all(home.File("templates"));
    WhenModal<QFileDialog>([&](QFileDialog& shown) {
        EXPECT_FALSE(shown.sidebarUrls().contains(templates));
        shown.reject();
    });
    // The toolkit is the one that offered the folder earlier, so the place has to be looked for
    // each time a dialog opens and not remembered from the first.
    CommonDialog dialog;
    toolkit.ShowOpen(dialog);
}

TEST(QtToolkitTest, CancellingAFileDialogRaisesTheCancelErrorOnlyWhenAsked) {
    QtToolkit toolkit;
    for (const bool cancelError : {false, true}) {
        SCOPED_TRACE(cancelError);
        CommonDialog dialog;
        // Names are filled in beforehand so that clearing them can be seen. Both must be empty
        // after a cancel in either mode, so they have to be cleared even when the call ends in the
        // error.
        dialog.FileName = "offered.frm";
        dialog.FileTitle = "offered.frm";
        dialog.CancelError = cancelError;
        WhenModal<QFileDialog>([](QFileDialog& shown) { shown.reject(); });
        if (cancelError) {
            EXPECT_ZELVO_ERROR(toolkit.ShowOpen(dialog), zelvo::vbrt::err::DialogCancelled,
                               "Zlv32");
        } else {
            toolkit.ShowOpen(dialog);
        }
        EXPECT_EQ(dialog.FileName, "");
        EXPECT_EQ(dialog.FileTitle, "");
    }
}

// One InputBox call runs three dialogs in a row: the box, the refusal and the box again. Their
// answers are all queued before the call, in that order, because the test gets control back only
// after the last dialog closes.
TEST(QtToolkitTest, InputBoxAnswersTheTextTypedInTheCodePageOrNothingWhenCancelled) {
    QtToolkit toolkit;
    WhenModal<QInputDialog>([](QInputDialog& box) {
        EXPECT_EQ(box.windowTitle(), QStringLiteral("Zelvo:"));
        EXPECT_EQ(box.labelText(), QStringLiteral("What do you want me to change\nObject to ?"));
        EXPECT_EQ(box.textValue(), QStringLiteral("d\u00E9faut"));
        EXPECT_FALSE(gui_testing::SaveScreenshot(box, "input-box").isEmpty());
        // The two accented letters differ: U+00E9 is byte E9 in Windows-1252, while U+0151 has no
        // byte there, so the refusal must name the second alone.
        box.setTextValue(QStringLiteral("caf\u00E9 \u0151"));
        box.accept();
    });
    // A character the code page lacks is named, never turned into "?"; the box asks again with
    // the text as it was typed.
    WhenModal<QMessageBox>([](QMessageBox& refusal) {
        EXPECT_EQ(refusal.windowTitle(), QStringLiteral("Zelvo:"));
        EXPECT_EQ(
            refusal.text(),
            QStringLiteral("The code page Windows-1252 cannot hold these characters: U+0151"));
        EXPECT_FALSE(gui_testing::SaveScreenshot(refusal, "input-box-refusal").isEmpty());
        refusal.accept();
    });
    WhenModal<QInputDialog>([](QInputDialog& box) {
        EXPECT_EQ(box.textValue(), QStringLiteral("caf\u00E9 \u0151"));
        box.setTextValue(QStringLiteral("caf\u00E9 o"));
        box.accept();
    });
    // The default text is split into two literals because a hex escape takes every hex digit after
    // it: in one piece, the "fa" of "faut" would be read as part of "\xE9".
    EXPECT_EQ(toolkit.InputBox("What do you want me to change\rObject to ?", "Zelvo:",
                               "d\xE9"
                               "faut"),
              "caf\xE9 o");

    // Text is typed before the cancel so that the empty answer can be neither the typed text nor
    // the default "before".
    WhenModal<QInputDialog>([](QInputDialog& box) {
        box.setTextValue(QStringLiteral("typed"));
        box.reject();
    });
    EXPECT_EQ(toolkit.InputBox("Value?", "Zelvo:", "before"), "");
}

TEST(QtToolkitTest, HourglassSetsTheWaitCursorOverTheApplicationAndDefaultRestoresIt) {
    QtToolkit toolkit;
    // The override cursor belongs to the whole application, so one left over from elsewhere would
    // make the checks below meaningless; the test stops here in that case.
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    toolkit.SetMousePointer(zelvo::pointer::Hourglass);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    {
        // A command inside a command: the pointer scope puts back what was there.
        const zelvo::PointerScope nested(toolkit, zelvo::pointer::Hourglass);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    // The scope's end must bring back the outer hourglass, not the default pointer, or the outer
    // command would lose its wait cursor halfway.
    EXPECT_EQ(toolkit.MousePointer(), zelvo::pointer::Hourglass);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    toolkit.SetMousePointer(zelvo::pointer::Default);
    // Qt keeps override cursors on a stack, so null here also shows that the nested hourglass left
    // no second entry behind.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(toolkit.MousePointer(), zelvo::pointer::Default);
}

TEST(QtToolkitTest, TextIsMeasuredInTwipsWithTheRealFont) {
    QtToolkit toolkit;
    const zelvo::Font font{"DejaVu Sans", 12.0, false};
    QFont qtFont(QStringLiteral("DejaVu Sans"));
    qtFont.setPointSizeF(12.0);
    const QFontMetrics metrics(qtFont);
    // An inch has 1440 twips, so at 96 dots per inch one pixel is 15 twips. The screen's own value
    // is used because the font metrics are in that screen's pixels.
    const double twipsPerPixel = 1440.0 / QGuiApplication::primaryScreen()->logicalDotsPerInch();

    EXPECT_NEAR(toolkit.TextWidth("Wide text", font),
                metrics.horizontalAdvance(QStringLiteral("Wide text")) * twipsPerPixel, 1.0);
    EXPECT_NEAR(toolkit.TextHeight("One line", font), metrics.lineSpacing() * twipsPerPixel, 1.0);
    // The widest line, and all the lines, whichever line ends they have.
    EXPECT_EQ(toolkit.TextWidth("ab\r\nWide text\rcd", font), toolkit.TextWidth("Wide text", font));
    // "\r\n" has to count as one break: the text has three lines, and four if the pair were split.
    EXPECT_EQ(toolkit.TextHeight("a\r\nb\nc", font), 3 * toolkit.TextHeight("a", font));
    EXPECT_EQ(toolkit.TextWidth("", font), 0);
    // Four letters each, so a width estimated from the number of characters would come out equal;
    // a proportional font must tell them apart.
    EXPECT_LT(toolkit.TextWidth("iiii", font), toolkit.TextWidth("WWWW", font));
    EXPECT_GT(toolkit.TextWidth("WWWW", {"DejaVu Sans", 12.0, true}),
              toolkit.TextWidth("WWWW", font));
    EXPECT_GT(toolkit.TextWidth("WWWW", {"DejaVu Sans", 24.0, false}),
              toolkit.TextWidth("WWWW", font));
}

TEST(QtToolkitTest, HelpOpensAViewerBesideTheWindowOrSaysTheFileIsMissing) {
    TempDir dir;
    const std::string help = dir.File("vchelp.hlp");
    WriteBytes(help, "The Zelvo System\r\n\r\nRivu-Vado copies caf\xE9 code.\r\n");
    QtToolkit toolkit;
    toolkit.ShowHelp(help, 0);
    QDialog* found = nullptr;
    // The viewer is looked up by object name among the top-level windows, as ShowHelp is not asked
    // for a result here. It returns with the viewer still open, so no queued answer is needed.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == QStringLiteral("helpViewer")) {
            found = qobject_cast<QDialog*>(top);
        }
    }
    ASSERT_NE(found, nullptr);
    EXPECT_TRUE(found->isVisible());
    EXPECT_FALSE(found->isModal());
    EXPECT_EQ(found->windowTitle(), QStringLiteral("vchelp.hlp"));
    // The file's bytes are read in the code page, E9 as U+00E9, and each "\r\n" comes out as a
    // single "\n".
    EXPECT_EQ(found->findChild<QTextBrowser*>()->toPlainText(),
              QStringLiteral("The Zelvo System\n\nRivu-Vado copies caf\u00E9 code.\n"));
    found->close();

    // Unlike the viewer, the message about a missing file is modal and holds ShowHelp until it is
    // closed, so its answer has to be queued first.
    WhenModal<QMessageBox>([&](QMessageBox& box) {
        EXPECT_TRUE(box.text().contains(QStringLiteral("missing.hlp"))) << box.text().toStdString();
        box.accept();
    });
    toolkit.ShowHelp(dir.File("missing.hlp"), 0);
}

} // namespace

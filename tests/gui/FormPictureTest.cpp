// The picture of a form: fixture forms against their stored pictures, the window's size by its
// frame, menus and numbers, the preview command of the built program, the desktop host's Picture
// tab and the Qt toolkit's dialog. Every picture drawn is saved beside the screenshots.
#include "gui/FormPicture.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTest>
#include <QTextCursor>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "ModalDialogs.h"
#include "Screenshot.h"
#include "TestSupport.h"
#include "cli/ProgramSupport.h"
#include "gui/FormPictureDialog.h"
#include "gui/FormPictureStyle.h"
#include "gui/FormPictureText.h"
#include "gui/HostWindow.h"
#include "gui/QtToolkit.h"
#include "model/clsModule.h"
#include "vbrt/Error.h"
#include "vbrt/TextFile.h"

namespace {

using testing_support::DataPath;
using testing_support::ProgramRun;
using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::VariablesScope;
using testing_support::WriteBytes;
using zelvo::clsModule;
using zelvo::gui::DrawForm;

// A stored picture and a new drawing of it may differ where the machine's fonts differ; per
// channel, their mean difference stays under this many levels of 255.
constexpr double Tolerance = 2.0;

// Makes the folder first, since saving does not create one; mkpath also succeeds where the folder
// already exists. A picture that cannot be written fails the test but does not end it, so the
// comparisons after it still run.
void SaveForLooking(const QImage& picture, const std::string& name) {
    const QString folder = QStringLiteral(ZELVO_SCREENSHOTS);
    QDir().mkpath(folder);
    EXPECT_TRUE(picture.save(folder + QStringLiteral("/preview-") + QString::fromStdString(name) +
                             QStringLiteral(".png")));
}

// The mean absolute difference of two pictures of one size, per channel (red, green, blue).
std::array<double, 3> MeanDifference(const QImage& a, const QImage& b) {
    // Both pictures are brought to one format without alpha, so that a stored PNG and a fresh
    // drawing are read alike, whatever format each came in.
    const QImage left = a.convertToFormat(QImage::Format_RGB32);
    const QImage right = b.convertToFormat(QImage::Format_RGB32);
    std::array<double, 3> sums{};
    // The loops run over the first picture's size and read the second at the same places, so the
    // caller must make sure beforehand that the sizes agree.
    for (int y = 0; y < left.height(); ++y) {
        for (int x = 0; x < left.width(); ++x) {
            const QRgb p = left.pixel(x, y);
            const QRgb q = right.pixel(x, y);
            // The absolute value keeps lighter and darker pixels from cancelling out: if half the
            // pixels are 10 levels too red and the other half 10 too dark in red, the mean is 10
            // and not 0.
            sums[0] += std::abs(qRed(p) - qRed(q));
            sums[1] += std::abs(qGreen(p) - qGreen(q));
            sums[2] += std::abs(qBlue(p) - qBlue(q));
        }
    }
    // The width becomes a double before the multiplication, so the product is not computed in int.
    // A picture without pixels would give 0/0, which is why callers rule out a null picture first.
    const double pixels = static_cast<double>(left.width()) * left.height();
    for (double& sum : sums) {
        sum /= pixels;
    }
    return sums;
}

// Reads the file into a module of its own at each call, so the result depends on nothing but the
// file and the scale. The fixed format lets the result be compared with == to PictureOn and to a
// loaded PNG brought to the same format.
QImage Drawn(const std::string& file, double scale = 1) {
    clsModule form;
    form.OpenFile(file);
    return DrawForm(form, scale).convertToFormat(QImage::Format_RGB32);
}

// A label without a picture gives a null image here, which equals no drawn form.
QImage PictureOn(const QLabel& label) {
    return label.pixmap().toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(FormPictureTest, FixtureFormsLookAsTheirStoredPictures) {
    const struct {
        const char* form;
        const char* picture;
    } cases[] = {
        // A form that leaves most sizes out, with a frame, a default button and menus.
        {"Contacts.frm", "preview/Contacts.png"},
        // Every standard control, nested containers, an invisible control and an unknown one.
        {"preview/Controls.frm", "preview/Controls.png"},
        // Labels that AutoSize grows (on one line, or wrapped to their width), bold and italic
        // captions, and one that keeps its size.
        {"preview/Labels.frm", "preview/Labels.png"},
        // The 3D controls of the time, and kinds the picture does not know.
        {"preview/Threed.frm", "preview/Threed.png"},
        // The grids, and a tabbed dialog showing its current tab's controls only.
        {"preview/Grids.frm", "preview/Grids.png"},
        // The common controls, with the lists they keep in the form.
        {"preview/Common.frm", "preview/Common.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        const QImage drawn = Drawn(DataPath(c.form));
        SaveForLooking(drawn, QFileInfo(c.form).baseName().toStdString());
        const QImage stored(QString::fromStdString(DataPath(c.picture)));
        ASSERT_FALSE(stored.isNull());
        ASSERT_EQ(drawn.size(), stored.size());
        for (const double channel : MeanDifference(drawn, stored)) {
            EXPECT_LT(channel, Tolerance);
        }
        // The measure tells the picture from the window's face alone.
        QImage face(stored.size(), QImage::Format_RGB32);
        face.fill(QColor(0xC0, 0xC0, 0xC0));
        const auto blank = MeanDifference(face, stored);
        EXPECT_GT(*std::max_element(blank.begin(), blank.end()), 4 * Tolerance);
    }
}

// The bounding box of the pixels of one colour.
QRect AreaOf(const QImage& picture, QColor colour) {
    QRect area;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixelColor(x, y) == colour) {
                area |= QRect(x, y, 1, 1);
            }
        }
    }
    return area;
}

// An AutoSize label takes the size of its caption; a white label's area shows it.
TEST(FormPictureTest, AnAutoSizeLabelTakesItsCaptionsSize) {
    const std::string caption = "A long caption of many words";
    const int captionWidth =
        zelvo::gui::picture::TextMetrics(
            zelvo::gui::picture::PictureFont("MS Sans Serif", 8.25, zelvo::gui::picture::Scale(1)),
            zelvo::gui::picture::Scale(1))
            .Width(QString::fromStdString(caption));
    const struct {
        const char* name;
        std::string properties;
        double scale;
        QSize expected;
    } cases[] = {
        {"KeepsItsSizeWithoutAutoSize", "Width=600\nHeight=300\n", 1, {40, 20}},
        {"GrowsToOneLine", "AutoSize=-1\nWidth=600\nHeight=300\n", 1, {captionWidth, 13}},
        {"ShrinksToOneLine", "AutoSize=-1\nWidth=6000\nHeight=3000\n", 1, {captionWidth, 13}},
        {"WrapsInItsWidth", "AutoSize=-1\nWordWrap=-1\nWidth=900\nHeight=300\n", 1, {60, 39}},
        {"MagnifiedWithThePicture",
         "AutoSize=-1\nWidth=600\nHeight=300\n",
         2,
         {2 * captionWidth, 26}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clsModule form;
        zelvo::vbrt::LineSource lines(
            "VERSION 4.00\nBegin VB.Form frmLabel\nBorderStyle=0\nClientWidth=4000\n"
            "ClientHeight=1500\nBegin VB.Label lblCaption\nBackColor=&H00FFFFFF&\nCaption=\"" +
            caption + "\"\n" + c.properties + "End\nEnd\n");
        form.Read(lines);
        const QImage picture = DrawForm(form, c.scale).convertToFormat(QImage::Format_RGB32);
        SaveForLooking(picture, std::string("label-") + c.name);
        EXPECT_EQ(AreaOf(picture, Qt::white), QRect(QPoint(), c.expected));
    }
}

// The window's size at scale 1: the client area (15 twips a pixel), the frame of its border style
// (4 pixels sizable, 3 fixed, none), the caption bar (18) and the menu bar (19 a line).
TEST(FormPictureTest, TheWindowIsItsClientAreaInItsFrameWithCaptionAndMenuBars) {
    // 3000 by 1500 twips are 200 by 100 pixels. With the sizable frame on both sides and the
    // caption bar that makes 200 + 2 * 4 = 208 by 100 + 2 * 4 + 18 = 126. One menu line adds 19,
    // giving 145; in the window of 600 twips (40 + 8 = 48 pixels) the two menus take two lines,
    // 126 + 38 = 164. The cut-off width of 8192 is that of the whole picture, frame included.
    const std::string size = "ClientWidth=3000\nClientHeight=1500\n";
    const std::string menu = "Begin VB.Menu mnuFile\nCaption=\"&File\"\nEnd\n";
    const struct {
        const char* name;
        std::string block;
        QSize expected;
    } cases[] = {
        {"Sizable", size, {208, 126}},
        {"NoBorder", size + "BorderStyle=0\n", {200, 100}},
        {"FixedSingle", size + "BorderStyle=1\n", {206, 124}},
        {"NoCaptionBarWithoutControlBoxOrCaption",
         size + "BorderStyle=3\nControlBox=0\n",
         {206, 106}},
        {"SizeLeftOutIsANewFormsSize", "", {320, 239}},
        {"OlderWritersOuterSize", "Width=3000\nHeight=1500\n", {208, 126}},
        {"UnreadableNumberIsZero", "ClientWidth=wide\nClientHeight=1500\n", {8, 126}},
        {"NumberTooLargeIsZero", "ClientWidth=1E+999\nClientHeight=1500\n", {8, 126}},
        {"SillySizeIsCutOff", "ClientWidth=1E+300\nClientHeight=1500\n", {8192, 126}},
        {"MenuBar", size + menu, {208, 145}},
        {"HiddenMenuHasNoBar", size + "Begin VB.Menu mnuHidden\nVisible=0\nEnd\n", {208, 126}},
        {"MenusWrapInANarrowWindow",
         "ClientWidth=600\nClientHeight=1500\n" + menu +
             "Begin VB.Menu mnuEdit\nCaption=\"&Edit\"\nEnd\n",
         {48, 164}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clsModule form;
        // The form is read from memory. Its closing End is appended directly, so each block must
        // finish with a line break or be empty.
        zelvo::vbrt::LineSource lines("VERSION 4.00\nBegin VB.Form frmSize\n" + c.block + "End\n");
        form.Read(lines);
        const QImage picture = DrawForm(form, 1);
        EXPECT_EQ(picture.size(), c.expected);
        // Leaves out the picture that is 8192 pixels wide; its size is all that matters.
        if (c.expected.width() < 1000) {
            SaveForLooking(picture, std::string("size-") + c.name);
        }
    }
}

TEST(FormPictureTest, AModuleThatIsNoFormOrAScaleThatIsNoPositiveNumberIsRefused) {
    const char* source = "Zelvo.FormPicture.DrawForm";
    clsModule classModule;
    classModule.OpenFile(DataPath("Account.cls"));
    EXPECT_ZELVO_ERROR(DrawForm(classModule, 1), zelvo::vbrt::err::NotAModule, source);
    EXPECT_ZELVO_ERROR(DrawForm(clsModule(), 1), zelvo::vbrt::err::NotAModule, source);
    clsModule standardModule;
    standardModule.OpenFile(DataPath("standard/modLedger.bas"));
    EXPECT_ZELVO_ERROR(DrawForm(standardModule, 1), zelvo::vbrt::err::NotAModule, source);

    clsModule form;
    form.OpenFile(DataPath("Contacts.frm"));
    for (const double scale : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(),
                               std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(scale);
        EXPECT_ZELVO_ERROR(DrawForm(form, scale), zelvo::vbrt::err::InvalidArgument, source);
    }
}

// The built program, without any display: the command draws on the offscreen platform.
ProgramRun Preview(const std::vector<std::string>& args) {
    // The scope lives until RunProgram has returned, so the program starts without these
    // variables. With QT_QPA_PLATFORM gone too, it has to choose the offscreen platform by itself.
    const VariablesScope noDisplay({{"DISPLAY", std::nullopt},
                                    {"WAYLAND_DISPLAY", std::nullopt},
                                    {"QT_QPA_PLATFORM", std::nullopt}});
    std::vector<std::string> line{"preview"};
    line.insert(line.end(), args.begin(), args.end());
    return testing_support::RunProgram(ZELVO32_PROGRAM, line);
}

TEST(PreviewCommandTest, WritesTheFormsPictureAsPngAndTwiceItsSizeAtScaleTwo) {
    TempDir dir;
    const std::string form = DataPath("preview/Controls.frm");
    const std::string picture = dir.File("controls.png");
    ProgramRun run = Preview({form, "-o", picture});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "Wrote " + picture + "\n");
    EXPECT_EQ(run.err, "");
    const QImage written(QString::fromStdString(picture));
    // Compared pixel for pixel, without the tolerance for stored pictures, because both drawings
    // are made on the same machine with the same fonts.
    EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32), Drawn(form));

    const std::string doubled = dir.File("controls-2.png");
    run = Preview({form, "--scale", "2", "-o", doubled});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const QImage large(QString::fromStdString(doubled));
    // The scale applies to the whole picture, frame and bars included, not just to the client
    // area.
    EXPECT_EQ(large.size(), 2 * written.size());
    SaveForLooking(large, "Controls-scale-2");

    // "-": the picture's bytes on standard output.
    run = Preview({form, "-o", "-"});
    // The output must equal the file of the first run byte for byte, so the "Wrote" line may not
    // appear in it.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, ReadBytes(picture));
}

// A form of the later version, without a border (its client area alone: 6300 by 4200 twips), with
// controls of other libraries.
TEST(PreviewCommandTest, DrawsAFormOfTheLaterVersion) {
    TempDir dir;
    const std::string form = DataPath("vb5/frmOrders.frm");
    const std::string picture = dir.File("orders.png");
    const ProgramRun run = Preview({form, "-o", picture});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const QImage written(QString::fromStdString(picture));
    EXPECT_EQ(written.size(), QSize(420, 280));
    EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32), Drawn(form));
    SaveForLooking(written, "Orders");
}

TEST(PreviewCommandTest, AModuleThatIsNoFormIsRefusedAndNothingIsWritten) {
    TempDir dir;
    const std::string notAModule = dir.File("notes.frm");
    WriteBytes(notAModule, "Remember the milk\r\n");
    const std::string refused = "Hey, Zelvo!\nIf you open a saved Form or Class,\n"
                                "Then I can help you.\n";
    // The three cases fail at different steps, and the message tells which: the class module is
    // read and then refused when drawn, the notes are refused while being read, and the missing
    // file cannot be opened at all.
    const struct {
        const char* name;
        std::string module;
        std::string err;
    } cases[] = {
        {"AClassModule", DataPath("Account.cls"),
         refused + "while drawing the form " + DataPath("Account.cls") + "\n"},
        {"NoModuleAtAll", notAModule, refused + "while reading the form " + notAModule + "\n"},
        {"NoFile", dir.File("missing.frm"),
         "Fatal Error.  Application Teminating.\nRun-time Error :File not found\n"
         "Source :Zelvo.clsModule.OpenFile\nwhile reading the form " +
             dir.File("missing.frm") + "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share this path, so a picture left behind by one of them would also fail those
        // after it.
        const std::string picture = dir.File("picture.png");
        const ProgramRun run = Preview({c.module, "-o", picture});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
        EXPECT_FALSE(std::filesystem::exists(picture));
    }
}

TEST(PreviewCommandTest, UsageErrorsWriteNothing) {
    TempDir dir;
    const std::string form = dir.File("Contacts.frm");
    std::filesystem::copy_file(DataPath("Contacts.frm"), form);
    const std::string picture = dir.File("picture.png");
    const std::string scale = "--scale: a number greater than 0, at most 8\n";
    const struct {
        std::vector<std::string> args;
        std::string message; // the first line on standard error, where it is given
    } cases[] = {
        {{form, "-o", picture, "--scale", "0"}, scale},
        {{form, "-o", picture, "--scale", "9"}, scale},
        {{form, "-o", picture, "--scale", "big"}, scale},
        {{form, "-o", picture, "--scale", "nan"}, scale},
        {{form, "-o", picture, "--scale", "-1"}, scale},
        {{form}, {}},
        {{form, "-o", ""}, {}},
        // The picture would replace the form.
        {{form, "-o", form}, {}},
    };
    for (const auto& [args, message] : cases) {
        SCOPED_TRACE(testing::PrintToString(args));
        const ProgramRun run = Preview(args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err, "");
        if (!message.empty()) {
            EXPECT_EQ(run.err.substr(0, run.err.find('\n') + 1), message);
        }
        EXPECT_FALSE(std::filesystem::exists(picture));
        EXPECT_EQ(ReadBytes(form), ReadBytes(DataPath("Contacts.frm")));
    }
}

class FormPictureHostTest : public gui_testing::HostFixture {};

TEST_F(FormPictureHostTest, ThePictureBesideTheCodeShowsTheSelectedFormAsItsTextStands) {
    zelvo::gui::HostWindow window(registry_);
    window.show();
    ASSERT_TRUE(window.OpenProject(ProjectFile()));
    // The code window and the picture side by side, both in sight.
    auto& panes = Named<QSplitter>(window, "componentPanes");
    ASSERT_EQ(panes.count(), 2);
    EXPECT_EQ(panes.widget(0)->objectName(), QStringLiteral("componentCode"));
    const auto& picture = Named<QLabel>(window, "componentPicture");
    EXPECT_TRUE(panes.widget(0)->isVisible());
    EXPECT_TRUE(picture.isVisible());
    // Nothing is selected yet: nothing to draw, nothing to explain.
    EXPECT_TRUE(picture.pixmap().isNull());
    EXPECT_EQ(picture.text(), QString());
    Tree(window).setCurrentItem(ItemOf(Tree(window), QStringLiteral("frmSample")));
    EXPECT_EQ(PictureOn(picture), Drawn(ProjectFile("frmSample.frm")));
    EXPECT_EQ(picture.text(), QString());
    EXPECT_FALSE(gui_testing::SaveScreenshot(window, "host-window-picture").isEmpty());

    // A class or a code module has no picture, and the tab says why.
    const struct {
        QString component;
        QString said;
    } modules[] = {
        {QStringLiteral("clsCustomer"),
         QStringLiteral("A class module has no picture: only forms are drawn.")},
        {QStringLiteral("modStart"),
         QStringLiteral("A code module has no picture: only forms are drawn.")},
    };
    for (const auto& m : modules) {
        SCOPED_TRACE(m.component.toStdString());
        Tree(window).setCurrentItem(ItemOf(Tree(window), m.component));
        EXPECT_TRUE(picture.pixmap().isNull());
        EXPECT_EQ(picture.text(), m.said);
    }
    EXPECT_FALSE(gui_testing::SaveScreenshot(window, "host-window-picture-of-a-module").isEmpty());

    // A form's header changed under the host (the code window does not show it) and read again:
    // the picture is drawn as the text now stands, and typing code keeps it so.
    Tree(window).setCurrentItem(ItemOf(Tree(window), QStringLiteral("frmSample")));
    const std::string narrower = ReadBytes(ProjectFile("frmSample.frm"));
    std::string wider = narrower;
    const std::string width = "ClientWidth     =   4695";
    wider.replace(wider.find(width), width.size(), "ClientWidth     =   6195");
    WriteBytes(ProjectFile("frmSample.frm"), wider);
    Trigger(window, "actionReload");
    const QImage widened = PictureOn(picture);
    EXPECT_EQ(widened.width(), Drawn(ProjectFile("frmSample.frm")).width());
    const std::string original = dir.File("narrower.frm");
    WriteBytes(original, narrower);
    EXPECT_EQ(widened.width(), Drawn(original).width() + 100);
    Editor(window).moveCursor(QTextCursor::End);
    QTest::keyClicks(&Editor(window), QStringLiteral("' typed"));
    EXPECT_EQ(PictureOn(picture), widened);
    EXPECT_FALSE(gui_testing::SaveScreenshot(window, "host-window-picture-after-typing").isEmpty());
}

TEST(FormPictureDialogTest, TheQtToolkitShowsTheFormsPictureUntilOkIsPressed) {
    clsModule form;
    form.OpenFile(DataPath("preview/Controls.frm"));
    // Set at the end of the callback and checked after the call, so the test fails if the dialog
    // never appeared and the expectations inside were never reached.
    bool answered = false;
    // Has to be arranged before ShowFormPicture, which does not return while the dialog is open;
    // the click on OK inside the callback is what ends it.
    gui_testing::WhenModal<zelvo::gui::FormPictureDialog>(
        [&](zelvo::gui::FormPictureDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("frmControls"));
            const auto* picture = dialog.findChild<QLabel*>(QStringLiteral("formPicture"));
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(PictureOn(*picture), Drawn(DataPath("preview/Controls.frm")));
            EXPECT_FALSE(gui_testing::SaveScreenshot(dialog, "form-picture-dialog").isEmpty());
            dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            answered = true;
        });
    zelvo::gui::QtToolkit().ShowFormPicture(form);
    EXPECT_TRUE(answered);
}

} // namespace

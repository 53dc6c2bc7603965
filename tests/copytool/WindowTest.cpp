// The window as it is created, its animated Save button, its help key and its showing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "CopyWindowTestSupport.h"
#include "platform/App.h"
#include "windows/Colors.h"

namespace copytool_test {
namespace {

namespace color = zelvo::color;

const zelvo::frmCopy::Placement& Placed(std::string_view name) {
    for (const auto& placement : zelvo::frmCopy::Layout()) {
        if (placement.Name == name) {
            return placement;
        }
    }
    throw std::runtime_error("no placement for " + std::string(name));
}

TEST_F(CopyWindowTest, ANewWindowIsReadyForItsTemplate) {
    const zelvo::frmCopy& w = *window;
    EXPECT_EQ(w.Form.Caption, "Rivu Vado Zelvo");
    EXPECT_FALSE(w.Form.Shown());
    EXPECT_NE(w.gSourceTemplate, nullptr);
    EXPECT_EQ(w.VBInterface, nullptr);
    EXPECT_EQ(w.SourceFileName, "");
    EXPECT_EQ(w.DestFileName, "");
    EXPECT_TRUE(w.optObject(0).Value());
    EXPECT_FALSE(w.optObject(1).Value());
    EXPECT_TRUE(w.btnCancel.Default);
    EXPECT_FALSE(w.aniSave.Default);

    // Each column takes half the grid's width; the header row names them.
    const auto& grid = Placed("grdTags");
    EXPECT_EQ(w.grdTags.Width, grid.Width);
    EXPECT_EQ(w.grdTags.ColWidth(0), w.grdTags.ColWidth(1));
    EXPECT_LE(std::abs(2 * w.grdTags.ColWidth(0) - grid.Width), 1);
    EXPECT_EQ(Rows(w.grdTags),
              (std::vector<std::vector<std::string>>{{"Tag Name", "Replace With"}, {"", ""}}));

    const auto& button = Placed("aniSave");
    EXPECT_EQ(w.aniSave.Left, button.Left);
    EXPECT_EQ(w.aniSave.Top, button.Top);
    EXPECT_EQ(w.aniSave.Width, button.Width);
    EXPECT_EQ(w.aniSave.Height, button.Height);
    EXPECT_FALSE(w.aniLine3.Visible);
    EXPECT_FALSE(w.aniLine4.Visible);
    EXPECT_EQ(w.aniLine5.BorderWidth(), 1);
    EXPECT_EQ(w.aniLine6.BorderWidth(), 1);
}

TEST_F(CopyWindowTest, TheSaveButtonShowsItsFocusAndItsPress) {
    zelvo::frmCopy& w = *window;
    const std::int32_t left = w.aniSave.Left;
    const std::int32_t top = w.aniSave.Top;

    w.aniSave_GotFocus();
    EXPECT_TRUE(w.aniLine3.Visible);
    EXPECT_TRUE(w.aniLine4.Visible);
    EXPECT_EQ(w.aniLine5.BorderWidth(), 2);
    EXPECT_EQ(w.aniLine6.BorderWidth(), 2);

    w.aniSave_MouseDown();
    EXPECT_EQ(w.aniShape2.BorderColor, 0x808080);
    EXPECT_EQ(w.aniLine1.BorderColor, color::ButtonFace);
    EXPECT_EQ(w.aniLine2.BorderColor, color::ButtonFace);
    EXPECT_EQ(w.aniSave.Left, left + 10);
    EXPECT_EQ(w.aniSave.Top, top + 10);

    w.aniSave_MouseUp();
    EXPECT_EQ(w.aniShape2.BorderColor, color::WindowBackground);
    EXPECT_EQ(w.aniLine1.BorderColor, 0x808080);
    EXPECT_EQ(w.aniLine2.BorderColor, 0x808080);
    EXPECT_EQ(w.aniSave.Left, left);
    EXPECT_EQ(w.aniSave.Top, top);

    w.aniSave_LostFocus();
    EXPECT_FALSE(w.aniLine3.Visible);
    EXPECT_FALSE(w.aniLine4.Visible);
    EXPECT_EQ(w.aniLine5.BorderWidth(), 1);
    EXPECT_EQ(w.aniLine6.BorderWidth(), 1);
    EXPECT_FALSE(w.Form.Closed());
}

TEST_F(CopyWindowTest, F1OpensTheAddInsHelpFile) {
    const testing_support::VariablesScope home("ZELVO_HOME", dir.File("addin"));
    window = std::make_shared<zelvo::frmCopy>();
    const std::string help = dir.File("addin") + "/vchelp.hlp";
    EXPECT_EQ(zelvo::App().HelpFile, help);

    window->Form_HelpPressed();
    ASSERT_EQ(toolkit->Requests().size(), 1U);
    EXPECT_EQ(toolkit->Requests()[0].Asked, Request::Kind::Help);
    EXPECT_EQ(toolkit->Requests()[0].HelpFile, help);
    EXPECT_EQ(toolkit->Requests()[0].HelpContext, 0);
}

TEST_F(CopyWindowTest, ShowingMarksTheWindowShownAndHandsItToThePresenter) {
    zelvo::Show(window);
    EXPECT_TRUE(window->Form.Shown());

    std::shared_ptr<zelvo::frmCopy> presented;
    const auto before = zelvo::InstallPresenter<zelvo::frmCopy>(
        [&](const std::shared_ptr<zelvo::frmCopy>& w) { presented = w; });
    EXPECT_FALSE(before);
    const auto other = std::make_shared<zelvo::frmCopy>();
    zelvo::Show(other);
    EXPECT_EQ(presented, other);
    EXPECT_TRUE(other->Form.Shown());

    // A closed window is not shown again.
    window->btnCancel_Click();
    zelvo::Show(window);
    EXPECT_FALSE(window->Form.Shown());
    EXPECT_EQ(presented, other);

    EXPECT_TRUE(zelvo::InstallPresenter<zelvo::frmCopy>(nullptr));
}

} // namespace
} // namespace copytool_test

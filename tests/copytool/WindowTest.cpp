// The window as it is created, its animated Save button, its help key and its showing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "CopyWindowTestSupport.h"
#include "windows/AnimatedButton.h"
#include "windows/ToolWindowChecks.h"

namespace copytool_test {
namespace {

// Compares a new copy window with the layout table that its class publishes, then checks how it
// draws its Save button, opens help and is shown. Expected sizes and places are looked up by
// control name, so the tests repeat no coordinates. The button and help checks are shared helpers,
// which get the window's controls and handlers as arguments. Showing goes through a presenter that
// is installed for the window class as a whole, so the test that installs one must take it out
// again.
const zelvo::frmCopy::Placement& Placed(std::string_view name) {
    for (const auto& placement : zelvo::frmCopy::Layout()) {
        if (placement.Name == name) {
            return placement;
        }
    }
    // A misspelt name stops the test here instead of comparing against some other control.
    throw std::runtime_error("no placement for " + std::string(name));
}

// The controls that draw the Save button.
zelvo::AnimatedButtonParts SaveButton(zelvo::frmCopy& w) {
    // The order is fixed by the parts structure: the button, its six lines, then the shape.
    return {w.aniSave,  w.aniLine1, w.aniLine2, w.aniLine3,
            w.aniLine4, w.aniLine5, w.aniLine6, w.aniShape2};
}

TEST_F(CopyWindowTest, ANewWindowIsReadyForItsTemplate) {
    const zelvo::frmCopy& w = *window;
    EXPECT_EQ(w.Form.Caption, "Rivu Vado Zelvo");
    EXPECT_FALSE(w.Form.Shown());
    // The window has no place of its own: the toolkit places it.
    EXPECT_FALSE(w.Form.Position.has_value());
    EXPECT_NE(w.gSourceTemplate, nullptr);
    EXPECT_EQ(w.VBInterface, nullptr);
    EXPECT_EQ(w.SourceFileName, "");
    EXPECT_EQ(w.DestFileName, "");
    EXPECT_TRUE(w.optObject(0).Value());
    EXPECT_FALSE(w.optObject(1).Value());
    EXPECT_TRUE(w.btnCancel.Default);
    EXPECT_TRUE(w.btnCancel.Cancel);
    EXPECT_FALSE(w.aniSave.Default);

    // Each column takes half the grid's width; the header row names them.
    const auto& grid = Placed("grdTags");
    EXPECT_EQ(w.grdTags.Width, grid.Width);
    EXPECT_EQ(w.grdTags.ColWidth(0), w.grdTags.ColWidth(1));
    EXPECT_LE(std::abs(2 * w.grdTags.ColWidth(0) - grid.Width), 1);
    EXPECT_EQ(Rows(w.grdTags),
              (std::vector<std::vector<std::string>>{{"Tag Name", "Replace With"}, {"", ""}}));

    // The Save button rests at its place, released and without the focus.
    const auto& button = Placed("aniSave");
    EXPECT_EQ(w.aniSave.Width, button.Width);
    EXPECT_EQ(w.aniSave.Height, button.Height);
    testing_support::ExpectLook(SaveButton(*window), testing_support::Resting, button.Left,
                                button.Top);
}

TEST_F(CopyWindowTest, TheSaveButtonShowsItsFocusAndItsPress) {
    using zelvo::frmCopy;
    testing_support::ExpectFocusAndPressShow<frmCopy>(
        *window, SaveButton(*window),
        {&frmCopy::aniSave_GotFocus, &frmCopy::aniSave_MouseDown, &frmCopy::aniSave_MouseUp,
         &frmCopy::aniSave_LostFocus});
    // Pressing and releasing only change the look. Saving belongs to the click handler, which is
    // not called here.
    EXPECT_FALSE(window->Form.Closed());
}

TEST_F(CopyWindowTest, F1OpensTheAddInsHelpFile) {
    testing_support::ExpectF1OpensTheAddInsHelpFile<zelvo::frmCopy>(dir, *toolkit);
}

TEST_F(CopyWindowTest, ShowingMarksTheWindowShownAndHandsItToThePresenter) {
    // No presenter is installed yet, so showing does no more than mark the form.
    zelvo::Show(window);
    EXPECT_TRUE(window->Form.Shown());

    std::shared_ptr<zelvo::frmCopy> presented;
    const auto before = zelvo::InstallPresenter<zelvo::frmCopy>(
        [&](const std::shared_ptr<zelvo::frmCopy>& w) { presented = w; });
    // Installing hands back the presenter that was there before, which is empty the first time.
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

    // The presenter writes to a local variable of this test, so it must not stay installed after
    // the test ends. The returned value proves that it was still in place.
    EXPECT_TRUE(zelvo::InstallPresenter<zelvo::frmCopy>(nullptr));
}

} // namespace
} // namespace copytool_test

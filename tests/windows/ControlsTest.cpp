/*
 * Tests the rules that controls and windows enforce on their own properties. Buttons of an
 * OptionGroup share one choice, so that setting one clears the others, while a button outside a
 * group answers for itself. A window goes from not shown to shown to closed and does not come
 * back. Properties with a fixed range refuse a bad value with a control error and keep the last
 * good one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "windows/Colors.h"
#include "windows/CommandButton.h"
#include "windows/ControlErrors.h"
#include "windows/Frame.h"
#include "windows/OptionButton.h"
#include "windows/OptionGroup.h"
#include "windows/Shape.h"
#include "windows/TextBox.h"
#include "windows/Window.h"

namespace {

using zelvo::OptionGroup;

// Reads the buttons by index, as the group hands them out, into a list that can be compared in one
// step.
std::vector<bool> Values(const OptionGroup& group) {
    std::vector<bool> values;
    for (std::int16_t i = 0; i < group.Count(); ++i) {
        values.push_back(group(i).Value());
    }
    return values;
}

TEST(OptionGroupTest, SettingOneButtonClearsTheOthers) {
    struct Case {
        const char* name;
        // Index and value of each assignment, made in this order; a later one may undo an earlier
        // one, as {0, true} then {2, true} leaves only button 2 set.
        std::vector<std::pair<std::int16_t, bool>> sets;
        std::vector<bool> values;
    };
    const Case cases[] = {
        {"none at start", {}, {false, false, false}},
        {"one", {{0, true}}, {true, false, false}},
        {"another", {{0, true}, {2, true}}, {false, false, true}},
        {"the same again", {{1, true}, {1, true}}, {false, true, false}},
        {"cleared", {{1, true}, {1, false}}, {false, false, false}},
        {"clearing another leaves the set one", {{1, true}, {0, false}}, {false, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OptionGroup group({"Procedures", "Controls", "Other"});
        for (const auto& [index, value] : c.sets) {
            group(index).Value(value);
        }
        EXPECT_EQ(Values(group), c.values);
    }
}

TEST(OptionGroupTest, ButtonsKeepTheirCaptionsAndCanBeSetWhenDisabled) {
    OptionGroup group({"Procedures", "Controls"});
    EXPECT_EQ(group.Count(), 2);
    EXPECT_EQ(group(1).Caption, "Controls");
    // Disabling a button does not stop code from setting its value.
    group(1).Enabled = false;
    group(1).Value(true);
    EXPECT_EQ(Values(group), (std::vector<bool>{false, true}));

    // Indexes start at 0, so with two buttons both 2 and -1 are outside.
    EXPECT_ZELVO_ERROR(group(2), zelvo::ctlerr::ControlArrayElement, "Zlv32");
    EXPECT_ZELVO_ERROR(group(-1), zelvo::ctlerr::ControlArrayElement, "Zlv32");
}

TEST(OptionGroupTest, AButtonOnItsOwnIsOnlyItself) {
    zelvo::OptionButton first;
    zelvo::OptionButton second;
    first.Value(true);
    second.Value(true);
    EXPECT_TRUE(first.Value());
    EXPECT_TRUE(second.Value());
}

TEST(WindowTest, AClosedWindowStaysClosed) {
    zelvo::Window window("Rivu Vado Zelvo");
    EXPECT_FALSE(window.Shown());
    window.Show();
    EXPECT_TRUE(window.Shown());
    window.Unload();
    // Show after Unload has to be without effect.
    window.Show();
    EXPECT_FALSE(window.Shown());
    EXPECT_TRUE(window.Closed());
    EXPECT_EQ(window.Caption, "Rivu Vado Zelvo");
}

TEST(WindowTest, MousePointerTakesThePlatformsValues) {
    zelvo::Window window;
    EXPECT_EQ(window.MousePointer(), zelvo::pointer::Default);
    const std::int16_t valid[] = {0, 1, 11, 15, 99};
    for (std::int16_t pointer : valid) {
        window.MousePointer(pointer);
        EXPECT_EQ(window.MousePointer(), pointer);
    }
    const std::int16_t invalid[] = {-1, 16, 98, 100};
    for (std::int16_t pointer : invalid) {
        SCOPED_TRACE(pointer);
        EXPECT_ZELVO_ERROR(window.MousePointer(pointer), zelvo::ctlerr::InvalidPropertyValue,
                           "Zlv32");
        // The last valid value set above was 99, and a refused one must leave it there.
        EXPECT_EQ(window.MousePointer(), 99);
    }
}

// The same checks for whichever drawn control is named: defaults first, then widths. The order
// matters, since the valid list ends in 8192 and the refused widths are checked against it.
template <class Drawn> void ExpectBorderWidthRule() {
    Drawn drawn;
    EXPECT_TRUE(drawn.Visible);
    EXPECT_EQ(drawn.BorderWidth(), 1);
    EXPECT_EQ(drawn.BorderColor, zelvo::color::WindowText);
    const std::int16_t valid[] = {1, 2, 8192};
    for (std::int16_t width : valid) {
        drawn.BorderWidth(width);
        EXPECT_EQ(drawn.BorderWidth(), width);
    }
    const std::int16_t invalid[] = {0, -1, 8193};
    for (std::int16_t width : invalid) {
        SCOPED_TRACE(width);
        EXPECT_ZELVO_ERROR(drawn.BorderWidth(width), zelvo::ctlerr::InvalidPropertyValue, "Zlv32");
        EXPECT_EQ(drawn.BorderWidth(), 8192);
    }
}

// Lines and shapes are one model.
TEST(DrawnControlTest, BorderWidthIsOneTo8192) {
    ExpectBorderWidthRule<zelvo::Line>();
}

TEST(DrawnControlTest, SystemColoursSetTheTopBit) {
    // The platform writes them &H80000005, &H80000008, &H8000000F.
    EXPECT_EQ(static_cast<std::uint32_t>(zelvo::color::WindowBackground), 0x80000005u);
    // The cast compares the bits as unsigned, because the top bit would make a signed 32-bit value
    // negative.
    EXPECT_EQ(static_cast<std::uint32_t>(zelvo::color::WindowText), 0x80000008u);
    EXPECT_EQ(static_cast<std::uint32_t>(zelvo::color::ButtonFace), 0x8000000Fu);
}

TEST(CommandButtonTest, MoveShiftsThePressedButtonAndBack) {
    zelvo::CommandButton button;
    button.Move(900, 3516, 1884, 420);
    // Move is called with the position alone here, which leaves Width and Height as the first call
    // set them.
    button.Move(button.Left + 10, button.Top + 10);
    EXPECT_EQ(button.Left, 910);
    EXPECT_EQ(button.Top, 3526);
    button.Move(button.Left - 10, button.Top - 10);
    EXPECT_EQ(button.Left, 900);
    EXPECT_EQ(button.Top, 3516);
    EXPECT_EQ(button.Width, 1884);
    EXPECT_EQ(button.Height, 420);
    EXPECT_FALSE(button.Default);
    EXPECT_FALSE(button.Cancel);
}

TEST(CommandButtonTest, ControlsStartVisibleAndEnabled) {
    const zelvo::CommandButton button;
    const zelvo::Frame frame;
    const zelvo::TextBox text;
    EXPECT_TRUE(button.Visible && button.Enabled);
    EXPECT_TRUE(frame.Visible && frame.Enabled);
    EXPECT_TRUE(text.Visible && text.Enabled);
}

} // namespace

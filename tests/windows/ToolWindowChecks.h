#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "TestSupport.h"
#include "headless/HeadlessToolkit.h"
#include "platform/App.h"
#include "windows/AnimatedButton.h"
#include "windows/Colors.h"

// What both tool windows do alike, each checked through the window's own handlers.
namespace testing_support {

// A window of type W, created with the add-in's folder in `dir`, shows the add-in's help file
// at its contents when F1 is pressed.
template <class W>
void ExpectF1OpensTheAddInsHelpFile(const TempDir& dir,
                                    const zelvo::headless::HeadlessToolkit& toolkit) {
    const VariablesScope home("ZELVO_HOME", dir.File("addin"));
    const auto window = std::make_shared<W>();
    const std::string help = dir.File("addin") + "/vchelp.hlp";
    EXPECT_EQ(zelvo::App().HelpFile, help);

    window->Form_HelpPressed();
    ASSERT_EQ(toolkit.Requests().size(), 1U);
    EXPECT_EQ(toolkit.Requests()[0].Asked, zelvo::headless::Request::Kind::Help);
    EXPECT_EQ(toolkit.Requests()[0].HelpFile, help);
    EXPECT_EQ(toolkit.Requests()[0].HelpContext, 0);
}

// How a tool window's animated button looks: whether its focus lines show, how wide its shadow
// edges are, the colours of the rectangle around it and of its light edges, and how far (in
// twips, right and down) it has sunk from where it rests.
struct AnimatedButtonLook {
    bool FocusLines;
    std::int16_t ShadowWidth;
    std::int32_t FrameColor;
    std::int32_t EdgeColor;
    std::int32_t Sunk;
};

inline constexpr std::int32_t Grey = 0x808080;

// Released and without the focus, as a new window shows it.
inline constexpr AnimatedButtonLook Resting{false, 1, zelvo::color::WindowBackground, Grey, 0};

// Expects the parts to look so, the button resting at (left, top).
inline void ExpectLook(const zelvo::AnimatedButtonParts& parts, const AnimatedButtonLook& look,
                       std::int32_t left, std::int32_t top) {
    EXPECT_EQ(parts.Line3.Visible, look.FocusLines);
    EXPECT_EQ(parts.Line4.Visible, look.FocusLines);
    EXPECT_EQ(parts.Line5.BorderWidth(), look.ShadowWidth);
    EXPECT_EQ(parts.Line6.BorderWidth(), look.ShadowWidth);
    EXPECT_EQ(parts.Frame.BorderColor, look.FrameColor);
    EXPECT_EQ(parts.Line1.BorderColor, look.EdgeColor);
    EXPECT_EQ(parts.Line2.BorderColor, look.EdgeColor);
    EXPECT_EQ(parts.Button.Left, left + look.Sunk);
    EXPECT_EQ(parts.Button.Top, top + look.Sunk);
}

// A window's handlers of its animated button's events.
template <class W> struct AnimatedButtonHandlers {
    void (W::*GotFocus)();
    void (W::*MouseDown)();
    void (W::*MouseUp)();
    void (W::*LostFocus)();
};

// The focus, a press, its release and the focus lost, each through the window's own handler,
// with the look of every part after each.
template <class W>
void ExpectFocusAndPressShow(W& window, const zelvo::AnimatedButtonParts& parts,
                             const AnimatedButtonHandlers<W>& on) {
    using zelvo::color::ButtonFace;
    using zelvo::color::WindowBackground;
    const std::int32_t left = parts.Button.Left;
    const std::int32_t top = parts.Button.Top;
    const struct {
        const char* Event;
        void (W::*Handler)();
        AnimatedButtonLook After;
    } steps[] = {
        {"GotFocus", on.GotFocus, {true, 2, WindowBackground, Grey, 0}},
        {"MouseDown", on.MouseDown, {true, 2, Grey, ButtonFace, 10}},
        {"MouseUp", on.MouseUp, {true, 2, WindowBackground, Grey, 0}},
        {"LostFocus", on.LostFocus, Resting},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Event);
        (window.*step.Handler)();
        ExpectLook(parts, step.After, left, top);
    }
}

} // namespace testing_support

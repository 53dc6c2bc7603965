#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "platform/MousePointers.h"
#include "vbrt/CodePage.h"

namespace zelvo {

// Where a window lies on the screen: twips from the screen's top left corner to the window's.
struct ScreenPosition {
    std::int32_t Left = 0;
    std::int32_t Top = 0;

    friend bool operator==(const ScreenPosition&, const ScreenPosition&) = default;
};

// A tool window: its caption, whether it is shown and whether it has been closed, which is for
// good (a closed window is not shown again).
class Window {
public:
    explicit Window(std::string caption = {}) : Caption(std::move(caption)) {}

    std::string Caption;
    // Where the window is shown; none leaves the place to the toolkit.
    std::optional<ScreenPosition> Position;
    // The name of the control that has the focus, as a handler gives it; "" for none named.
    std::string ActiveControl;
    // The code page of the text the window shows and takes: that of the module it works on.
    vbrt::CodePage TextCodePage = vbrt::ActiveCodePage();

    bool Shown() const { return shown_; }
    bool Closed() const { return closed_; }
    // Shows the window unless it was closed.
    void Show() { shown_ = !closed_; }
    // Makes the window the active one, over whatever window had the focus.
    void SetFocus() { ++focusRequests_; }
    // How often a handler asked for the focus: a view activates its window once per request.
    std::uint32_t FocusRequests() const { return focusRequests_; }
    // Hides and closes it.
    void Unload() {
        shown_ = false;
        closed_ = true;
    }

    // The pointer shown over the window: 0 to 15 (pointer::Default ...) or 99 (a custom one); any
    // other value raises invalid property value (380).
    std::int16_t MousePointer() const { return mousePointer_; }
    void MousePointer(std::int16_t pointer);

private:
    bool shown_ = false;
    bool closed_ = false;
    std::uint32_t focusRequests_ = 0;
    std::int16_t mousePointer_ = pointer::Default;
};

} // namespace zelvo

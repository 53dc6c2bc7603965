#pragma once

#include <utility>

#include "vbrt/Error.h"
#include "windows/modError.h"

namespace zelvo {

// Every tool window handler's way with an error: the reporter shows it, under the source it was
// raised with, and says whether the window closes. A closed window's handlers do nothing.
template <class ToolWindow, class Body> void HandleEvent(ToolWindow& window, Body&& body) {
    if (window.Form.Closed()) {
        return;
    }
    try {
        vbrt::ReraiseAtEdge(std::forward<Body>(body));
    } catch (const vbrt::Error& error) {
        if (ReportError(error.Number, error.Source)) {
            window.Form_Unload();
        }
    }
}

} // namespace zelvo

#pragma once

#include <string_view>
#include <utility>

#include "vbrt/Error.h"
#include "windows/modError.h"

namespace zelvo {

// Every tool window handler's way with an error: the reporter shows it and says whether the
// window closes. The re-raise convention names the handler for an error that no procedure of
// ours named. A closed window's handlers do nothing.
template <class ToolWindow, class Body>
void HandleEvent(ToolWindow& window, std::string_view source, Body&& body) {
    if (window.Form.Closed()) {
        return;
    }
    try {
        vbrt::Reraise(source, std::forward<Body>(body));
    } catch (const vbrt::Error& error) {
        if (ReportError(error.Number, error.Source)) {
            window.Form_Unload();
        }
    }
}

} // namespace zelvo

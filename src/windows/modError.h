#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zelvo {

namespace vbrt {
class Error;
} // namespace vbrt

// What ReportError shows for an error: the message box's two lines and its title, and whether
// the caller's window is to close.
struct ErrorMessage {
    std::string FirstLine;
    std::string SecondLine;
    std::string_view Title;
    bool CloseWindow;
};

ErrorMessage MessageOfError(std::int32_t nErrNumber, std::string_view szErrSource);

// Shows the error with its number and source to the user in one message box, through the
// current toolkit. Answers true when the caller is to close its tool window, false when the
// window stays open as it was. Never fails: a message that cannot be shown answers true.
bool ReportError(std::int32_t nErrNumber, std::string_view szErrSource);

// As ReportError, but a refusal (a save that would lose something, such as one over a file whose
// earlier save was cut short) is shown in its own words, which name the file and how to go on,
// and keeps the window open: nothing was done, and the user may try again.
bool ReportFailure(const vbrt::Error& error);

} // namespace zelvo

#include "windows/modError.h"

#include <string>

#include "platform/Toolkit.h"
#include "vbrt/Error.h"
#include "vbrt/ErrorDescriptions.h"

namespace zelvo {

namespace {

// Neither title stops the program, whatever the second one says.
constexpr std::string_view FriendlyTitle = "Hey, Zelvo!";
constexpr std::string_view FatalTitle = "Fatal Error.  Application Teminating.";

// The message box breaks lines at a carriage return alone; no line feed follows it.
constexpr char LineBreak = '\r';

// No blank between the label and the source: an empty source still shows the label.
std::string SourceLine(std::string_view szErrSource) {
    return "Source :" + std::string(szErrSource);
}

} // namespace

ErrorMessage MessageOfError(std::int32_t nErrNumber, std::string_view szErrSource) {
    namespace err = vbrt::err;
    switch (nErrNumber) {
    case err::CannotAddFile:
        return {"VB can't add your file.", "Check your project for conflicts.", FriendlyTitle,
                true};
    case err::UninitializedObject:
        return {"Server Error:  Attempt to Reference Unitialized Object", SourceLine(szErrSource),
                FatalTitle, true};
    // The answers that keep the window: the user can go on working in it, and give the tag
    // another value.
    case err::AlreadyThere:
        return {"There's already one of these here,", "so I'll leave it alone.", FriendlyTitle,
                false};
    case err::NoControlName:
        return {"That name won't do for a control,", "so I'll leave it alone.", FriendlyTitle,
                false};
    case err::NotAModule:
        return {"If you open a saved Form or Class,", "Then I can help you.", FriendlyTitle, true};
    case err::ObjectNotFound:
        return {"Server Error:  Object Not Found", SourceLine(szErrSource), FatalTitle, true};
    case err::NotAClassModule:
        return {"If you open a Class Module,", "Then I can help you.", FriendlyTitle, true};
    case err::TemplateFormCorrupted:
        return {"Plinth Form source data has been corrupted.", "You will need to reinstall.",
                FriendlyTitle, true};
    default:
        return {"Run-time Error :" + std::string(vbrt::StandardDescription(nErrNumber)),
                SourceLine(szErrSource), FatalTitle, true};
    }
}

bool ReportError(std::int32_t nErrNumber, std::string_view szErrSource) {
    // Reporting must never raise into the handler that is already dealing with an error, whatever
    // failed: the system's error, the toolkit's own exception or the memory for the message. A
    // message nobody saw cannot keep the window open.
    try {
        const ErrorMessage message = MessageOfError(nErrNumber, szErrSource);
        CurrentToolkit().MsgBox(message.FirstLine + LineBreak + message.SecondLine, mb::Exclamation,
                                message.Title);
        return message.CloseWindow;
    } catch (...) {
        return true;
    }
}

bool ReportFailure(const vbrt::Error& error) {
    const auto* refusal = dynamic_cast<const vbrt::Refusal*>(&error);
    if (refusal == nullptr) {
        return ReportError(error.Number, error.Source);
    }
    try {
        CurrentToolkit().MsgBox(refusal->what(), mb::Exclamation, FriendlyTitle);
    } catch (...) {
        // Nothing was done: the window stays whether or not the message was seen.
    }
    return false;
}

} // namespace zelvo

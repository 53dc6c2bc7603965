#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/CommonDialog.h"
#include "platform/MousePointers.h"
#include "platform/PeriodFont.h"

namespace zelvo {

class clsModule;

// Style values of a message box (added together) and the values of the buttons it answers.
namespace mb {
inline constexpr std::int32_t OKOnly = 0;
inline constexpr std::int32_t OKCancel = 1;
inline constexpr std::int32_t YesNoCancel = 3;
inline constexpr std::int32_t YesNo = 4;
inline constexpr std::int32_t RetryCancel = 5;
inline constexpr std::int32_t Question = 32;
inline constexpr std::int32_t Exclamation = 48;
// The second or third button is the default one.
inline constexpr std::int32_t DefaultButton2 = 256;
inline constexpr std::int32_t DefaultButton3 = 512;

inline constexpr std::int16_t OK = 1;
inline constexpr std::int16_t Cancel = 2;
inline constexpr std::int16_t Abort = 3;
inline constexpr std::int16_t Retry = 4;
inline constexpr std::int16_t Ignore = 5;
inline constexpr std::int16_t Yes = 6;
inline constexpr std::int16_t No = 7;
} // namespace mb

// The font a text is measured in.
struct Font {
    std::string Name{PeriodFont::Family};
    double Size = 8.25; // points
    bool Bold = false;
};

enum class FileDialogKind { Open, Save };

// Everything modal the system asks of the window toolkit. The headless host answers from a
// script, the desktop host shows real dialogs; callers reach it through CurrentToolkit() and never
// know which. A failure to show raises the platform's error.
//
// Everything but the message box has the behaviour of a toolkit with nobody at the screen (dialogs
// and input boxes cancelled, help and pictures not shown, text measured as TextWidth says
// below), so that a toolkit made for one purpose implements only what it is asked.
class Toolkit {
public:
    virtual ~Toolkit() = default;

    // A modal message box; the prompt's lines are joined by carriage returns. Answers the value
    // of the button pressed (mb::OK ...).
    virtual std::int16_t MsgBox(std::string_view Prompt, std::int32_t Buttons,
                                std::string_view Title) = 0;

    // The common file dialog, for opening or for saving. Fills Dialog.FileName and
    // Dialog.FileTitle with the name chosen. When the user cancels, both become "" and, if
    // Dialog.CancelError is set, the dialog's cancel error (32755) is raised.
    void ShowOpen(CommonDialog& Dialog);
    void ShowSave(CommonDialog& Dialog);

    // A modal input box; answers the text typed, "" when the user cancels.
    virtual std::string InputBox(std::string_view Prompt, std::string_view Title,
                                 std::string_view Default);

    // The screen's mouse pointer, over all the windows of the program (pointer::Default ...).
    virtual void SetMousePointer(std::int16_t Pointer);
    virtual std::int16_t MousePointer() const;

    // The size of a text in twips when drawn in the font: the width of its widest line and the
    // height of all its lines (lines break at CR, CRLF or LF; "" is one empty line). The desktop's
    // own font measures by its shipped table (PeriodFont), 15 twips to a pixel; any other font, or
    // that one when its table is missing, by the fixed metric: a character is 12 twips wide per
    // point of the font's size (13 when bold), a line 24 twips high per point; each result rounded
    // to whole twips.
    virtual std::int32_t TextWidth(std::string_view Text, const Font& TextFont) const;
    virtual std::int32_t TextHeight(std::string_view Text, const Font& TextFont) const;

    // Opens the help file at the topic of the context number (0: its contents).
    virtual void ShowHelp(std::string_view HelpFile, std::int32_t Context);

    // Shows the picture of a form module (the generator's new form) until the user closes it.
    virtual void ShowFormPicture(const clsModule& Form);

protected:
    Toolkit() = default;
    Toolkit(const Toolkit&) = default;
    Toolkit& operator=(const Toolkit&) = default;

    // Shows the file dialog; answers the full name chosen, or nothing when the user cancels.
    virtual std::optional<std::string> AskFileName(FileDialogKind Kind, const CommonDialog& Dialog);

private:
    void ShowFileDialog(FileDialogKind Kind, CommonDialog& Dialog);

    std::int16_t pointer_ = pointer::Default;
};

// The toolkit the host installed for this process; raises "object variable not set" (91) when
// none is installed.
Toolkit& CurrentToolkit();

// Makes `toolkit` the current one (an empty pointer removes it); answers the one it replaces.
std::shared_ptr<Toolkit> InstallToolkit(std::shared_ptr<Toolkit> toolkit);

// Installs a toolkit for as long as it lives and then puts the previous one back.
class ToolkitScope {
public:
    explicit ToolkitScope(std::shared_ptr<Toolkit> toolkit)
        : previous_(InstallToolkit(std::move(toolkit))) {}
    ToolkitScope(const ToolkitScope&) = delete;
    ToolkitScope& operator=(const ToolkitScope&) = delete;
    ~ToolkitScope() { InstallToolkit(std::move(previous_)); }

private:
    std::shared_ptr<Toolkit> previous_;
};

// Sets the screen's mouse pointer for as long as it lives and then puts the previous one back,
// on every way out of a command, an error included.
class PointerScope {
public:
    // On the current toolkit (raises 91 when none is installed), or on the one given.
    explicit PointerScope(std::int16_t Pointer);
    PointerScope(Toolkit& On, std::int16_t Pointer);
    PointerScope(const PointerScope&) = delete;
    PointerScope& operator=(const PointerScope&) = delete;
    ~PointerScope();

private:
    Toolkit& toolkit_;
    std::int16_t previous_;
};

} // namespace zelvo

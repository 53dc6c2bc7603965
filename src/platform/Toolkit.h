#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

namespace zelvo {

// Style values of a message box (added together) and the values of the buttons it answers.
namespace mb {
inline constexpr std::int32_t OKOnly = 0;
inline constexpr std::int32_t OKCancel = 1;
inline constexpr std::int32_t YesNoCancel = 3;
inline constexpr std::int32_t YesNo = 4;
inline constexpr std::int32_t Question = 32;
inline constexpr std::int32_t Exclamation = 48;

inline constexpr std::int16_t OK = 1;
inline constexpr std::int16_t Cancel = 2;
inline constexpr std::int16_t Abort = 3;
inline constexpr std::int16_t Retry = 4;
inline constexpr std::int16_t Ignore = 5;
inline constexpr std::int16_t Yes = 6;
inline constexpr std::int16_t No = 7;
} // namespace mb

// Everything modal the system asks of the window toolkit. The headless host answers from a
// script, the desktop host shows real dialogs; callers reach it through CurrentToolkit() and never
// know which. A failure to show raises the platform's error.
class Toolkit {
public:
    virtual ~Toolkit() = default;

    // A modal message box; the prompt's lines are joined by carriage returns. Answers the value
    // of the button pressed (mb::OK ...).
    virtual std::int16_t MsgBox(std::string_view Prompt, std::int32_t Buttons,
                                std::string_view Title) = 0;

protected:
    Toolkit() = default;
    Toolkit(const Toolkit&) = default;
    Toolkit& operator=(const Toolkit&) = default;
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

} // namespace zelvo

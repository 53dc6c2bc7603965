/*
 * Keeps the process's current toolkit and supplies the base behaviour that hosts override. Both
 * file dialogs run through ShowFileDialog, which leaves the asking to AskFileName and itself turns
 * the answer into names or a cancel. Text is split into lines and measured by the shipped width
 * table or by a fixed metric. PointerScope works on top of the pointer calls and relies on
 * MousePointer answering what was last set.
 */
#include "platform/Toolkit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/PeriodFont.h"
#include "vbrt/Error.h"
#include "vbrt/Path.h"

namespace zelvo {

namespace {

// One per process: everything modal runs on the one user-interface thread.
std::shared_ptr<Toolkit>& Installed() {
    // Made on first use and empty until InstallToolkit fills it.
    static std::shared_ptr<Toolkit> toolkit;
    return toolkit;
}

// The fixed metric, in twips per point of the font's size.
constexpr double CharacterWidth = 12.0;
constexpr double BoldCharacterWidth = 13.0;
constexpr double LineHeight = 24.0;
// The desktop's 96 dots per inch.
constexpr double TwipsPerPixel = 15.0;

// Lines break at CR, CRLF or LF, as a message box breaks them.
std::vector<std::string_view> LinesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(text.substr(start, i - start));
            // Steps over the LF of a CRLF, so "a\r\nb" gives two lines, not three.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            start = i + 1;
        }
    }
    // The rest after the last break counts even when empty: "" gives one line and "a\r" gives two.
    lines.push_back(text.substr(start));
    return lines;
}

std::int32_t Twips(double value) {
    return static_cast<std::int32_t>(std::lround(value));
}

} // namespace

void Toolkit::ShowOpen(CommonDialog& Dialog) {
    ShowFileDialog(FileDialogKind::Open, Dialog);
}

void Toolkit::ShowSave(CommonDialog& Dialog) {
    ShowFileDialog(FileDialogKind::Save, Dialog);
}

void Toolkit::ShowFileDialog(FileDialogKind Kind, CommonDialog& Dialog) {
    std::optional<std::string> chosen = AskFileName(Kind, Dialog);
    if (!chosen) {
        Dialog.FileName.clear();
        Dialog.FileTitle.clear();
        // The names are cleared before the raise, so a caller that handles the error finds them
        // empty too.
        if (Dialog.CancelError) {
            vbrt::Raise(vbrt::err::DialogCancelled);
        }
        return;
    }
    // The title is taken first, because the move below gives up the text of `chosen`.
    Dialog.FileTitle = std::string(vbrt::FileNameOf(*chosen));
    Dialog.FileName = std::move(*chosen);
}

std::optional<std::string> Toolkit::AskFileName(FileDialogKind /*Kind*/,
                                                const CommonDialog& /*Dialog*/) {
    return std::nullopt;
}

std::string Toolkit::InputBox(std::string_view /*Prompt*/, std::string_view /*Title*/,
                              std::string_view /*Default*/) {
    return {};
}

void Toolkit::SetMousePointer(std::int16_t Pointer) {
    // Only remembered here, which is enough for PointerScope to nest. A toolkit that overrides one
    // of the pair must keep the other in step.
    pointer_ = Pointer;
}

std::int16_t Toolkit::MousePointer() const {
    return pointer_;
}

std::int32_t Toolkit::TextWidth(std::string_view Text, const Font& TextFont) const {
    const PeriodFont* period = PeriodFont::Names(TextFont) ? PeriodFont::Shipped() : nullptr;
    const double perPoint = TextFont.Bold ? BoldCharacterWidth : CharacterWidth;
    double widest = 0;
    // In the fixed metric a line counts its bytes: "Save" at 8.25 points is 4 * 12 * 8.25 = 396
    // twips. By the table, 20 pixels are 300 twips.
    for (const std::string_view line : LinesOf(Text)) {
        widest =
            std::max(widest, period != nullptr
                                 ? period->LineWidth(line, TextFont) * TwipsPerPixel
                                 : static_cast<double>(line.size()) * perPoint * TextFont.Size);
    }
    return Twips(widest);
}

std::int32_t Toolkit::TextHeight(std::string_view Text, const Font& TextFont) const {
    const PeriodFont* period = PeriodFont::Names(TextFont) ? PeriodFont::Shipped() : nullptr;
    const double line = period != nullptr ? period->StrikeFor(TextFont.Size).Pixels * TwipsPerPixel
                                          : LineHeight * TextFont.Size;
    // Rounded after multiplying, so fractions of a line do not add up to an error: three lines at
    // 8.25 points are 3 * 198 = 594 twips.
    return Twips(static_cast<double>(LinesOf(Text).size()) * line);
}

void Toolkit::ShowHelp(std::string_view /*HelpFile*/, std::int32_t /*Context*/) {}

void Toolkit::ShowFormPicture(const clsModule& /*Form*/) {}

Toolkit& CurrentToolkit() {
    // The reference does not own the toolkit; it holds only while the installed pointer, or
    // another one, keeps the toolkit alive.
    return vbrt::Required(Installed());
}

std::shared_ptr<Toolkit> InstallToolkit(std::shared_ptr<Toolkit> toolkit) {
    return std::exchange(Installed(), std::move(toolkit));
}

PointerScope::PointerScope(std::int16_t Pointer) : PointerScope(CurrentToolkit(), Pointer) {}

PointerScope::PointerScope(Toolkit& On, std::int16_t Pointer)
    : toolkit_(On), previous_(On.MousePointer()) {
    // The previous pointer is already saved by the initializers. Were it read after this call, the
    // destructor would put back the new one.
    toolkit_.SetMousePointer(Pointer);
}

PointerScope::~PointerScope() {
    // A pointer that cannot be put back must not hide the error that ends the command.
    try {
        // Scopes end in reverse order, so a question asked under the hourglass returns to the
        // hourglass. The toolkit must outlive the scope, which holds a plain reference.
        toolkit_.SetMousePointer(previous_);
    } catch (...) {
    }
}

} // namespace zelvo

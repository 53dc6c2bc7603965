#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <QStringList>

#include "platform/Toolkit.h"

class QWidget;

namespace zelvo::gui {

// The toolkit with a screen: real message boxes (the style value's buttons, icon and default
// button), input boxes, file dialogs (the platform's filters converted; a cancel raised as 32755
// when asked), the wait cursor over the whole application, text measured in the real font (the
// desktop's own by its table, as every toolkit measures it), and a help viewer, and a form's
// picture in a dialog. Dialogs are modal over the active window.
class QtToolkit final : public Toolkit {
public:
    std::int16_t MsgBox(std::string_view Prompt, std::int32_t Buttons,
                        std::string_view Title) override;
    std::string InputBox(std::string_view Prompt, std::string_view Title,
                         std::string_view Default) override;
    void SetMousePointer(std::int16_t Pointer) override;
    std::int32_t TextWidth(std::string_view Text, const Font& TextFont) const override;
    std::int32_t TextHeight(std::string_view Text, const Font& TextFont) const override;
    void ShowHelp(std::string_view HelpFile, std::int32_t Context) override;
    void ShowFormPicture(const clsModule& Form) override;

protected:
    std::optional<std::string> AskFileName(FileDialogKind Kind,
                                           const CommonDialog& Dialog) override;
};

// The platform's filter ("Text(*.a;*.b)|*.a;*.b|All(*.*)|*.*") as Qt's name filters
// ("Text (*.a *.b)", "All (*)").
QStringList NameFilters(std::string_view platformFilter);

} // namespace zelvo::gui

#pragma once

#include <QWidget>
#include <string>
#include <string_view>
#include <vector>

#include "gui/ModuleCode.h"
#include "vbrt/CodePage.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace zelvo::gui {

class CodeHighlighter;

// A module's code window as the environment had it: the code only (the header is kept aside
// and given back untouched), highlighted; an Object list (General, the form or class, its
// controls) and a Procedure list (for General the declarations and the general procedures, for
// an object its events) that jump to a procedure, creating an event procedure that is not there
// yet; and Find (Ctrl+F: the text typed is looked for from the cursor on, Enter for the next,
// Escape closes it).
class CodeWindow final : public QWidget {
    Q_OBJECT

public:
    explicit CodeWindow(QWidget* parent = nullptr);

    // Shows the module's text, whose bytes are in `page`; the lists start at General and its
    // declarations.
    void ShowModule(std::string_view text, vbrt::CodePage page);
    // The module's text as edited: the header as it was shown, then the code.
    std::string ModuleText() const;
    // The editor holds the code; read-only while there is nothing to edit.
    QPlainTextEdit& Editor() const { return *editor_; }

protected:
    // Ctrl+F in the editor or the find box opens Find; Escape in the find box closes it.
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // The user changed the code (typing, or an event procedure created).
    void Edited();

private:
    void FillProcedures();
    void GoToProcedure(int index);
    void GoToOffset(std::size_t offset);
    void FindNext();
    std::string Code() const;

    QComboBox* objects_ = nullptr;
    QComboBox* procedures_ = nullptr;
    QPlainTextEdit* editor_ = nullptr;
    QLineEdit* find_ = nullptr;
    CodeHighlighter* highlighter_ = nullptr;
    std::string header_;
    // The code as shown, so that lines left as they were keep their bytes.
    std::string shownCode_;
    vbrt::CodePage page_ = vbrt::DefaultCodePage();
    std::vector<CodeObject> codeObjects_;
    bool filling_ = false;
};

} // namespace zelvo::gui

#pragma once

#include <QObject>
#include <functional>
#include <optional>

#include "vbrt/CodePage.h"

class QAction;
class QActionGroup;
class QMenu;

namespace zelvo::gui {

// Options -> Encoding: "Automatic" (each module's fonts, else the locale) or one code page for
// every module of the project, one of them checked. The choice goes to `chosen`.
class EncodingMenu : public QObject {
    Q_OBJECT

public:
    using Chosen = std::function<void(std::optional<vbrt::CodePage>)>;

    EncodingMenu(QMenu& into, Chosen chosen);

    // Checks the entry of the choice, without telling `chosen`.
    void Show(std::optional<vbrt::CodePage> choice);
    void Enable(bool enabled);

private:
    QMenu* menu_;
    QActionGroup* group_;
};

} // namespace zelvo::gui

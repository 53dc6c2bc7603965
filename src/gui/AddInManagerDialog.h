#pragma once

#include <QDialog>
#include <vector>

#include "headless/AddInManager.h"

class QListWidget;

namespace zelvo::gui {

// The environment's Add-In Manager: every add-in of the settings file's section with a check box,
// checked while it is connected. OK connects the newly checked and disconnects the unchecked
// (each failure shown, the others applied all the same); Cancel changes nothing.
class AddInManagerDialog final : public QDialog {
    Q_OBJECT

public:
    explicit AddInManagerDialog(headless::AddInManager& addIns, QWidget* parent = nullptr);

    void accept() override;

private:
    headless::AddInManager& addIns_;
    // The add-ins as listed, row by row.
    std::vector<headless::AddInManager::Entry> entries_;
    QListWidget* list_ = nullptr;
};

} // namespace zelvo::gui

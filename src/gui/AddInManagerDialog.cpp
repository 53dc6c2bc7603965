/*
 * Lists add-ins with a check box each and, on OK, applies just the differences. The constructor
 * takes one snapshot of the manager's entries and builds the rows from it in order; accept walks
 * the same snapshot and compares each box with the state recorded there. Until then, ticking a box
 * changes nothing but the widget.
 */
#include "gui/AddInManagerDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "gui/Ansi.h"
#include "gui/HostWindow.h"

namespace zelvo::gui {

AddInManagerDialog::AddInManagerDialog(headless::AddInManager& addIns, QWidget* parent)
    : QDialog(parent), addIns_(addIns), entries_(addIns.AddIns()) {
    setObjectName(QStringLiteral("addInManager"));
    setWindowTitle(QStringLiteral("Add-In Manager"));

    list_ = new QListWidget;
    list_->setObjectName(QStringLiteral("lstAddIns"));
    for (const auto& entry : entries_) {
        // The key and, beside it, what the add-in says it is.
        QString shown = FromAnsi(entry.ClassId);
        if (!entry.Description.empty()) {
            shown += QStringLiteral(" \u2014 ") + FromAnsi(entry.Description);
        }
        // Giving the list as parent appends the item, so row N stays entry N. accept relies on
        // that: sorting the list or leaving out a row would pair boxes with the wrong add-ins.
        auto* item = new QListWidgetItem(shown, list_);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(entry.Connected ? Qt::Checked : Qt::Unchecked);
    }
    auto* label = new QLabel(QStringLiteral("&Available Add-Ins:"));
    label->setBuddy(list_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(list_);
    layout->addWidget(buttons);
    resize(360, 260);
}

void AddInManagerDialog::accept() {
    for (std::size_t row = 0; row < entries_.size(); ++row) {
        const auto& entry = entries_[row];
        const bool wanted = list_->item(static_cast<int>(row))->checkState() == Qt::Checked;
        // Compared with the state when the dialog was built, so a box ticked and unticked again
        // leads to no call.
        if (wanted == entry.Connected) {
            continue;
        }
        RunHostCommand("Add-In Manager", entry.ClassId, [&] {
            if (wanted) {
                addIns_.Connect(entry.ClassId);
            } else {
                addIns_.Disconnect(entry.ClassId);
            }
        });
    }
    QDialog::accept();
}

} // namespace zelvo::gui

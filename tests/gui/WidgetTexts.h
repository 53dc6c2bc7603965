#pragma once

#include <QComboBox>
#include <QListWidget>
#include <QStringList>

namespace gui_testing {

// The entries of a list, in the order it shows them.
inline QStringList Items(const QListWidget& list) {
    QStringList items;
    for (int i = 0; i < list.count(); ++i) {
        items << list.item(i)->text();
    }
    return items;
}

// The entries of a drop-down list, in the order it shows them.
inline QStringList Items(const QComboBox& combo) {
    QStringList items;
    for (int i = 0; i < combo.count(); ++i) {
        items << combo.itemText(i);
    }
    return items;
}

} // namespace gui_testing

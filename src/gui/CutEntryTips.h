#pragma once

#include <QStyledItemDelegate>

class QAbstractItemView;

namespace zelvo::gui {

// Draws a view's entries as Qt's own delegate does, and gives an entry that is too long for its
// place, and so cut off with "...", a tooltip with its whole text. An entry that fits has none.
class CutEntryTips final : public QStyledItemDelegate {
public:
    explicit CutEntryTips(QObject* parent);

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
};

// Puts the tooltips of cut entries on the view, a list or a table.
void ShowCutEntriesWhole(QAbstractItemView& view);

} // namespace zelvo::gui

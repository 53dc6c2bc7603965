#include "gui/CutEntryTips.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QToolTip>

namespace zelvo::gui {

CutEntryTips::CutEntryTips(QObject* parent) : QStyledItemDelegate(parent) {}

bool CutEntryTips::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                             const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() != QEvent::ToolTip || !index.isValid()) {
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }
    // The entry is cut off when it needs more room than its place shows: a list lays out its
    // entries as wide as the widest, but draws them no wider than it is itself.
    const int shown = option.rect.intersected(view->viewport()->rect()).width();
    if (sizeHint(option, index).width() <= shown) {
        QToolTip::hideText();
        return true;
    }
    QToolTip::showText(event->globalPos(), index.data(Qt::DisplayRole).toString(), view->viewport(),
                       option.rect);
    return true;
}

void ShowCutEntriesWhole(QAbstractItemView& view) {
    view.setItemDelegate(new CutEntryTips(&view));
}

} // namespace zelvo::gui

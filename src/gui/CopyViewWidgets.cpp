/*
 * Keeps Qt lists, combo boxes and the tag table in step with their models, and turns raw Qt events
 * into callbacks for drags, keys and drops. The Mirror functions write model state into a widget
 * and the Take functions write the widget's selection back. Items or cells must be mirrored before
 * the selection, because a selection can land only on rows that exist. The event helpers are
 * children of the object they watch, so they are destroyed with it. DragStarter and DropTarget
 * meet through CopyEntryMimeType: one puts it on a drag, the other accepts a drag by it.
 */
#include "gui/CopyViewWidgets.h"

#include <QApplication>
#include <QComboBox>
#include <QDrag>
#include <QDropEvent>
#include <QItemSelection>
#include <QKeyEvent>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStringList>
#include <QTableWidget>
#include <algorithm>
#include <cstdint>
#include <utility>

#include "gui/Ansi.h"
#include "gui/FormPictureText.h"
#include "gui/Twips.h"
#include "windows/Grid.h"
#include "windows/KeyCodes.h"
#include "windows/ListBox.h"
#include "windows/ListControl.h"

namespace zelvo::gui {

namespace {

// Doubles as the offset between the two row numberings: grid row 3 is table row 2.
constexpr int HeaderRows = 1;

// Whether a drag carries a template entry.
bool CarriesCopyEntry(const QDropEvent& event) {
    const QMimeData* data = event.mimeData();
    return data != nullptr && data->hasFormat(CopyEntryMimeType);
}

// A list box and a combo box alike: both show their items through an item model.
template <class Widget> void MirrorItemsOf(Widget& widget, const ListControl& model) {
    // Compares the whole texts first, because clear() also drops the widget's selection and
    // scrolling. After a refill the selection has to be mirrored again.
    QStringList items;
    for (std::int16_t i = 0; i < model.ListCount(); ++i) {
        items.append(FromAnsi(model.List(i)));
    }
    QStringList shown;
    for (int i = 0; i < widget.count(); ++i) {
        shown.append(widget.model()->index(i, 0).data().toString());
    }
    if (shown != items) {
        widget.clear();
        widget.addItems(items);
    }
}

// The platform's code of a key: Qt's own for the blank, the digits and the letters; the function
// keys from F1 on; 0 for a key it has no code for here.
std::int16_t KeyCodeOf(int qtKey) {
    // Qt numbers these keys by their ASCII codes, with letters in upper case, so the A key gives
    // 0x41 with or without Shift.
    if (qtKey == Qt::Key_Space || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) ||
        (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)) {
        return static_cast<std::int16_t>(qtKey);
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) {
        // Counts on from key::F1, so F5 becomes key::F1 + 4.
        return static_cast<std::int16_t>(key::F1 + (qtKey - Qt::Key_F1));
    }
    return 0;
}

// Joins the masks, so Ctrl+Shift gives CtrlMask | ShiftMask. Other modifiers, such as the keypad
// flag, are dropped.
std::int16_t ShiftOf(Qt::KeyboardModifiers modifiers) {
    std::int16_t shift = 0;
    if (modifiers.testFlag(Qt::ShiftModifier)) {
        shift |= key::ShiftMask;
    }
    if (modifiers.testFlag(Qt::ControlModifier)) {
        shift |= key::CtrlMask;
    }
    if (modifiers.testFlag(Qt::AltModifier)) {
        shift |= key::AltMask;
    }
    return shift;
}

// Creates the cell the first time it is needed; the table then owns it. The flags leave out
// editing, so the user can select a cell but not type into it.
void SetCellText(QTableWidget& table, int row, int col, const QString& text) {
    QTableWidgetItem* cell = table.item(row, col);
    if (cell == nullptr) {
        cell = new QTableWidgetItem;
        cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        table.setItem(row, col, cell);
    }
    if (cell->text() != text) {
        cell->setText(text);
    }
}

} // namespace

void MirrorItems(QListWidget& list, const ListControl& model) {
    MirrorItemsOf(list, model);
}

void MirrorItems(QComboBox& combo, const ListControl& model) {
    MirrorItemsOf(combo, model);
}

// Moves the current row with NoUpdate, so that giving a row the focus does not select it, then
// replaces the old selection in one step. A ListIndex of -1 makes an invalid index, which means no
// current row. When the model selects nothing, the empty selection still clears the list.
void MirrorSelected(QListWidget& list, const ListBox& model) {
    QItemSelection rows;
    for (std::int16_t i = 0; i < model.ListCount(); ++i) {
        if (model.Selected(i)) {
            const QModelIndex row = list.model()->index(i, 0);
            rows.select(row, row);
        }
    }
    QItemSelectionModel& selection = *list.selectionModel();
    selection.setCurrentIndex(list.model()->index(model.ListIndex(), 0),
                              QItemSelectionModel::NoUpdate);
    selection.select(rows, QItemSelectionModel::ClearAndSelect);
}

// Writes each item's state in row order, then selects the current row once more so that the focus
// ends there. With rows 1 and 4 selected and row 1 current, the loop selects 4 after 1, and the
// last call brings the focus back to 1.
void TakeSelected(const QListWidget& list, ListBox& model) {
    for (std::int16_t i = 0; i < model.ListCount(); ++i) {
        const QListWidgetItem* item = list.item(i);
        model.Selected(i, item != nullptr && item->isSelected());
    }
    if (const int current = list.currentRow(); current >= 0 && model.Selected(Index16(current))) {
        model.Selected(Index16(current), true);
    }
}

// Sizes the table first, so that each cell written below has a place; shrinking it discards the
// surplus cells. A grid of 5 rows gives 4 table rows under the header. A header item is replaced
// just where its text differs, and the table deletes the one it replaces.
void MirrorCells(QTableWidget& table, const Grid& grid) {
    table.setColumnCount(grid.Cols());
    table.setRowCount(grid.Rows() - HeaderRows);
    for (std::int16_t col = 0; col < grid.Cols(); ++col) {
        const QString header = FromAnsi(grid.TextMatrix(0, col));
        if (table.horizontalHeaderItem(col) == nullptr ||
            table.horizontalHeaderItem(col)->text() != header) {
            table.setHorizontalHeaderItem(col, new QTableWidgetItem(header));
        }
        table.setColumnWidth(col, TwipsToPixels(grid.ColWidth(col), &table));
        for (std::int16_t row = HeaderRows; row < grid.Rows(); ++row) {
            SetCellText(table, row - HeaderRows, col, FromAnsi(grid.TextMatrix(row, col)));
        }
    }
}

// Clears the old selection before anything else, so a grid whose current row is the header leaves
// the table with nothing selected.
void MirrorSelection(QTableWidget& table, const Grid& grid) {
    table.clearSelection();
    if (grid.Row() < HeaderRows) {
        return;
    }
    table.setCurrentCell(grid.Row() - HeaderRows, grid.Col(), QItemSelectionModel::NoUpdate);
    // The range's ends may come in either order, and the part in the header is cut off. From start
    // row 5 to end row 0, top is 1 and bottom 5, which are table rows 0 to 4. A range wholly in
    // row 0 has its bottom above top and selects nothing.
    const int top = std::max<int>(std::min(grid.SelStartRow(), grid.SelEndRow()), HeaderRows);
    const int bottom = std::max(grid.SelStartRow(), grid.SelEndRow());
    if (bottom >= top) {
        table.setRangeSelected({top - HeaderRows, std::min(grid.SelStartCol(), grid.SelEndCol()),
                                bottom - HeaderRows,
                                std::max(grid.SelStartCol(), grid.SelEndCol())},
                               true);
    }
}

void TakeSelection(const QTableWidget& table, Grid& grid) {
    const int row = table.currentRow();
    if (row < 0) {
        return;
    }
    grid.Row(Index16(row + HeaderRows));
    // A current column of -1 is taken as column 0.
    grid.Col(Index16(std::max(table.currentColumn(), 0)));
    const QList<QTableWidgetSelectionRange> ranges = table.selectedRanges();
    if (ranges.isEmpty()) {
        return;
    }
    // The first range alone is taken, as the grid holds a single one.
    grid.SelStartRow(Index16(ranges.front().topRow() + HeaderRows));
    grid.SelEndRow(Index16(ranges.front().bottomRow() + HeaderRows));
    grid.SelStartCol(Index16(ranges.front().leftColumn()));
    grid.SelEndCol(Index16(ranges.front().rightColumn()));
}

DesktopLabel::DesktopLabel(QWidget* parent) : QLabel(parent) {}

// Draws the caption itself when the font comes from the strike: wrapped whatever the label's own
// wrap setting, at scale 1, and in the palette's disabled colour when the label is disabled.
void DesktopLabel::paintEvent(QPaintEvent* event) {
    if (!picture::DrawnFromStrike(font())) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    picture::DrawText(painter, contentsRect(), static_cast<int>(alignment()) | Qt::TextWordWrap,
                      text(), picture::Scale(1));
}

OutlineWidget::OutlineWidget(QWidget* parent) : QWidget(parent) {
    // Clicks on the outline reach whatever lies beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Repaints just on a change, so mirroring the same border again costs nothing.
void OutlineWidget::SetBorder(const QColor& color, int width) {
    if (color == color_ && width == width_) {
        return;
    }
    color_ = color;
    width_ = width;
    update();
}

// Fills bands instead of stroking a pen, so the border stays inside the widget. In a widget 100
// wide and 1 high with a width of 1, the bands coincide and make a solid line.
void OutlineWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int w = width();
    const int h = height();
    painter.fillRect(0, 0, w, width_, color_);
    painter.fillRect(0, h - width_, w, width_, color_);
    painter.fillRect(0, 0, width_, h, color_);
    painter.fillRect(w - width_, 0, width_, h, color_);
}

DragStarter::DragStarter(QWidget* watched, std::function<QString(QPoint)> entryAt)
    : QObject(watched), watched_(watched), entryAt_(std::move(entryAt)) {
    watched->installEventFilter(this);
}

bool DragStarter::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::LeftButton) {
            pressedAt_ = press->position().toPoint();
        }
        return false;
    }
    case QEvent::MouseMove: {
        const auto* move = static_cast<QMouseEvent*>(event);
        // The distance is the sum of both axes: with a drag distance of 10, a move by (6, 3) does
        // not start a drag and one by (6, 4) does.
        if (!pressedAt_ || !(move->buttons() & Qt::LeftButton) ||
            (move->position().toPoint() - *pressedAt_).manhattanLength() <
                QApplication::startDragDistance()) {
            return false;
        }
        // The press is forgotten before the drag starts, because this filter may be gone when
        // StartDrag returns. The entry is looked up where the button went down, not where the
        // mouse is now.
        const QPoint at = *pressedAt_;
        pressedAt_.reset();
        StartDrag(at);
        return true;
    }
    case QEvent::MouseButtonRelease:
        pressedAt_.reset();
        return false;
    default:
        return false;
    }
}

// The drag owns its data, and Qt deletes the drag when it is over. exec returns after the drag has
// ended, so the drop's handler runs inside this call.
void DragStarter::StartDrag(QPoint at) {
    auto* data = new QMimeData;
    data->setData(CopyEntryMimeType, entryAt_(at).toUtf8());
    auto* drag = new QDrag(watched_);
    drag->setMimeData(data);
    // A drop may close the view, and this filter with it: nothing here is touched after exec.
    drag->exec(Qt::CopyAction);
}

KeyDownForwarder::KeyDownForwarder(QWidget* watched,
                                   std::function<bool(std::int16_t, std::int16_t)> onKeyDown)
    : QObject(watched), onKeyDown_(std::move(onKeyDown)) {
    watched->installEventFilter(this);
}

bool KeyDownForwarder::eventFilter(QObject*, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const auto* press = static_cast<QKeyEvent*>(event);
    const std::int16_t keyCode = KeyCodeOf(press->key());
    // Code 0 stops here, so `onKeyDown_` is never asked about a key without a code. Its answer
    // becomes the filter's: true keeps the key from the widget.
    return keyCode != 0 && onKeyDown_(keyCode, ShiftOf(press->modifiers()));
}

EventWatcher::EventWatcher(QObject* watched, std::function<void(const QEvent&)> onEvent)
    : QObject(watched), onEvent_(std::move(onEvent)) {
    watched->installEventFilter(this);
}

// Runs before the object handles the event, so a callback that reads the object sees its state
// from before the event.
bool EventWatcher::eventFilter(QObject*, QEvent* event) {
    onEvent_(*event);
    return false;
}

DropTarget::DropTarget(QWidget* watched, std::function<void()> onDrop)
    : QObject(watched), onDrop_(std::move(onDrop)) {
    watched->setAcceptDrops(true);
    watched->installEventFilter(this);
}

// Enter and move have to be accepted too, or Qt would never deliver the drop. The three event
// types share the QDropEvent base, which makes the one cast valid. The callback gets no data, and
// it runs after the drop has been accepted.
bool DropTarget::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!CarriesCopyEntry(*drop)) {
            return false;
        }
        drop->acceptProposedAction();
        if (event->type() == QEvent::Drop) {
            onDrop_();
        }
        return true;
    }
    default:
        return false;
    }
}

} // namespace zelvo::gui

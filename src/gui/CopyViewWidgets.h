#pragma once

#include <QColor>
#include <QLabel>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>

class QComboBox;
class QListWidget;
class QTableWidget;

namespace zelvo {
class Grid;
class ListBox;
class ListControl;
} // namespace zelvo

// The pieces of the tool windows' views: the drawn lines and rectangles that Qt has no widget
// for, dragging a template entry onto the copy tool's two drop targets, and the lists and the tag
// grid kept as their models say.
namespace zelvo::gui {

// What the template side drags: the entry's text, UTF-8.
inline constexpr char CopyEntryMimeType[] = "application/x-zelvo-copy-entry";

// A widget's row or index as the models' 16-bit one: the widgets show the models, so it fits.
inline std::int16_t Index16(int index) {
    return static_cast<std::int16_t>(index);
}

// Shows the model's items. A widget that shows them already is left alone, so it keeps its
// scrolling.
void MirrorItems(QListWidget& list, const ListControl& model);
void MirrorItems(QComboBox& combo, const ListControl& model);

// A multi-selection list box: the rows its items select and its focus item as the current row.
void MirrorSelected(QListWidget& list, const ListBox& model);
// The rows the list selects into the items; the current row has the focus when it is selected
// (the model moves its focus only by selecting).
void TakeSelected(const QListWidget& list, ListBox& model);

// The tag grid as a table: the grid's fixed row 0 is the table's header, the grid's rows from 1
// are the table's rows from 0; the cells are read-only.
void MirrorCells(QTableWidget& table, const Grid& grid);
// The grid's current cell and selected range, where they lie below the header.
void MirrorSelection(QTableWidget& table, const Grid& grid);
// The table's current cell and selected range into the grid; nothing without a current cell.
void TakeSelection(const QTableWidget& table, Grid& grid);

// A label whose caption in the desktop's font is drawn from the font's strike, bold and italic as
// the desktop made them of a bitmap font (Qt draws the strike only plain); any other font as
// QLabel draws it.
class DesktopLabel final : public QLabel {
public:
    explicit DesktopLabel(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A rectangle drawn as its border, a band of the border width along each edge; a line is an
// outline as thick as its border. It takes no mouse events, as the platform's graphical controls
// take none.
class OutlineWidget final : public QWidget {
public:
    explicit OutlineWidget(QWidget* parent);

    void SetBorder(const QColor& color, int width);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
    int width_ = 1;
};

// Starts a drag of a template entry when the mouse is pressed on the watched widget and moved by
// the drag distance with the left button down. The widget still sees the press, so a list selects
// the item under it first.
class DragStarter final : public QObject {
public:
    // `entryAt` answers the text dragged from a point of the watched widget.
    DragStarter(QWidget* watched, std::function<QString(QPoint)> entryAt);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void StartDrag(QPoint at);

    QPointer<QWidget> watched_;
    std::function<QString(QPoint)> entryAt_;
    std::optional<QPoint> pressedAt_;
};

// Hands each key pressed in the watched widget to `onKeyDown` as the platform's key code and shift
// state (key::); a key it answers true for is taken, and the widget does not see it. Keys that
// have no code here (Tab, Enter, Escape, the arrows ...) pass untouched.
class KeyDownForwarder final : public QObject {
public:
    KeyDownForwarder(QWidget* watched,
                     std::function<bool(std::int16_t keyCode, std::int16_t shift)> onKeyDown);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<bool(std::int16_t, std::int16_t)> onKeyDown_;
};

// Shows each event of the watched object to `onEvent`; the object still handles it.
class EventWatcher final : public QObject {
public:
    EventWatcher(QObject* watched, std::function<void(const QEvent&)> onEvent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(const QEvent&)> onEvent_;
};

// Makes the watched widget accept a dragged template entry, and only that, and calls `onDrop`
// when one is dropped on it. Other drags are left to the widget.
class DropTarget final : public QObject {
public:
    DropTarget(QWidget* watched, std::function<void()> onDrop);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> onDrop_;
};

} // namespace zelvo::gui

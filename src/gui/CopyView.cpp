/*
 * Puts the copy tool's window on the screen as Qt widgets that stand for the models held by
 * frmCopy. The constructor creates them frame by frame and ties each to its model in two
 * directions: a mirror function copies the model's state to the widget, and signal handlers store
 * the user's choice in the model before calling the window's own event method. The state that
 * counts is the model's; the widgets only show it. The functions at the end present such a view,
 * mirror the views again, and collect the windows that are still open.
 */
#include "gui/CopyView.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTableWidget>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "copytool/frmCopy.h"
#include "gui/Ansi.h"
#include "gui/CopyViewWidgets.h"
#include "gui/CutEntryTips.h"
#include "gui/ToolWindowView.h"

namespace zelvo::gui {

namespace {

// The copy tool's window on the screen: what every tool window's view has, and the option
// buttons, drop-down lists, template entry, drag and drop and tag grid of its own.
class CopyView final : public WindowView<frmCopy> {
public:
    CopyView(const std::shared_ptr<frmCopy>& window, QWidget* parent);

    // The window while it is open.
    std::shared_ptr<frmCopy> Shown() const { return shown_.lock(); }

private:
    void AddOptionButtons(std::string_view array);
    void AddComboBox(std::string_view name, ComboBox& model, void (frmCopy::*onClick)());
    QLineEdit* AddTextBox(std::string_view name, const TextBox& model);
    void AddGrid(std::string_view name, Grid& model);

    // Weak, so this member does not keep the window alive; Shown gives null once the window is
    // gone.
    std::weak_ptr<frmCopy> shown_;
};

// The functions registered here hold references to the window's models, so the models must outlive
// any call of them. A frame is added before the code looks it up by name to make it a drop target.
CopyView::CopyView(const std::shared_ptr<frmCopy>& window, QWidget* parent)
    : WindowView(window, "frmCopy", parent), shown_(window) {
    frmCopy& w = *window;
    AddFrame("Frame1", w.Frame1);
    AddOptionButtons("optObject");
    AddComboBox("cboSource", w.cboSource, &frmCopy::cboSource_Click);
    QLineEdit* source = AddTextBox("txtSource", w.txtSource);
    // The text is read when the function is called, not now, so a drag carries the entry of that
    // moment.
    new DragStarter(source, [source](QPoint) { return source->text(); });
    QListWidget* statements = AddListBox("lstSource", w.lstSource);
    // The mouse events of a Qt list arrive at its viewport, and itemAt expects viewport
    // coordinates, so dragging and dropping are attached there rather than to the list itself. A
    // press below the last item finds none and gives an empty text.
    new DragStarter(statements->viewport(), [statements](QPoint at) {
        const QListWidgetItem* item = statements->itemAt(at);
        return item != nullptr ? item->text() : QString();
    });

    AddFrame("Frame2", w.Frame2);
    new DropTarget(WidgetOf("Frame2"), On(&frmCopy::Frame2_DragDrop));
    QListWidget* destForm = AddListBox("lstDestForm", w.lstDestForm);
    new DropTarget(destForm->viewport(), On(&frmCopy::lstDestForm_DragDrop));
    // The first element spells out its type, so the list is made of pairs holding references:
    // AddOutline gets the window's own shapes and not copies of them. The lines further down are
    // passed in the same way.
    for (const auto& [name, shape] : {std::pair<std::string_view, const Shape&>{"Shape1", w.Shape1},
                                      {"Shape2", w.Shape2},
                                      {"Shape3", w.Shape3},
                                      {"Shape4", w.Shape4},
                                      {"Shape5", w.Shape5}}) {
        AddOutline(name, shape);
    }
    AddLabel("lblModule", w.lblModule)->setAlignment(Qt::AlignCenter);

    AddFrame("Frame3", w.Frame3);
    AddComboBox("cboProcedure", w.cboProcedure, &frmCopy::cboProcedure_Click);
    new DropTarget(WidgetOf("cboProcedure"), On(&frmCopy::cboProcedure_DragDrop));
    QListWidget* dest = AddListBox("lstDest", w.lstDest);
    new DropTarget(dest->viewport(), On(&frmCopy::lstDest_DragDrop));

    AddFrame("Frame4", w.Frame4);
    AddGrid("grdTags", w.grdTags);

    Add<QWidget>("pctAniButton");
    AddOutline("aniShape2", w.aniShape2);
    AddAnimatedButton("aniSave", w.aniSave,
                      {On(&frmCopy::aniSave_Click), On(&frmCopy::aniSave_GotFocus),
                       On(&frmCopy::aniSave_LostFocus), On(&frmCopy::aniSave_MouseDown),
                       On(&frmCopy::aniSave_MouseUp)});
    for (const auto& [name, line] :
         {std::pair<std::string_view, const Line&>{"aniLine1", w.aniLine1},
          {"aniLine2", w.aniLine2},
          {"aniLine3", w.aniLine3},
          {"aniLine4", w.aniLine4},
          {"aniLine5", w.aniLine5},
          {"aniLine6", w.aniLine6}}) {
        AddOutline(name, line);
    }
    AddButton("btnSaveAs", w.btnSaveAs, On(&frmCopy::btnSaveAs_Click));
    AddButton("btnCancel", w.btnCancel, On(&frmCopy::btnCancel_Click));
    AddLabel("Label1", w.Label1)->setAlignment(Qt::AlignCenter);
}

void CopyView::AddOptionButtons(std::string_view array) {
    OptionGroup& group = Viewed().optObject;
    for (std::int16_t index = 0; index < group.Count(); ++index) {
        // The widgets are named like elements of a control array: with "optObject" the first is
        // "optObject(0)".
        const std::string name = std::string(array) + "(" + std::to_string(index) + ")";
        auto* button = Add<QRadioButton>(name);
        // The group's model keeps the buttons exclusive; the widgets only show it.
        button->setAutoExclusive(false);
        const OptionButton& model = group(index);
        OnMirror(button, [button, &model] {
            button->setText(FromAnsi(model.Caption));
            button->setChecked(model.Value());
            button->setEnabled(model.Enabled);
            button->setVisible(model.Visible);
        });
        // clicked comes from the user alone, not from the setChecked of the mirror function, so
        // mirroring cannot run the window's event method.
        connect(button, &QRadioButton::clicked, this, [this, index] {
            Forward([this, index] {
                // A click on the selected button changes nothing, so it is no Click.
                OptionButton& option = Viewed().optObject(index);
                if (!option.Value()) {
                    // Stored before the event method runs, so that it already finds the new choice
                    // in the model.
                    option.Value(true);
                    Viewed().optObject_Click(index);
                }
            });
        });
    }
}

// The event method comes in as a member pointer, so the same code serves cboSource and
// cboProcedure, each with its own handler.
void CopyView::AddComboBox(std::string_view name, ComboBox& model, void (frmCopy::*onClick)()) {
    auto* combo = Add<QComboBox>(name);
    OnMirror(combo, [combo, &model] {
        // The items come first: an index set before its item exists would leave the box without a
        // choice.
        MirrorItems(*combo, model);
        combo->setCurrentIndex(model.ListIndex());
        combo->setEnabled(model.Enabled);
        combo->setVisible(model.Visible);
    });
    // setCurrentIndex in the mirror function does not emit activated, so only a choice by the user
    // reaches the model and the handler.
    connect(combo, &QComboBox::activated, this, [this, &model, onClick](int index) {
        Forward([this, &model, onClick, index] {
            model.ListIndex(Index16(index));
            (Viewed().*onClick)();
        });
    });
}

QLineEdit* CopyView::AddTextBox(std::string_view name, const TextBox& model) {
    auto* edit = Add<QLineEdit>(name);
    // Pressing the box drags its entry, so it takes no typing either.
    edit->setReadOnly(true);
    OnMirror(edit, [edit, &model] {
        const QString text = FromAnsi(model.Text);
        // Setting the text drops the selection and moves the cursor to the end, so it is done only
        // when the text differs. The cursor then goes back to 0 to show the beginning of a long
        // entry.
        if (edit->text() != text) {
            edit->setText(text);
            edit->setCursorPosition(0);
        }
        edit->setEnabled(model.Enabled);
        edit->setVisible(model.Visible);
    });
    return edit;
}

void CopyView::AddGrid(std::string_view name, Grid& model) {
    auto* table = Add<QTableWidget>(name);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One unbroken block of cells is all the user can select, which leaves a single range to hand
    // to the model.
    table->setSelectionMode(QAbstractItemView::ContiguousSelection);
    table->setWordWrap(false);
    ShowCutEntriesWhole(*table);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 4);
    // The window gives the columns all of the grid's width, frame included: the last one takes
    // what is visible of it rather than showing a scroll bar for the frame's few pixels.
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->horizontalHeader()->setStretchLastSection(true);
    table->horizontalHeader()->setSectionsClickable(false);
    OnMirror(table, [table, &model] {
        // The cells are brought up to date before the selection, which can only mark cells that
        // the table already has.
        MirrorCells(*table, model);
        MirrorSelection(*table, model);
        table->setEnabled(model.Enabled);
        table->setVisible(model.Visible);
    });
    const auto takeSelection = [table, &model] {
        TakeSelection(*table, model);
    };
    // Both signals are needed: the current cell can move without a change in the selected cells,
    // and the selection can change while the current cell stays. Either way the model takes over
    // the table's state.
    connect(table, &QTableWidget::itemSelectionChanged, this,
            [this, takeSelection] { Apply(takeSelection); });
    connect(table, &QTableWidget::currentCellChanged, this,
            [this, takeSelection] { Apply(takeSelection); });
    connect(table, &QTableWidget::cellDoubleClicked, this, [this, takeSelection] {
        Forward([this, takeSelection] {
            // The model gets the table's selection first, so that the window's method works on the
            // cells the user sees selected. The key handler below keeps the same order.
            takeSelection();
            Viewed().grdTags_DblClick();
        });
    });
    // Tab goes on to the next control, as it does from any other: the cells are no stops.
    table->setTabKeyNavigation(false);
    new KeyDownForwarder(table, [this, takeSelection](std::int16_t keyCode, std::int16_t shift) {
        // keyCode is captured by reference so that the window's method can set it to 0, the Visual
        // Basic way of saying that the key is used up. The return value reports that, so Forward
        // has to run the function before it returns.
        Forward([this, takeSelection, &keyCode, shift] {
            takeSelection();
            Viewed().grdTags_KeyDown(keyCode, shift);
        });
        return keyCode == 0;
    });
}

} // namespace

void PresentCopyWindow(const std::shared_ptr<frmCopy>& window, QWidget* parent) {
    PresentView<CopyView>(window, parent);
}

void MirrorCopyViews() {
    MirrorViews<CopyView>();
}

std::vector<std::shared_ptr<frmCopy>> OpenCopyWindows() {
    std::vector<std::shared_ptr<frmCopy>> windows;
    for (ToolWindowView* view : ToolWindowView::OpenViews()) {
        // The list of open views covers tool windows of every kind; the cast picks out the copy
        // views.
        if (const auto* copy = dynamic_cast<CopyView*>(view)) {
            // A view can outlast its window or belong to one already closed, and both are left
            // out. The pointers returned keep their windows alive for as long as the caller holds
            // them.
            if (auto window = copy->Shown(); window && !window->Form.Closed()) {
                windows.push_back(std::move(window));
            }
        }
    }
    return windows;
}

} // namespace zelvo::gui

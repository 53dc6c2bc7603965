#include "gui/CopyView.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "copytool/frmCopy.h"
#include "gui/Ansi.h"
#include "gui/CopyViewWidgets.h"
#include "gui/Twips.h"
#include "windows/Colors.h"

namespace zelvo::gui {

namespace {

using Placement = frmCopy::Placement;

// The window's size is its outer size, as the platform measures a fixed dialog: the client area
// is that less the dialog frame on each side and the caption bar.
constexpr std::int32_t DialogFrameTwips = 60;
constexpr std::int32_t CaptionBarTwips = 300;
// The layout's twips leave room for text of this size; in points, it grows with the resolution
// as the twips do.
constexpr double LayoutFontPoints = 8.25;

// A model colour (0x00BBGGRR, or one of the system's) in the view's palette. System colours the
// window does not use draw in the text colour, the shapes' default.
QColor ColorOf(std::int32_t value, const QPalette& palette) {
    if (value == color::ButtonFace) {
        return palette.color(QPalette::Button);
    }
    if (value == color::WindowBackground) {
        return palette.color(QPalette::Base);
    }
    if (value < 0) {
        return palette.color(QPalette::WindowText);
    }
    return {value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF};
}

class CopyView;

std::vector<CopyView*>& OpenViews() {
    static std::vector<CopyView*> views;
    return views;
}

// The copy tool's window on the screen: a widget per control at the layout's place, each
// mirroring its model, each user event forwarded to the window's handler. The view decides
// nothing itself.
class CopyView final : public QDialog {
public:
    CopyView(std::shared_ptr<frmCopy> window, QWidget* parent);
    CopyView(const CopyView&) = delete;
    CopyView& operator=(const CopyView&) = delete;
    ~CopyView() override { LetGo(); }

    // Sets every widget from its model, or closes the view once the window is closed.
    void Mirror();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // A widget for the control `name`, inside its container, at its place.
    template <class W> W* Add(std::string_view name);
    void OnMirror(QWidget* widget, std::function<void()> mirror);
    // Runs `step` on the window (a model set from its widget, then a handler) and mirrors.
    void Forward(const std::function<void(frmCopy&)>& step);
    void Forward(void (frmCopy::*handler)());
    // Sets a model from its widget, with no handler to call.
    void Apply(const std::function<void()>& step) const;
    void LetGo();

    int Pixels(std::int32_t twips) const { return TwipsToPixels(twips, this); }
    QRect PixelRect(std::int32_t left, std::int32_t top, std::int32_t width,
                    std::int32_t height) const;

    void AddFrame(std::string_view name, const Frame& model);
    void AddOptionButtons(std::string_view array);
    void AddComboBox(std::string_view name, ComboBox& model, void (frmCopy::*onClick)());
    QLineEdit* AddTextBox(std::string_view name, const TextBox& model);
    QListWidget* AddListBox(std::string_view name, ListBox& model);
    QLabel* AddLabel(std::string_view name, const Label& model);
    void AddOutline(std::string_view name, const Shape& model);
    void AddGrid(std::string_view name, Grid& model);
    QPushButton* AddButton(std::string_view name, const CommandButton& model,
                           void (frmCopy::*onClick)());
    void AddAnimatedButton(std::string_view name, const CommandButton& model);

    std::shared_ptr<frmCopy> window_;
    std::map<std::string_view, QWidget*> widgets_;
    std::vector<std::function<void()>> mirrors_;
};

CopyView::CopyView(std::shared_ptr<frmCopy> window, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      window_(std::move(window)) {
    setObjectName("frmCopy");
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    QFont text = font();
    text.setPointSizeF(LayoutFontPoints);
    setFont(text);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, ColorOf(color::LightGrey, colours));
    setPalette(colours);
    setFixedSize(Pixels(frmCopy::FormWidth - 2 * DialogFrameTwips),
                 Pixels(frmCopy::FormHeight - 2 * DialogFrameTwips - CaptionBarTwips));

    frmCopy& w = *window_;
    AddFrame("Frame1", w.Frame1);
    AddOptionButtons("optObject");
    AddComboBox("cboSource", w.cboSource, &frmCopy::cboSource_Click);
    QLineEdit* source = AddTextBox("txtSource", w.txtSource);
    new DragStarter(source, [source](QPoint) { return source->text(); });
    QListWidget* statements = AddListBox("lstSource", w.lstSource);
    new DragStarter(statements->viewport(), [statements](QPoint at) {
        const QListWidgetItem* item = statements->itemAt(at);
        return item != nullptr ? item->text() : QString();
    });

    AddFrame("Frame2", w.Frame2);
    new DropTarget(widgets_.at("Frame2"), [this] { Forward(&frmCopy::Frame2_DragDrop); });
    QListWidget* destForm = AddListBox("lstDestForm", w.lstDestForm);
    new DropTarget(destForm->viewport(), [this] { Forward(&frmCopy::lstDestForm_DragDrop); });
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
    new DropTarget(widgets_.at("cboProcedure"),
                   [this] { Forward(&frmCopy::cboProcedure_DragDrop); });
    QListWidget* dest = AddListBox("lstDest", w.lstDest);
    new DropTarget(dest->viewport(), [this] { Forward(&frmCopy::lstDest_DragDrop); });

    AddFrame("Frame4", w.Frame4);
    AddGrid("grdTags", w.grdTags);

    Add<QWidget>("pctAniButton");
    AddOutline("aniShape2", w.aniShape2);
    AddAnimatedButton("aniSave", w.aniSave);
    for (const auto& [name, line] :
         {std::pair<std::string_view, const Line&>{"aniLine1", w.aniLine1},
          {"aniLine2", w.aniLine2},
          {"aniLine3", w.aniLine3},
          {"aniLine4", w.aniLine4},
          {"aniLine5", w.aniLine5},
          {"aniLine6", w.aniLine6}}) {
        AddOutline(name, line);
    }
    AddButton("btnSaveAs", w.btnSaveAs, &frmCopy::btnSaveAs_Click);
    AddButton("btnCancel", w.btnCancel, &frmCopy::btnCancel_Click);
    AddLabel("Label1", w.Label1)->setAlignment(Qt::AlignCenter);

    OpenViews().push_back(this);
}

void CopyView::Mirror() {
    if (!window_) {
        return;
    }
    if (window_->Form.Closed()) {
        close();
        return;
    }
    setWindowTitle(FromAnsi(window_->Form.Caption));
    for (const auto& mirror : mirrors_) {
        mirror();
    }
}

void CopyView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The window presses its default button itself.
        Forward(&frmCopy::Form_EnterPressed);
        return;
    case Qt::Key_F1:
        Forward(&frmCopy::Form_HelpPressed);
        return;
    case Qt::Key_Escape:
        // The window has no Cancel button; Qt's dialog would hide itself behind its back.
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void CopyView::closeEvent(QCloseEvent* event) {
    // The close box: the window unloads; a window already closed only lets its view go.
    if (const std::shared_ptr<frmCopy> window = window_; window && !window->Form.Closed()) {
        window->Form_Unload();
    }
    LetGo();
    event->accept();
}

void CopyView::LetGo() {
    auto& views = OpenViews();
    views.erase(std::remove(views.begin(), views.end(), this), views.end());
    window_.reset();
}

template <class W> W* CopyView::Add(std::string_view name) {
    const Placement& at = frmCopy::PlacementOf(name);
    QWidget* container = at.Container.empty() ? this : widgets_.at(at.Container);
    auto* widget = new W(container);
    widget->setObjectName(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    widget->setGeometry(PixelRect(at.Left, at.Top, at.Width, at.Height));
    widgets_.emplace(at.Name, widget);
    return widget;
}

void CopyView::OnMirror(QWidget* widget, std::function<void()> mirror) {
    mirrors_.push_back([widget, mirror = std::move(mirror)] {
        const QSignalBlocker quiet(widget);
        mirror();
    });
}

void CopyView::Forward(const std::function<void(frmCopy&)>& step) {
    // The step may close the window; the view keeps it until the step is done.
    const std::shared_ptr<frmCopy> window = window_;
    if (!window) {
        return;
    }
    step(*window);
    Mirror();
}

void CopyView::Forward(void (frmCopy::*handler)()) {
    Forward([handler](frmCopy& window) { (window.*handler)(); });
}

void CopyView::Apply(const std::function<void()>& step) const {
    if (window_) {
        step();
    }
}

QRect CopyView::PixelRect(std::int32_t left, std::int32_t top, std::int32_t width,
                          std::int32_t height) const {
    // Each edge is rounded on its own, so neighbours that meet in twips meet in pixels.
    const int x = Pixels(left);
    const int y = Pixels(top);
    return {x, y, Pixels(left + width) - x, Pixels(top + height) - y};
}

void CopyView::AddFrame(std::string_view name, const Frame& model) {
    auto* box = Add<QGroupBox>(name);
    OnMirror(box, [box, &model] {
        box->setTitle(FromAnsi(model.Caption));
        box->setEnabled(model.Enabled);
        box->setVisible(model.Visible);
    });
}

void CopyView::AddOptionButtons(std::string_view array) {
    OptionGroup& group = window_->optObject;
    for (std::int16_t index = 0; index < group.Count(); ++index) {
        const std::string name = std::string(array) + "(" + std::to_string(index) + ")";
        // The layout's own copy of the name outlives this one.
        auto* button = Add<QRadioButton>(frmCopy::PlacementOf(name).Name);
        // The group's model keeps the buttons exclusive; the widgets only show it.
        button->setAutoExclusive(false);
        const OptionButton& model = group(index);
        OnMirror(button, [button, &model] {
            button->setText(FromAnsi(model.Caption));
            button->setChecked(model.Value());
            button->setEnabled(model.Enabled);
            button->setVisible(model.Visible);
        });
        connect(button, &QRadioButton::clicked, this, [this, index] {
            Forward([index](frmCopy& window) {
                // A click on the selected button changes nothing, so it is no Click.
                OptionButton& option = window.optObject(index);
                if (!option.Value()) {
                    option.Value(true);
                    window.optObject_Click(index);
                }
            });
        });
    }
}

void CopyView::AddComboBox(std::string_view name, ComboBox& model, void (frmCopy::*onClick)()) {
    auto* combo = Add<QComboBox>(name);
    OnMirror(combo, [combo, &model] {
        MirrorItems(*combo, model);
        combo->setCurrentIndex(model.ListIndex());
        combo->setEnabled(model.Enabled);
        combo->setVisible(model.Visible);
    });
    connect(combo, &QComboBox::activated, this, [this, &model, onClick](int index) {
        Forward([&model, onClick, index](frmCopy& window) {
            model.ListIndex(Index16(index));
            (window.*onClick)();
        });
    });
}

QLineEdit* CopyView::AddTextBox(std::string_view name, const TextBox& model) {
    auto* edit = Add<QLineEdit>(name);
    // Pressing the box drags its entry, so it takes no typing either.
    edit->setReadOnly(true);
    OnMirror(edit, [edit, &model] {
        const QString text = FromAnsi(model.Text);
        if (edit->text() != text) {
            edit->setText(text);
            edit->setCursorPosition(0);
        }
        edit->setEnabled(model.Enabled);
        edit->setVisible(model.Visible);
    });
    return edit;
}

QListWidget* CopyView::AddListBox(std::string_view name, ListBox& model) {
    auto* list = Add<QListWidget>(name);
    // The platform's list box does not scroll sideways: a long entry ends at the edge.
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    OnMirror(list, [list, &model] {
        MirrorItems(*list, model);
        list->setCurrentRow(model.ListIndex());
        list->setEnabled(model.Enabled);
        list->setVisible(model.Visible);
    });
    connect(list, &QListWidget::currentRowChanged, this,
            [this, &model](int row) { Apply([&model, row] { model.ListIndex(Index16(row)); }); });
    return list;
}

QLabel* CopyView::AddLabel(std::string_view name, const Label& model) {
    auto* label = Add<QLabel>(name);
    OnMirror(label, [label, &model] {
        label->setText(FromAnsi(model.Caption));
        label->setVisible(model.Visible);
    });
    return label;
}

void CopyView::AddOutline(std::string_view name, const Shape& model) {
    auto* outline = Add<OutlineWidget>(name);
    // Lines and shapes lie beneath the other controls of their container, as on the platform.
    outline->lower();
    const Placement& at = frmCopy::PlacementOf(name);
    OnMirror(outline, [this, outline, &at, &model] {
        // A line (no width or no height) is as thick as its border; it covers its end points.
        const int border = model.BorderWidth();
        QRect place = PixelRect(at.Left, at.Top, at.Width, at.Height);
        if (at.Width == 0 || at.Height == 0) {
            place.setSize({at.Width == 0 ? border : place.width() + border,
                           at.Height == 0 ? border : place.height() + border});
        }
        outline->setGeometry(place);
        outline->SetBorder(ColorOf(model.BorderColor, palette()), border);
        outline->setVisible(model.Visible);
    });
}

void CopyView::AddGrid(std::string_view name, Grid& model) {
    auto* table = Add<QTableWidget>(name);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::ContiguousSelection);
    table->setWordWrap(false);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 4);
    // The window gives the columns all of the grid's width, frame included: the last one takes
    // what is visible of it rather than showing a scroll bar for the frame's few pixels.
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->horizontalHeader()->setStretchLastSection(true);
    table->horizontalHeader()->setSectionsClickable(false);
    OnMirror(table, [this, table, &model] {
        MirrorCells(*table, model);
        MirrorSelection(*table, model);
        table->setEnabled(model.Enabled);
        table->setVisible(model.Visible);
    });
    const auto takeSelection = [table, &model] {
        TakeSelection(*table, model);
    };
    connect(table, &QTableWidget::itemSelectionChanged, this,
            [this, takeSelection] { Apply(takeSelection); });
    connect(table, &QTableWidget::currentCellChanged, this,
            [this, takeSelection] { Apply(takeSelection); });
    connect(table, &QTableWidget::cellDoubleClicked, this, [this, takeSelection] {
        Forward([takeSelection](frmCopy& window) {
            takeSelection();
            window.grdTags_DblClick();
        });
    });
}

void CopyView::AddAnimatedButton(std::string_view name, const CommandButton& model) {
    QPushButton* button = AddButton(name, model, &frmCopy::aniSave_Click);
    // It moves as the window says: down and right while pressed.
    OnMirror(button, [this, button, &model] {
        button->setGeometry(PixelRect(model.Left, model.Top, model.Width, model.Height));
    });
    // Its look follows the focus and the mouse; the button still handles both, so a release
    // after the window's MouseUp clicks it.
    new EventWatcher(button, [this](const QEvent& event) {
        switch (event.type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            // Another window taking the focus for a while is no focus change in this one.
            if (const auto reason = static_cast<const QFocusEvent&>(event).reason();
                reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) {
                return;
            }
            Forward(event.type() == QEvent::FocusIn ? &frmCopy::aniSave_GotFocus
                                                    : &frmCopy::aniSave_LostFocus);
            return;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            Forward(&frmCopy::aniSave_MouseDown);
            return;
        case QEvent::MouseButtonRelease:
            Forward(&frmCopy::aniSave_MouseUp);
            return;
        default:
            return;
        }
    });
}

QPushButton* CopyView::AddButton(std::string_view name, const CommandButton& model,
                                 void (frmCopy::*onClick)()) {
    auto* button = Add<QPushButton>(name);
    // Enter goes to the window, which presses its default button, whichever button has the focus.
    button->setAutoDefault(false);
    OnMirror(button, [button, &model] {
        button->setText(FromAnsi(model.Caption));
        button->setDefault(model.Default);
        button->setEnabled(model.Enabled);
        button->setVisible(model.Visible);
    });
    connect(button, &QPushButton::clicked, this, [this, onClick] { Forward(onClick); });
    return button;
}

} // namespace

void PresentCopyWindow(const std::shared_ptr<frmCopy>& window, QWidget* parent) {
    if (!window) {
        return;
    }
    auto* view = new CopyView(window, parent);
    view->Mirror();
    if (!window->Form.Closed()) {
        view->show();
    }
}

void MirrorCopyViews() {
    const std::vector<CopyView*> views = OpenViews();
    for (CopyView* view : views) {
        view->Mirror();
    }
}

} // namespace zelvo::gui

#include "gui/ToolWindowView.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <algorithm>
#include <utility>

#include "gui/Ansi.h"
#include "gui/CopyViewWidgets.h"
#include "gui/CutEntryTips.h"
#include "gui/DesktopFont.h"
#include "gui/FormPictureStyle.h"
#include "gui/Twips.h"
#include "vbrt/CodePage.h"
#include "windows/Colors.h"
#include "windows/CommandButton.h"
#include "windows/Frame.h"
#include "windows/Label.h"
#include "windows/ListBox.h"
#include "windows/Shape.h"
#include "windows/Window.h"

namespace zelvo::gui {

namespace {

// The window's size is its outer size, as the platform measures a fixed dialog: the client area
// is that less the dialog frame on each side and the caption bar.
constexpr std::int32_t DialogFrameTwips = 60;
constexpr std::int32_t CaptionBarTwips = 300;

// A model colour (0x00BBGGRR, or one of the system's) in the view's palette. System colours the
// windows do not use draw in the text colour, the shapes' default.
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

std::vector<ToolWindowView*>& Registry() {
    static std::vector<ToolWindowView*> views;
    return views;
}

} // namespace

ToolWindowView::ToolWindowView(std::shared_ptr<void> window, Window& form, std::string_view name,
                               std::span<const Placement> layout, std::int32_t formWidth,
                               std::int32_t formHeight, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      window_(std::move(window)), form_(&form), layout_(layout),
      focusRequestsSeen_(form.FocusRequests()) {
    setObjectName(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setFont(desktop_font::WindowFont());
    QPalette colours = palette();
    colours.setColor(QPalette::Window, ColorOf(color::LightGrey, colours));
    // The toolkit's own disabled text is nearly the window's light grey; a disabled caption is
    // drawn in the desktop's grey for disabled text instead, which stays in sight.
    const QColor grayText = picture::SystemColour(picture::system::GrayText);
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        colours.setColor(QPalette::Disabled, role, grayText);
    }
    setPalette(colours);
    // The client area never cuts a control off: the generator's help line lies lower than its
    // window's outer height leaves room for.
    std::int32_t clientWidth = formWidth - 2 * DialogFrameTwips;
    std::int32_t clientHeight = formHeight - 2 * DialogFrameTwips - CaptionBarTwips;
    for (const Placement& at : layout) {
        if (at.Container.empty()) {
            clientWidth = std::max(clientWidth, at.Left + at.Width);
            clientHeight = std::max(clientHeight, at.Top + at.Height);
        }
    }
    setFixedSize(Pixels(clientWidth), Pixels(clientHeight));
    if (form.Position) {
        const QScreen* on = parent != nullptr ? parent->screen() : screen();
        move(on->geometry().topLeft() +
             QPoint(Pixels(form.Position->Left), Pixels(form.Position->Top)));
    }
    Registry().push_back(this);
}

ToolWindowView::~ToolWindowView() {
    LetGo();
}

std::vector<ToolWindowView*> ToolWindowView::OpenViews() {
    return Registry();
}

void ToolWindowView::PlaceAfter(const ToolWindowView& previous) {
    const int step = Pixels(DialogFrameTwips + CaptionBarTwips);
    const QRect screen = previous.screen()->availableGeometry();
    QRect place = previous.frameGeometry().translated(step, step);
    if (!screen.contains(place)) {
        place.moveTopLeft(screen.topLeft());
    }
    move(place.topLeft());
}

void ToolWindowView::Mirror() {
    if (!window_) {
        return;
    }
    if (form_->Closed()) {
        close();
        return;
    }
    const vbrt::CodePageScope shown(form_->TextCodePage);
    setWindowTitle(FromAnsi(form_->Caption));
    for (const auto& mirror : mirrors_) {
        mirror();
    }
    MirrorFocus();
}

void ToolWindowView::MirrorFocus() {
    if (form_->FocusRequests() != focusRequestsSeen_) {
        focusRequestsSeen_ = form_->FocusRequests();
        raise();
        activateWindow();
    }
    // Only a handler that named another control moves the focus; the user's own moves stand.
    if (form_->ActiveControl == focusSeen_) {
        return;
    }
    focusSeen_ = form_->ActiveControl;
    if (const auto found = widgets_.find(focusSeen_); found != widgets_.end()) {
        found->second->setFocus(Qt::OtherFocusReason);
    }
}

std::string ToolWindowView::FocusedControl() const {
    for (const QWidget* widget = focusWidget(); widget != nullptr && widget != this;
         widget = widget->parentWidget()) {
        const auto control = std::ranges::find_if(
            widgets_, [widget](const auto& entry) { return entry.second == widget; });
        if (control != widgets_.end()) {
            return std::string(control->first);
        }
    }
    return {};
}

void ToolWindowView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The window presses its default button itself.
        EnterPressed();
        return;
    case Qt::Key_F1:
        HelpPressed();
        return;
    case Qt::Key_Escape:
        // The window presses its cancel button itself; Qt's dialog would hide itself behind its
        // back.
        EscapePressed();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void ToolWindowView::closeEvent(QCloseEvent* event) {
    // The close box: the window unloads; a window already closed only lets its view go.
    if (const std::shared_ptr<void> window = window_; window && !form_->Closed()) {
        Unload();
    }
    LetGo();
    event->accept();
}

void ToolWindowView::LetGo() {
    auto& views = Registry();
    views.erase(std::remove(views.begin(), views.end(), this), views.end());
    window_.reset();
    form_ = nullptr;
}

const Placement& ToolWindowView::PlaceOf(std::string_view name) const {
    return PlacementIn(layout_, name);
}

QWidget* ToolWindowView::ContainerOf(const Placement& at) {
    return at.Container.empty() ? this : widgets_.at(at.Container);
}

void ToolWindowView::Place(const Placement& at, QWidget* widget) {
    widget->setObjectName(
        QString::fromUtf8(at.Name.data(), static_cast<qsizetype>(at.Name.size())));
    widget->setGeometry(PixelRect(at.Left, at.Top, at.Width, at.Height));
    // The layout's own copy of the name outlives the view.
    widgets_.emplace(at.Name, widget);
}

void ToolWindowView::OnMirror(QWidget* widget, std::function<void()> mirror) {
    mirrors_.push_back([widget, mirror = std::move(mirror)] {
        const QSignalBlocker quiet(widget);
        mirror();
    });
}

void ToolWindowView::Forward(const std::function<void()>& step) {
    // The step may close the window; the view keeps it until the step is done.
    const std::shared_ptr<void> window = window_;
    if (!window) {
        return;
    }
    focusSeen_ = FocusedControl();
    form_->ActiveControl = focusSeen_;
    {
        // What the user typed converts into the window's code page.
        const vbrt::CodePageScope taken(form_->TextCodePage);
        step();
    }
    Mirror();
}

void ToolWindowView::Apply(const std::function<void()>& step) const {
    if (window_) {
        step();
    }
}

int ToolWindowView::Pixels(std::int32_t twips) const {
    return TwipsToPixels(twips, this);
}

QRect ToolWindowView::PixelRect(std::int32_t left, std::int32_t top, std::int32_t width,
                                std::int32_t height) const {
    // Each edge is rounded on its own, so neighbours that meet in twips meet in pixels.
    const int x = Pixels(left);
    const int y = Pixels(top);
    return {x, y, Pixels(left + width) - x, Pixels(top + height) - y};
}

void ToolWindowView::AddFrame(std::string_view name, const Frame& model) {
    auto* box = Add<QGroupBox>(name);
    OnMirror(box, [box, &model] {
        box->setTitle(FromAnsi(model.Caption));
        box->setEnabled(model.Enabled);
        box->setVisible(model.Visible);
    });
}

QListWidget* ToolWindowView::AddListBox(std::string_view name, ListBox& model) {
    auto* list = Add<QListWidget>(name);
    // The platform's list box does not scroll sideways: a long entry ends at the edge, and its
    // tooltip shows it whole.
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ShowCutEntriesWhole(*list);
    const MultiSelectMode mode = model.MultiSelect();
    if (mode != MultiSelectMode::None) {
        // Extended: a click selects one entry, Shift a range, Ctrl one more or one less.
        list->setSelectionMode(mode == MultiSelectMode::Extended
                                   ? QAbstractItemView::ExtendedSelection
                                   : QAbstractItemView::MultiSelection);
    }
    OnMirror(list, [list, &model, mode] {
        MirrorItems(*list, model);
        if (mode == MultiSelectMode::None) {
            list->setCurrentRow(model.ListIndex());
        } else {
            MirrorSelected(*list, model);
        }
        list->setEnabled(model.Enabled);
        list->setVisible(model.Visible);
    });
    const auto take = [list, &model, mode] {
        if (mode == MultiSelectMode::None) {
            model.ListIndex(Index16(list->currentRow()));
        } else {
            TakeSelected(*list, model);
        }
    };
    connect(list, &QListWidget::currentRowChanged, this, [this, take] { Apply(take); });
    if (mode != MultiSelectMode::None) {
        connect(list, &QListWidget::itemSelectionChanged, this, [this, take] { Apply(take); });
    }
    return list;
}

QLabel* ToolWindowView::AddLabel(std::string_view name, const Label& model) {
    auto* label = Add<DesktopLabel>(name);
    OnMirror(label, [label, &model] {
        label->setText(FromAnsi(model.Caption));
        label->setVisible(model.Visible);
    });
    return label;
}

void ToolWindowView::AddOutline(std::string_view name, const Shape& model) {
    auto* outline = Add<OutlineWidget>(name);
    // Lines and shapes lie beneath the other controls of their container, as on the platform.
    outline->lower();
    const Placement& at = PlaceOf(name);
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

QPushButton* ToolWindowView::AddButton(std::string_view name, const CommandButton& model,
                                       std::function<void()> onClick) {
    auto* button = Add<QPushButton>(name);
    // Enter goes to the window, which presses its default button, whichever button has the focus.
    button->setAutoDefault(false);
    OnMirror(button, [button, &model] {
        button->setText(FromAnsi(model.Caption));
        button->setDefault(model.Default);
        button->setEnabled(model.Enabled);
        button->setVisible(model.Visible);
    });
    connect(button, &QPushButton::clicked, this, [onClick = std::move(onClick)] { onClick(); });
    return button;
}

void ToolWindowView::AddAnimatedButton(std::string_view name, const CommandButton& model,
                                       AnimatedEvents events) {
    QPushButton* button = AddButton(name, model, std::move(events.Click));
    // It moves as the window says: down and right while pressed.
    OnMirror(button, [this, button, &model] {
        button->setGeometry(PixelRect(model.Left, model.Top, model.Width, model.Height));
    });
    // Its look follows the focus and the mouse; the button still handles both, so a release
    // after the window's MouseUp clicks it.
    new EventWatcher(button, [events = std::move(events)](const QEvent& event) {
        switch (event.type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            // Another window taking the focus for a while is no focus change in this one.
            if (const auto reason = static_cast<const QFocusEvent&>(event).reason();
                reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) {
                return;
            }
            (event.type() == QEvent::FocusIn ? events.GotFocus : events.LostFocus)();
            return;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            events.MouseDown();
            return;
        case QEvent::MouseButtonRelease:
            events.MouseUp();
            return;
        default:
            return;
        }
    });
}

} // namespace zelvo::gui

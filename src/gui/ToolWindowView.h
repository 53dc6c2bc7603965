#pragma once

#include <QDialog>
#include <QRect>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "windows/Placement.h"

class QCloseEvent;
class QKeyEvent;
class QLabel;
class QListWidget;
class QPushButton;

namespace zelvo {
struct CommandButton;
struct Frame;
struct Label;
class ListBox;
class Shape;
class Window;
} // namespace zelvo

namespace zelvo::gui {

// What the views of the tool windows share: a fixed dialog of the window's outer size (the client
// area grows where the layout needs more), a widget per control at its layout's place and named
// after it, each mirroring its model, and every user event forwarded to the window's handler; the
// window's active control is the widget focus. The view keeps its window while it is open, closes
// when the window is unloaded, and decides nothing itself.
class ToolWindowView : public QDialog {
public:
    ToolWindowView(const ToolWindowView&) = delete;
    ToolWindowView& operator=(const ToolWindowView&) = delete;

    // Sets every widget from its model, or closes the view once the window is closed.
    void Mirror();

    // The views open now, of every kind, the one opened last at the end.
    static std::vector<ToolWindowView*> OpenViews();

    // Places the view down and right of `previous` by a caption bar, so that both can be seen;
    // at the top left of the screen instead when that would take it off the screen.
    void PlaceAfter(const ToolWindowView& previous);

protected:
    // The handlers of the animated button: its click, its look on focus and under the mouse.
    struct AnimatedEvents {
        std::function<void()> Click, GotFocus, LostFocus, MouseDown, MouseUp;
    };

    // `window` is kept while the view is open; `form` is its Form.
    ToolWindowView(std::shared_ptr<void> window, Window& form, std::string_view name,
                   std::span<const Placement> layout, std::int32_t formWidth,
                   std::int32_t formHeight, QWidget* parent);
    ~ToolWindowView() override;

    // The window's own events, which every tool window has.
    virtual void EnterPressed() = 0;
    virtual void EscapePressed() = 0;
    virtual void HelpPressed() = 0;
    virtual void Unload() = 0;

    // The window while the view holds it; none once it let the window go.
    void* Held() const { return window_.get(); }

    // A widget for the control `name`, inside its container, at its place.
    template <class W> W* Add(std::string_view name);
    // The widget added for that control.
    QWidget* WidgetOf(std::string_view name) const { return widgets_.at(name); }
    const Placement& PlaceOf(std::string_view name) const;
    // Each mirror runs with the widget's signals blocked, so showing a model calls no handler.
    void OnMirror(QWidget* widget, std::function<void()> mirror);
    // Runs `step` on the window (a model set from its widget, then a handler) and mirrors. The
    // control that has the focus is the window's active control while the step runs.
    void Forward(const std::function<void()>& step);
    // Sets a model from its widget, with no handler to call.
    void Apply(const std::function<void()>& step) const;

    int Pixels(std::int32_t twips) const;
    QRect PixelRect(std::int32_t left, std::int32_t top, std::int32_t width,
                    std::int32_t height) const;

    void AddFrame(std::string_view name, const Frame& model);
    // A list of the model's multi-selection: one current row, or rows selected each on its own.
    QListWidget* AddListBox(std::string_view name, ListBox& model);
    QLabel* AddLabel(std::string_view name, const Label& model);
    // A line or a rectangle, drawn beneath the other controls of its container.
    void AddOutline(std::string_view name, const Shape& model);
    QPushButton* AddButton(std::string_view name, const CommandButton& model,
                           std::function<void()> onClick);
    // The animated button: placed where its model says, so it sinks while pressed.
    void AddAnimatedButton(std::string_view name, const CommandButton& model,
                           AnimatedEvents events);

    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* ContainerOf(const Placement& at);
    // Names the widget after its control, puts it at the control's place and keeps it.
    void Place(const Placement& at, QWidget* widget);
    // The control that has the focus inside the view; "" for none.
    std::string FocusedControl() const;
    void MirrorFocus();
    void LetGo();

    std::shared_ptr<void> window_;
    Window* form_;
    std::span<const Placement> layout_;
    std::map<std::string_view, QWidget*> widgets_;
    std::vector<std::function<void()>> mirrors_;
    // The active control as the view last saw it, to tell when a handler moved the focus.
    std::string focusSeen_;
    // The window's requests for the focus that the view has honoured.
    std::uint32_t focusRequestsSeen_ = 0;
};

template <class W> W* ToolWindowView::Add(std::string_view name) {
    const Placement& at = PlaceOf(name);
    auto* widget = new W(ContainerOf(at));
    Place(at, widget);
    return widget;
}

// The view of one kind of tool window, whose events it forwards by the window's handlers.
template <class Tool> class WindowView : public ToolWindowView {
protected:
    WindowView(const std::shared_ptr<Tool>& window, std::string_view name, QWidget* parent)
        : ToolWindowView(window, window->Form, name, Tool::Layout(), Tool::FormWidth,
                         Tool::FormHeight, parent) {}

    // The window, inside a step.
    Tool& Viewed() const { return *static_cast<Tool*>(Held()); }
    // Forwards the event to the window's handler.
    std::function<void()> On(void (Tool::*handler)()) {
        return [this, handler] {
            Forward([this, handler] { (Viewed().*handler)(); });
        };
    }

    void EnterPressed() override {
        Forward([this] { Viewed().Form_EnterPressed(); });
    }
    void EscapePressed() override {
        Forward([this] { Viewed().Form_EscapePressed(); });
    }
    void HelpPressed() override {
        Forward([this] { Viewed().Form_HelpPressed(); });
    }
    void Unload() override { Viewed().Form_Unload(); }
};

// The open view of that kind opened last, other than `except`; none when there is none.
template <class View> const ToolWindowView* LastViewOf(const ToolWindowView* except) {
    const std::vector<ToolWindowView*> views = ToolWindowView::OpenViews();
    for (auto view = views.rbegin(); view != views.rend(); ++view) {
        if (*view != except && dynamic_cast<const View*>(*view) != nullptr) {
            return *view;
        }
    }
    return nullptr;
}

// Shows the window in a new view of that kind over `parent`, unless it is closed already. Every
// launch has a window of its own: one opened while another of its kind is open is placed after
// it.
template <class View, class Tool>
void PresentView(const std::shared_ptr<Tool>& window, QWidget* parent) {
    if (!window) {
        return;
    }
    auto* view = new View(window, parent);
    if (const ToolWindowView* previous = LastViewOf<View>(view)) {
        view->PlaceAfter(*previous);
    }
    view->Mirror();
    if (!window->Form.Closed()) {
        view->show();
    }
}

// Mirrors the models of every open view of that kind again, after the host called into a window
// from outside its view.
template <class View> void MirrorViews() {
    for (ToolWindowView* view : ToolWindowView::OpenViews()) {
        if (dynamic_cast<View*>(view) != nullptr) {
            view->Mirror();
        }
    }
}

} // namespace zelvo::gui

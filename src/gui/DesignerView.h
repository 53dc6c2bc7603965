#pragma once

#include <memory>

class QWidget;

namespace zelvo {
class frmDesigner;
}

namespace zelvo::gui {

// Shows the form generator's window as a Qt view of its models: widgets at the layout's places
// that mirror the models and forward every event to the window's handlers. The view keeps the
// window while it is open and closes when the window is unloaded.
void PresentDesignerWindow(const std::shared_ptr<frmDesigner>& window, QWidget* parent);

// Mirrors the models of every open designer view again, after the host called into a window from
// outside its view (a menu click that opened it).
void MirrorDesignerViews();

} // namespace zelvo::gui

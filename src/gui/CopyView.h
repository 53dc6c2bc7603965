#pragma once

#include <memory>
#include <vector>

class QWidget;

namespace zelvo {
class frmCopy;
}

namespace zelvo::gui {

// Shows the copy tool's window as a Qt view of its models: widgets at the layout's places that
// mirror the models and forward every event to the window's handlers. The view keeps the window
// while it is open and closes when the window is unloaded.
void PresentCopyWindow(const std::shared_ptr<frmCopy>& window, QWidget* parent);

// Mirrors the models of every open copy view again, after the host called into a window from
// outside its view (a menu click that opened it).
void MirrorCopyViews();

// The copy tool's windows that a view shows now, in the order they were opened.
std::vector<std::shared_ptr<frmCopy>> OpenCopyWindows();

} // namespace zelvo::gui

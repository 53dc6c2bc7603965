/*
 * Builds the Qt view of a frmDesigner window. The constructor adds a widget for each of the
 * window's models by name and passes along the window's handlers for the buttons; the shared base
 * WindowView does the rest. Nothing is kept in members here, since all state stays in the window's
 * models. PresentDesignerWindow opens a view and MirrorDesignerViews refreshes the open ones.
 */
#include "gui/DesignerView.h"

#include <QLabel>
#include <string_view>
#include <utility>

#include "formgen/frmDesigner.h"
#include "gui/ToolWindowView.h"

namespace zelvo::gui {

namespace {

// The form generator's window on the screen: the four lists of extended selection in their
// frames, the move buttons between them, the animated "Generate Form" button in its drawn frame,
// Cancel and the help line.
class DesignerView final : public WindowView<frmDesigner> {
public:
    DesignerView(const std::shared_ptr<frmDesigner>& window, QWidget* parent);
};

// One row of the constructor's button table: the widget's name, its model and the handler for its
// click. The model is a reference, so the row must not outlive the window.
struct MoveButton {
    std::string_view Name;
    const CommandButton& Model;
    void (frmDesigner::*Click)();
};

DesignerView::DesignerView(const std::shared_ptr<frmDesigner>& window, QWidget* parent)
    : WindowView(window, "frmDesigner", parent) {
    frmDesigner& w = *window;
    AddFrame("Frame1", w.Frame1);
    AddListBox("lstSourceProp", w.lstSourceProp);
    AddFrame("Frame2", w.Frame2);
    AddListBox("lstSelectedProp", w.lstSelectedProp);
    AddFrame("Frame3", w.Frame3);
    AddListBox("lstSourceMeth", w.lstSourceMeth);
    AddFrame("Frame4", w.Frame4);
    AddListBox("lstSelectedMeth", w.lstSelectedMeth);
    // The table lasts only for this loop. That is enough, because each row refers to a model
    // inside the window and On takes the handler's pointer by value.
    for (const MoveButton& move :
         {MoveButton{"btnAddOne", w.btnAddOne, &frmDesigner::btnAddOne_Click},
          {"btnAddAll", w.btnAddAll, &frmDesigner::btnAddAll_Click},
          {"btnRemOne", w.btnRemOne, &frmDesigner::btnRemOne_Click},
          {"btnRemAll", w.btnRemAll, &frmDesigner::btnRemAll_Click},
          {"btnAddOneMeth", w.btnAddOneMeth, &frmDesigner::btnAddOneMeth_Click},
          {"btnAddAllMeth", w.btnAddAllMeth, &frmDesigner::btnAddAllMeth_Click},
          {"btnRemOneMeth", w.btnRemOneMeth, &frmDesigner::btnRemOneMeth_Click},
          {"btnRemAllMeth", w.btnRemAllMeth, &frmDesigner::btnRemAllMeth_Click}}) {
        AddButton(move.Name, move.Model, On(move.Click));
    }

    // A plain widget without a model: no mirror function or handler is attached to it here.
    Add<QWidget>("pctAniButton");
    AddOutline("Shape2", w.Shape2);
    // The handlers are matched by position: click, focus gained, focus lost, mouse down, mouse up.
    AddAnimatedButton(
        "AniPushButton1", w.AniPushButton1,
        {On(&frmDesigner::AniPushButton1_Click), On(&frmDesigner::AniPushButton1_GotFocus),
         On(&frmDesigner::AniPushButton1_LostFocus), On(&frmDesigner::AniPushButton1_MouseDown),
         On(&frmDesigner::AniPushButton1_MouseUp)});
    for (const auto& [name, line] : {std::pair<std::string_view, const Line&>{"Line1", w.Line1},
                                     {"Line2", w.Line2},
                                     {"Line3", w.Line3},
                                     {"Line4", w.Line4},
                                     {"Line5", w.Line5},
                                     {"Line6", w.Line6}}) {
        AddOutline(name, line);
    }
    AddButton("Command1", w.Command1, On(&frmDesigner::Command1_Click));
    QLabel* help = AddLabel("Label1", w.Label1);
    // Starting from the label's own font keeps its family and size, so only weight and slant
    // change.
    QFont emphasis = help->font();
    emphasis.setBold(true);
    emphasis.setItalic(true);
    help->setFont(emphasis);
    help->setAlignment(Qt::AlignCenter);
}

} // namespace

// DesignerView is local to this file, so this is how other code opens one.
void PresentDesignerWindow(const std::shared_ptr<frmDesigner>& window, QWidget* parent) {
    PresentView<DesignerView>(window, parent);
}

void MirrorDesignerViews() {
    MirrorViews<DesignerView>();
}

} // namespace zelvo::gui

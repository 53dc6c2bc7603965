#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/CommonDialog.h"
#include "platform/GuardedSave.h"
#include "windows/ComboBox.h"
#include "windows/CommandButton.h"
#include "windows/ComponentAdapter.h"
#include "windows/Frame.h"
#include "windows/Grid.h"
#include "windows/Label.h"
#include "windows/ListBox.h"
#include "windows/OptionGroup.h"
#include "windows/Placement.h"
#include "windows/Shape.h"
#include "windows/TextBox.h"
#include "windows/Window.h"
#include "windows/WindowPresenter.h"

namespace zelvo {

class clsModule;
class clsTemplate;

// The copy tool's window: the template's procedures, declarations or controls on the left, the
// destination module on the right, the two drop targets "Copy to Module" and "Merge Into
// Procedure", and the grid of the template's tags. Everything it changes stays in memory until
// Save or Save As. It shows nothing itself: each event is a public handler that a view (or a
// test) calls, and every control is a model that the view mirrors.
class frmCopy {
public:
    // Creates the window and loads it (its creation and loading steps).
    frmCopy();
    frmCopy(const frmCopy&) = delete;
    frmCopy& operator=(const frmCopy&) = delete;
    ~frmCopy();

    // Path of the template file; "" until one is chosen.
    std::string SourceFileName;
    // Path of the destination file: the component's, or the one chosen with Save As.
    std::string DestFileName;
    // The adapter that opened the window.
    std::shared_ptr<ComponentAdapter> VBInterface;
    // The merge engine, created with the window.
    std::shared_ptr<clsTemplate> gSourceTemplate;

    // Opens DestFileName as the destination and fills the destination side.
    void InvokeOpenModule();
    // Asks for the template file and opens it; false when the user cancelled the dialog or
    // chose no file.
    bool OpenTemplate();
    // Whether the destination holds copies or merges that no save has written yet.
    bool HasUnsavedChanges() const { return bChanged; }

    // The controls, named as the window's layout names them.
    Window Form{"Rivu Vado Zelvo"};
    Frame Frame1{"Rivu-Vado This Object"};
    OptionGroup optObject{{"Procedures", "Controls"}};
    ComboBox cboSource{true, ComboStyle::DropdownList};
    TextBox txtSource;
    ListBox lstSource;
    Frame Frame2{"Copy to Module"};
    ListBox lstDestForm;
    Label lblModule;
    Shape Shape1, Shape2, Shape3, Shape4, Shape5;
    Frame Frame3{"Merge Into Procedure"};
    ComboBox cboProcedure{true, ComboStyle::DropdownList};
    ListBox lstDest;
    Frame Frame4{"Replace Tags With Values"};
    Grid grdTags{2, 2, 1, 0};
    CommandButton aniSave{"Save"};
    Line aniLine1, aniLine2, aniLine3, aniLine4, aniLine5, aniLine6;
    Shape aniShape2;
    CommandButton btnSaveAs{"Save As"};
    CommandButton btnCancel{"Cancel"};
    Label Label1{"Press F1 for Help"};
    ListBox lstSort{true};
    CommonDialog ComDlg;

    // Events. Each catches every error and hands it to the error reporter; the window closes
    // when the reporter says so.
    void optObject_Click(std::int16_t Index);
    void cboSource_Click();
    void cboProcedure_Click();
    // The value editor of the tag grid: asks for the value of the selected row's tag when the
    // selection spans a single row.
    void grdTags_DblClick();
    // A key pressed in the tag grid (KeyCode and Shift as key:: gives them): F2 and Space open
    // the value editor, as a double click does, and set KeyCode to 0, for the key is taken.
    void grdTags_KeyDown(std::int16_t& KeyCode, std::int16_t Shift);
    // Drops on "Copy to Module" and on "Merge Into Procedure"; each acts on txtSource's text.
    void Frame2_DragDrop();
    void lstDestForm_DragDrop();
    void lstDest_DragDrop();
    void cboProcedure_DragDrop();
    void aniSave_Click();
    void aniSave_GotFocus();
    void aniSave_LostFocus();
    void aniSave_MouseDown();
    void aniSave_MouseUp();
    void btnSaveAs_Click();
    void btnCancel_Click();
    // Enter in the window presses its default button, Cancel; Escape its cancel button, the
    // same.
    void Form_EnterPressed();
    void Form_EscapePressed();
    // F1 anywhere in the window opens the help file.
    void Form_HelpPressed();
    // Closes the window, whether by a button, the reporter or the window's own close box, and
    // releases the engine, the modules and the adapter.
    void Form_Unload();

    // Where each control lies.
    using Placement = zelvo::Placement;
    static std::span<const Placement> Layout();
    // The place of the control of that name; a name the layout lacks raises subscript out of
    // range (9).
    static const Placement& PlacementOf(std::string_view name);
    // The window's own size in twips.
    static constexpr std::int32_t FormWidth = 7800;
    static constexpr std::int32_t FormHeight = 5160;

private:
    void Pop_cboSource();
    void Pop_lstSource();
    void Pop_cboProcedure();
    void Pop_lstDest();
    void Pop_lstDestForm();
    void Pop_grdTags();
    void SetTagsFromGrid();
    void EditTagValue();
    void CopyToModule();
    void MergeIntoProcedure();
    // How Save As ended: the dialog cancelled, the destination written, or nothing written (a
    // question answered so, a failed write reported).
    enum class SaveAsEnd { DialogCancelled, Written, NotWritten };
    SaveAsEnd SaveAs();
    // Save's questions about the component, then the write to its file; closes the window once
    // the component has it. False when nothing was written.
    bool SaveToComponent();
    // Writes the destination to `target` as every save of the window does (GuardedSave); false
    // when nothing was written. A failed write is reported and keeps the window open with its
    // copies; the answer Reload reads the destination again.
    bool WriteDestination(const std::string& target);
    bool IsComponentFile(const std::string& path) const;

    std::shared_ptr<clsModule> gDestModule;
    bool bBoundToComponent = false;
    bool bChanged = false;
    // The destination's file as InvokeOpenModule read it.
    std::optional<FileRead> destRead_;
};

} // namespace zelvo

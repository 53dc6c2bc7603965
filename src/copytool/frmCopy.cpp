#include "copytool/frmCopy.h"

#include "model/ModuleName.h"
#include "model/clsControl.h"
#include "model/clsModule.h"
#include "model/clsProcedure.h"
#include "model/clsProcedures.h"
#include "model/clsStatement.h"
#include "model/clsStatements.h"
#include "platform/App.h"
#include "platform/Toolkit.h"
#include "template/clsTemplate.h"
#include "template/clsTemplateTag.h"
#include "template/clsTemplateTags.h"
#include "vbrt/CodePage.h"
#include "vbrt/Error.h"
#include "vbrt/FileLock.h"
#include "vbrt/Numbers.h"
#include "vbrt/Path.h"
#include "vbrt/Text.h"
#include "windows/AnimatedButton.h"
#include "windows/HandleEvent.h"
#include "windows/KeyCodes.h"
#include "windows/modError.h"

namespace zelvo {

namespace {

// Stands for the declarations section wherever a procedure's declaration text is expected.
constexpr std::string_view DeclarationsEntry = "Declarations";
constexpr std::int16_t ProceduresMode = 0;
constexpr std::int16_t ControlsMode = 1;
constexpr std::int16_t NameColumn = 0;
constexpr std::int16_t ValueColumn = 1;

template <class Control> void Place(Control& control, std::string_view name) {
    const frmCopy::Placement& placement = frmCopy::PlacementOf(name);
    control.Left = placement.Left;
    control.Top = placement.Top;
    control.Width = placement.Width;
    control.Height = placement.Height;
}

// The window works on forms and classes only. The reader also takes standard modules, which the
// window refuses as it refuses any file that is neither.
void RequireFormOrClass(const clsModule& module) {
    if (!module.IsClassModule && !module.IsFormModule()) {
        vbrt::Raise(vbrt::err::NotAModule);
    }
}

std::string BoundCaption(std::string_view name) {
    return "Rivu Vado Zelvo [" + std::string(name) + "]";
}

std::string ControlEntry(const clsControl& control) {
    return control.ControlName + " [" + control.ControlType + " ]";
}

// The control an entry names: its text before the first "[". An entry without one (nothing was
// there to drag) names none, which is the platform's invalid argument.
std::string ControlNameOf(std::string_view entry) {
    const std::size_t bracket = entry.find('[');
    if (bracket == vbrt::npos) {
        vbrt::Raise(vbrt::err::InvalidArgument);
    }
    return std::string(vbrt::TrimTrailingBlanks(entry.substr(0, bracket)));
}

template <class List> void SelectFirst(List& list) {
    if (list.ListCount() > 0) {
        list.ListIndex(0);
    }
}

void AddProcedureEntries(ListControl& list, const clsModule& module) {
    list.AddItem(DeclarationsEntry);
    for (const auto& procedure : *module.Procedures) {
        list.AddItem(procedure->DeclarationText);
    }
}

// The form's direct children that the filter takes, property groups never.
template <class Filter>
void AddControlEntries(ListControl& list, const clsControl& form, Filter&& takes) {
    const std::int16_t count = form.ControlCount();
    for (std::int16_t i = 1; i <= count; ++i) {
        const auto child = form.Control(i);
        if (!IsPropertyGroup(*child) && takes(*child)) {
            list.AddItem(ControlEntry(*child));
        }
    }
}

// The statements an entry stands for: the declarations, or the body of the procedure whose
// declaration text is exactly the entry; none when there is no such procedure.
const clsStatements* StatementsNamed(const clsModule& module, std::string_view entry) {
    if (entry == DeclarationsEntry) {
        return module.Declarations.get();
    }
    for (const auto& procedure : *module.Procedures) {
        if (procedure->DeclarationText == entry) {
            return procedure->Statements.get();
        }
    }
    return nullptr;
}

void ListStatements(ListBox& list, const clsStatements* statements) {
    list.Clear();
    if (statements == nullptr) {
        return;
    }
    for (const auto& statement : *statements) {
        list.AddItem(statement->StatementText);
    }
}

bool ConfirmSave() {
    return CurrentToolkit().MsgBox("Module has changed since the last time I looked,\r"
                                   "Are You Sure I Should Save My Module?",
                                   mb::YesNo + mb::Exclamation + mb::DefaultButton2,
                                   "Hey, Zelvo!") == mb::Yes;
}

// Whether the user chose a file in the dialog that `show` shows. A cancel reaches us as the
// dialog's error, which here is an answer, not a failure.
bool ChoseFile(CommonDialog& dialog, void (Toolkit::*show)(CommonDialog&)) {
    try {
        (CurrentToolkit().*show)(dialog);
    } catch (const vbrt::Error& error) {
        if (error.Number != vbrt::err::DialogCancelled) {
            throw;
        }
    }
    return !dialog.FileName.empty();
}

AnimatedButtonParts SaveButton(frmCopy& window) {
    return {window.aniSave,  window.aniLine1, window.aniLine2, window.aniLine3,
            window.aniLine4, window.aniLine5, window.aniLine6, window.aniShape2};
}

void Form_Initialize(frmCopy& window) {
    vbrt::Reraise("Zelvo.frmCopy.Form_Initialize", [&] {
        window.gSourceTemplate = std::make_shared<clsTemplate>();
        App().HelpFile = App().Path() + "/vchelp.hlp";
    });
}

void Form_Load(frmCopy& window) {
    vbrt::Reraise("Zelvo.frmCopy.Form_Load", [&] {
        window.optObject(ProceduresMode).Value(true);
        window.btnCancel.Default = true;
        window.btnCancel.Cancel = true;

        Grid& grid = window.grdTags;
        Place(grid, "grdTags");
        const std::int32_t half = vbrt::CLng(grid.Width / 2.0);
        grid.ColWidth(NameColumn, half);
        grid.ColWidth(ValueColumn, half);
        grid.TextMatrix(0, NameColumn, "Tag Name");
        grid.TextMatrix(0, ValueColumn, "Replace With");

        Place(window.aniSave, "aniSave");
        ShowFocus(SaveButton(window), false);
        PaintPressed(SaveButton(window), false);
    });
}

} // namespace

frmCopy::frmCopy() {
    Form_Initialize(*this);
    Form_Load(*this);
}

frmCopy::~frmCopy() = default;

bool frmCopy::OpenTemplate() {
    return vbrt::Reraise("Zelvo.frmCopy.OpenTemplate", [&] {
        ComDlg.Filter = "VB4 Files(*.cls;*.frm)|*.cls;*.frm";
        ComDlg.DialogTitle = "Open a Source Form or Class";
        ComDlg.CancelError = true;
        if (!ChoseFile(ComDlg, &Toolkit::ShowOpen)) {
            return false;
        }
        SourceFileName = ComDlg.FileName;
        clsTemplate& engine = vbrt::Required(gSourceTemplate);
        engine.OpenFile(SourceFileName);
        RequireFormOrClass(*engine.SourceModule());
        gDestModule = engine.DestModule();
        // The lists are filled, sorted and shown in the template's code page.
        Form.TextCodePage = engine.SourceModule()->TextCodePage;
        const vbrt::CodePageScope shown(Form.TextCodePage);

        optObject(ProceduresMode).Enabled = true;
        // The destination is not open yet at launch: InvokeOpenModule settles "Controls" then.
        if (engine.SourceModule()->IsClassModule) {
            optObject(ControlsMode).Enabled = false;
        } else if (gDestModule->Initialized() && gDestModule->IsFormModule()) {
            optObject(ControlsMode).Enabled = true;
        }
        Pop_grdTags();
        Pop_cboSource();
        return true;
    });
}

void frmCopy::InvokeOpenModule() {
    vbrt::Reraise("Zelvo.frmCopy.InvokeOpenModule", [&] {
        Form.Caption = "Examining " + DestFileName + " ...";
        const PointerScope wait(pointer::Hourglass);
        clsModule& dest = vbrt::Required(gDestModule);
        destRead_ = FileRead::Now(DestFileName);
        dest.OpenFile(DestFileName);
        RequireFormOrClass(dest);
        bChanged = false;
        Form.Caption = BoundCaption(ModuleNameOf(*dest.Attributes).value_or(""));
        if (dest.IsClassModule) {
            lblModule.Caption = "Class";
            optObject(ControlsMode).Enabled = false;
        } else {
            lblModule.Caption = "Form";
            optObject(ControlsMode).Enabled =
                vbrt::Required(gSourceTemplate).SourceModule()->IsFormModule();
        }
        bBoundToComponent = true;
        Pop_cboProcedure();
        Pop_lstDestForm();
    });
}

void frmCopy::Pop_cboSource() {
    vbrt::Reraise("Zelvo.frmCopy.Pop_cboSource", [&] {
        cboSource.Clear();
        const clsModule& source = *vbrt::Required(gSourceTemplate).SourceModule();
        if (optObject(ProceduresMode).Value()) {
            AddProcedureEntries(cboSource, source);
        } else if (optObject(ControlsMode).Value()) {
            AddControlEntries(cboSource, *source.Control,
                              [](const clsControl& child) { return !child.HasChildren(); });
        }
        cboSource.Enabled = optObject(ProceduresMode).Value() || optObject(ControlsMode).Value();
        SelectFirst(cboSource);
        txtSource.Text = cboSource.Text();
        Pop_lstSource();
    });
}

void frmCopy::Pop_lstSource() {
    vbrt::Reraise("Zelvo.frmCopy.Pop_lstSource", [&] {
        // A control has no statements to show.
        const clsStatements* statements = nullptr;
        if (optObject(ProceduresMode).Value()) {
            statements =
                StatementsNamed(*vbrt::Required(gSourceTemplate).SourceModule(), txtSource.Text);
        }
        ListStatements(lstSource, statements);
    });
}

void frmCopy::Pop_cboProcedure() {
    vbrt::Reraise("Zelvo.frmCopy.Pop_cboProcedure", [&] {
        cboProcedure.Clear();
        AddProcedureEntries(cboProcedure, vbrt::Required(gDestModule));
        SelectFirst(cboProcedure);
        Pop_lstDest();
    });
}

void frmCopy::Pop_lstDest() {
    vbrt::Reraise("Zelvo.frmCopy.Pop_lstDest", [&] {
        ListStatements(lstDest, StatementsNamed(vbrt::Required(gDestModule), cboProcedure.Text()));
    });
}

void frmCopy::Pop_lstDestForm() {
    vbrt::Reraise("Zelvo.frmCopy.Pop_lstDestForm", [&] {
        lstDestForm.Clear();
        const clsModule& dest = vbrt::Required(gDestModule);
        if (optObject(ProceduresMode).Value()) {
            AddProcedureEntries(lstDestForm, dest);
        } else if (optObject(ControlsMode).Value()) {
            // Containers too: what a copy may collide with.
            AddControlEntries(lstDestForm, *dest.Control, [](const clsControl&) { return true; });
        }
        SelectFirst(lstDestForm);
    });
}

void frmCopy::Pop_grdTags() {
    vbrt::Reraise("Zelvo.frmCopy.Pop_grdTags", [&] {
        while (grdTags.Rows() > 2) {
            grdTags.RemoveItem(static_cast<std::int16_t>(grdTags.Rows() - 1));
        }
        const clsTemplateTags& tags = *vbrt::Required(gSourceTemplate).Tags();
        lstSort.Clear();
        for (const auto& tag : tags) {
            if (!IsBuiltInTag(*tag)) {
                lstSort.AddItem(tag->TagName);
            }
        }
        for (std::int16_t i = 0; i < lstSort.ListCount(); ++i) {
            const std::string& name = lstSort.List(i);
            // Cell by cell, not as one tab-separated item: a tag's name may hold a tab.
            grdTags.AddItem("");
            const auto row = static_cast<std::int16_t>(grdTags.Rows() - 1);
            grdTags.TextMatrix(row, NameColumn, name);
            grdTags.TextMatrix(row, ValueColumn, vbrt::Required(tags.Tag(name)).TagValue);
        }
        // The empty row stays only when there is no tag to show.
        if (grdTags.Rows() > 2) {
            grdTags.RemoveItem(1);
        }
    });
}

void frmCopy::SetTagsFromGrid() {
    vbrt::Reraise("Zelvo.frmCopy.SetTagsFromGrid", [&] {
        const clsTemplateTags& tags = *vbrt::Required(gSourceTemplate).Tags();
        for (std::int16_t row = 1; row < grdTags.Rows(); ++row) {
            const std::string& name = grdTags.TextMatrix(row, NameColumn);
            if (name.empty()) {
                return;
            }
            // A value typed back as the name leaves the tag as it was.
            const std::string& value = grdTags.TextMatrix(row, ValueColumn);
            if (value != name) {
                vbrt::Required(tags.Tag(name)).TagValue = value;
            }
        }
    });
}

void frmCopy::EditTagValue() {
    const std::int16_t row = grdTags.SelStartRow();
    if (row != grdTags.SelEndRow() || row < grdTags.FixedRows()) {
        return;
    }
    const std::string name = grdTags.TextMatrix(row, NameColumn);
    grdTags.Row(row);
    const std::string value =
        CurrentToolkit().InputBox("What do you want me to change\r" + name + " to ?",
                                  "Zelvo:", grdTags.TextMatrix(row, ValueColumn));
    // A value goes into module lines as it stands, so it must keep to one line.
    if (!value.empty() && IsTagValueOfOneLine(value)) {
        grdTags.TextMatrix(row, ValueColumn, value);
    }
}

void frmCopy::CopyToModule() {
    const PointerScope wait(pointer::Hourglass);
    clsTemplate& engine = vbrt::Required(gSourceTemplate);
    if (optObject(ProceduresMode).Value()) {
        SetTagsFromGrid();
        engine.InsertProcedure(txtSource.Text);
    } else if (optObject(ControlsMode).Value()) {
        SetTagsFromGrid();
        engine.InsertControl(ControlNameOf(txtSource.Text));
        Form.SetFocus();
    }
    bChanged = true;
    Pop_cboProcedure();
    Pop_lstDestForm();
    // The entry added last is the destination's last procedure: the one just copied.
    cboProcedure.ListIndex(cboProcedure.NewIndex());
    Pop_lstDest();
}

void frmCopy::MergeIntoProcedure() {
    const PointerScope wait(pointer::Hourglass);
    // A control has no statements to merge: the drop only shows the list again.
    if (optObject(ProceduresMode).Value()) {
        SetTagsFromGrid();
        vbrt::Required(gSourceTemplate).InsertStatements(txtSource.Text, cboProcedure.Text());
        bChanged = true;
    }
    Pop_lstDest();
}

frmCopy::SaveAsEnd frmCopy::SaveAs() {
    const PointerScope wait(pointer::Hourglass);
    const clsModule& dest = vbrt::Required(gDestModule);
    if (dest.IsClassModule) {
        ComDlg.Filter = "VB4 Class Files(*.cls)|*.cls";
        ComDlg.DefaultExt = "*.cls";
    } else {
        ComDlg.Filter = "VB4 Form Files(*.frm)|*.frm";
        ComDlg.DefaultExt = "*.frm";
    }
    ComDlg.DialogTitle = "Save As";
    ComDlg.CancelError = true;
    // At the destination, never at the template the open dialog left in the name box; and a
    // file that is there is replaced only when the user says so.
    ComDlg.InitDir = std::string(vbrt::FolderOf(DestFileName));
    ComDlg.FileName = std::string(vbrt::FileNameOf(DestFileName));
    ComDlg.Flags = cdl::OFNOverwritePrompt;
    if (!ChoseFile(ComDlg, &Toolkit::ShowSave)) {
        return SaveAsEnd::DialogCancelled;
    }
    const std::string chosen = ComDlg.FileName;
    // The component's own file takes the copies only as Save gives them: asked about, checked
    // and read again by the environment.
    if (IsComponentFile(chosen)) {
        DestFileName = vbrt::Required(VBInterface).CompFileName();
        return SaveToComponent() ? SaveAsEnd::Written : SaveAsEnd::NotWritten;
    }
    if (!WriteDestination(chosen)) {
        return SaveAsEnd::NotWritten;
    }
    DestFileName = chosen;
    Form.Caption = BoundCaption(DestFileName);
    // The written file is no longer the component's: Save asks for a file again.
    bBoundToComponent = false;
    bChanged = false;
    return SaveAsEnd::Written;
}

bool frmCopy::SaveToComponent() {
    // The window is not modal: the component may have been saved elsewhere or changed in the
    // environment since it was read.
    ComponentAdapter& component = vbrt::Required(VBInterface);
    std::string target = DestFileName;
    if (component.CompFileName() != DestFileName) {
        if (!ConfirmSave()) {
            return false;
        }
        target = component.CompFileName();
    }
    if (component.CompDirty() && !ConfirmSave()) {
        return false;
    }
    if (!WriteDestination(target)) {
        return false;
    }
    bChanged = false;
    component.ReloadComponent();
    component.SaveComponent();
    Form_Unload();
    return true;
}

bool frmCopy::WriteDestination(const std::string& target) {
    clsModule& dest = vbrt::Required(gDestModule);
    SaveOutcome outcome = SaveOutcome::Cancelled;
    try {
        // The environment says how files keep their layout when the copies are written in.
        const ModuleLayout layout =
            VBInterface ? VBInterface->SaveLayout() : ModuleLayout::Described;
        outcome =
            GuardedSave(target, destRead_, "Hey, Zelvo!", [&] { dest.SaveFile(target, layout); });
    } catch (const vbrt::Error& error) {
        // Closing now would lose the copies the write could not keep.
        ReportFailure(error);
        return false;
    }
    if (outcome == SaveOutcome::Reload) {
        DestFileName = destRead_->Path;
        InvokeOpenModule();
    }
    return outcome == SaveOutcome::Written;
}

bool frmCopy::IsComponentFile(const std::string& path) const {
    return VBInterface && vbrt::SameFile(path, VBInterface->CompFileName());
}

void frmCopy::optObject_Click(std::int16_t Index) {
    HandleEvent(*this, [&] {
        // The click selects its button, as on the platform, where it comes with Value set.
        optObject(Index).Value(true);
        Pop_cboSource();
        Pop_lstDestForm();
    });
}

void frmCopy::cboSource_Click() {
    HandleEvent(*this, [&] {
        txtSource.Text = cboSource.Text();
        Pop_lstSource();
    });
}

void frmCopy::cboProcedure_Click() {
    HandleEvent(*this, [&] { Pop_lstDest(); });
}

void frmCopy::grdTags_DblClick() {
    HandleEvent(*this, [&] { EditTagValue(); });
}

void frmCopy::grdTags_KeyDown(std::int16_t& KeyCode, std::int16_t Shift) {
    HandleEvent(*this, [&] {
        if ((KeyCode == key::F2 || KeyCode == key::Space) && Shift == 0) {
            KeyCode = 0;
            EditTagValue();
        }
    });
}

void frmCopy::Frame2_DragDrop() {
    HandleEvent(*this, [&] { CopyToModule(); });
}

void frmCopy::lstDestForm_DragDrop() {
    HandleEvent(*this, [&] { CopyToModule(); });
}

void frmCopy::lstDest_DragDrop() {
    HandleEvent(*this, [&] { MergeIntoProcedure(); });
}

void frmCopy::cboProcedure_DragDrop() {
    HandleEvent(*this, [&] { MergeIntoProcedure(); });
}

void frmCopy::aniSave_Click() {
    HandleEvent(*this, [&] {
        const PointerScope wait(pointer::Hourglass);
        if (bBoundToComponent) {
            SaveToComponent();
            return;
        }
        // A cancelled dialog closes the window; copies that could not be written keep it open.
        if (SaveAs() != SaveAsEnd::NotWritten) {
            Form_Unload();
        }
    });
}

void frmCopy::aniSave_GotFocus() {
    HandleEvent(*this, [&] { ShowFocus(SaveButton(*this), true); });
}

void frmCopy::aniSave_LostFocus() {
    HandleEvent(*this, [&] { ShowFocus(SaveButton(*this), false); });
}

void frmCopy::aniSave_MouseDown() {
    HandleEvent(*this, [&] { Press(SaveButton(*this)); });
}

void frmCopy::aniSave_MouseUp() {
    HandleEvent(*this, [&] { Release(SaveButton(*this)); });
}

void frmCopy::btnSaveAs_Click() {
    HandleEvent(*this, [&] {
        // Save As's other failures end it without a word; a failed write was reported.
        vbrt::SwallowAll([&] { SaveAs(); });
    });
}

void frmCopy::btnCancel_Click() {
    HandleEvent(*this, [&] { Form_Unload(); });
}

void frmCopy::Form_EnterPressed() {
    btnCancel_Click();
}

void frmCopy::Form_EscapePressed() {
    btnCancel_Click();
}

void frmCopy::Form_HelpPressed() {
    HandleEvent(*this, [&] { CurrentToolkit().ShowHelp(App().HelpFile, 0); });
}

void frmCopy::Form_Unload() {
    // Releasing cannot fail, so closing needs no reporter of its own.
    Form.Unload();
    gSourceTemplate.reset();
    gDestModule.reset();
    VBInterface.reset();
}

} // namespace zelvo

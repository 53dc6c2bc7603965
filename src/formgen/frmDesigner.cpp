#include "formgen/frmDesigner.h"

#include <utility>

#include "model/ModuleName.h"
#include "model/ProcedureKinds.h"
#include "model/TypeCodes.h"
#include "model/clsModule.h"
#include "model/clsModuleAttribute.h"
#include "model/clsModuleAttributes.h"
#include "model/clsParameterDefinition.h"
#include "model/clsParameterDefinitions.h"
#include "model/clsProcedure.h"
#include "model/clsProcedures.h"
#include "model/clsStatement.h"
#include "model/clsStatements.h"
#include "platform/App.h"
#include "platform/MousePointers.h"
#include "platform/Toolkit.h"
#include "template/clsTemplate.h"
#include "vbrt/CodePage.h"
#include "vbrt/Error.h"
#include "windows/AnimatedButton.h"
#include "windows/HandleEvent.h"
#include "windows/WindowPointerScope.h"
#include "windows/modError.h"

namespace zelvo {

namespace {

namespace kind = procedurekind;

// A type code that no control shows.
constexpr std::int16_t NoShownType = 0;

// The type of the value a control would show for a declared item. A control shows one value, so
// an array, whatever its element type, has none: the generated code would pass a scalar where
// the class expects an array, and the form would not compile.
std::int16_t ShownType(const clsParameterDefinition& item) {
    // For an array the result falls into ValidParmType's default branch, which answers with an
    // empty control name, and callers take that as "do not list".
    return item.ArrayDimensions == 0 ? item.VariableType : NoShownType;
}

// A value the generated form both reads and assigns: a public variable or a method's argument.
std::shared_ptr<clsPublicProperty> ReadWriteValue(const std::string& name,
                                                  const std::string& control) {
    // CanSet is not named here and so keeps its default, false.
    return std::make_shared<clsPublicProperty>(clsPublicProperty{
        .VariableName = name, .ControlName = control, .CanGet = true, .CanLet = true});
}

// Parses a procedure's declaration line and its argument list. A list that cannot be read (a
// bound that is no number, such as a default value with "(" inside its string) leaves out that
// procedure only, not the whole class.
bool ReadDeclaration(clsProcedure& procedure) {
    // Both steps share one guard, so a failure in either makes the result false. Callers must test
    // it before they use the procedure's type or arguments.
    return vbrt::SwallowAll([&] {
        procedure.Parse();
        vbrt::Required(procedure.Arguments).Parse();
    });
}

// Gives the property the access that one of its procedures grants, entering the property first
// when it is new, with the control of the procedure that enters it. Names are found as the keys
// compare them, without regard to case: a Property Get "value" and a Property Let "Value" are
// one property.
void EnterAccess(vbrt::Collection<clsPublicProperty>& properties, const std::string& name,
                 const std::string& control, std::int16_t procedureKind) {
    // With Property Get Size followed by Property Let Size, the first call creates the record with
    // CanGet, and the second finds it and adds CanLet. ControlName stays as the Get set it.
    std::shared_ptr<clsPublicProperty> property;
    if (properties.ContainsKey(name)) {
        property = properties[name];
    } else {
        property = std::make_shared<clsPublicProperty>(
            clsPublicProperty{.VariableName = name, .ControlName = control});
        // The access flag is set after this, so the code relies on the collection holding the same
        // record that the local pointer refers to.
        properties.Add(property, name);
    }
    // Flags are only switched on here, so the order in which the procedures appear does not change
    // the access that results.
    switch (procedureKind) {
    case kind::PropertyGet:
        property->CanGet = true;
        break;
    case kind::PropertyLet:
        property->CanLet = true;
        break;
    case kind::PropertySet:
        property->CanSet = true;
        break;
    default:
        break;
    }
}

// The order must follow the fields of AnimatedButtonParts: the button, its six lines, then the
// shape.
AnimatedButtonParts GenerateButton(frmDesigner& window) {
    return {window.AniPushButton1, window.Line1, window.Line2, window.Line3,
            window.Line4,          window.Line5, window.Line6, window.Shape2};
}

void Place(CommandButton& button, std::string_view name) {
    const frmDesigner::Placement& placement = frmDesigner::PlacementOf(name);
    button.Move(placement.Left, placement.Top, placement.Width, placement.Height);
}

} // namespace

frmDesigner::frmDesigner() {
    vbrt::Reraise("Zelvo.frmDesigner.Form_Load", [&] {
        Template = std::make_shared<clsTemplate>();
        SourceClassName.clear();
        App().HelpFile = App().Path() + "/vchelp.hlp";
        Form.Position = FormPosition;
        Command1.Default = true;
        Command1.Cancel = true;
        Place(AniPushButton1, "AniPushButton1");
        ShowFocus(GenerateButton(*this), false);
        PaintPressed(GenerateButton(*this), false);
    });
}

frmDesigner::~frmDesigner() = default;

void frmDesigner::OpenSourceClass(const std::string& szFileName) {
    vbrt::Reraise("Zelvo.frmDesigner.OpenSourceClass", [&] {
        const WindowPointerScope wait(Form, pointer::Hourglass);
        SourceClass = std::make_shared<clsModule>();
        SourceClass->OpenFile(szFileName);
        if (!SourceClass->IsClassModule) {
            vbrt::Raise(vbrt::err::NotAClassModule);
        }
        // The members are listed, sorted and shown in the class's code page.
        Form.TextCodePage = SourceClass->TextCodePage;
        const vbrt::CodePageScope shown(Form.TextCodePage);
        const clsModuleAttributes& attributes = vbrt::Required(SourceClass->Attributes);
        if (attributes.Count() == 0) {
            return;
        }
        NewFormName.clear();
        for (const auto& attribute : attributes) {
            if (attribute->AttributeName == "VB_Name") {
                SourceClassName = attribute->AttributeValue;
                break;
            }
        }
        std::erase(SourceClassName, '"');
        Form.Caption = "Plinth Form Designer [" + SourceClassName + "]";
        Pop_lstSourceProp();
        Pop_lstSourceMeth();
    });
}

void frmDesigner::CheckSourceClassName() const {
    vbrt::Reraise("Zelvo.frmDesigner.CheckSourceClassName", [&] {
        if (ModuleNameOf(*vbrt::Required(SourceClass).Attributes) &&
            !names::IsName(SourceClassName, MaxClassNameLength)) {
            vbrt::Raise(vbrt::err::NotAClassModule);
        }
    });
}

// Gathers from two places, public variables first and property procedures second, into one
// collection. The list is filled last, from that collection, so a property with both a Get and a
// Let gets a single row.
void frmDesigner::Pop_lstSourceProp() {
    vbrt::Reraise("Zelvo.frmDesigner.Pop_lstSourceProp", [&] {
        colProperties.Clear();
        const clsModule& source = vbrt::Required(SourceClass);
        for (const auto& statement : *source.Declarations) {
            // A statement that cannot be read (a public Event with arguments, for one) leaves
            // out its own variables only.
            if (!vbrt::SwallowAll([&] { statement->Parse(); }) || !statement->HasPublicVariables) {
                continue;
            }
            // Each variable is judged by itself: from a statement that declares an Integer and an
            // array, the Integer is listed and the array is not.
            for (const auto& variable : *statement->PublicVariables()) {
                const std::string control = ValidParmType(ShownType(*variable));
                if (!control.empty()) {
                    colProperties.Add(ReadWriteValue(variable->VariableName, control),
                                      variable->VariableName);
                }
            }
        }
        // Property procedures are listed whatever their scope keyword says.
        for (const auto& procedure : *source.Procedures) {
            if (!ReadDeclaration(*procedure)) {
                continue;
            }
            const std::int16_t procedureKind = procedure->ProcedureType;
            // Needs no check of its own, because ReadDeclaration has already passed the same
            // pointer through Required.
            const clsParameterDefinitions& arguments = *procedure->Arguments;
            // Stays empty unless the procedure is a plain property. A Get must take no arguments
            // and is judged by its return type; a Let or Set must take exactly one, the assigned
            // value, and is judged by that. An indexed property such as Item(i) fails both tests,
            // since its Get has one argument and its Let has two.
            std::string control;
            if (procedureKind == kind::PropertyGet && !procedure->HasArguments) {
                control = ValidParmType(procedure->ReturnType);
            } else if ((procedureKind == kind::PropertyLet || procedureKind == kind::PropertySet) &&
                       arguments.ParameterDefinitionCount() == 1) {
                control = ValidParmType(ShownType(*arguments.ParameterDefinition(1)));
            }
            if (!control.empty()) {
                EnterAccess(colProperties, procedure->ProcedureName, control, procedureKind);
            }
        }
        for (const auto& property : colProperties) {
            lstSourceProp.AddItem(property->VariableName);
        }
    });
}

// Lists public Subs and Functions that the form can serve completely: every argument, and a
// Function's result, must have a control. A procedure without arguments passes the argument test
// at once.
void frmDesigner::Pop_lstSourceMeth() {
    vbrt::Reraise("Zelvo.frmDesigner.Pop_lstSourceMeth", [&] {
        colMethods.Clear();
        for (const auto& procedure : *vbrt::Required(SourceClass).Procedures) {
            if (!ReadDeclaration(*procedure) || !procedure->IsPublic) {
                continue;
            }
            const std::int16_t procedureKind = procedure->ProcedureType;
            if (procedureKind != kind::Sub && procedureKind != kind::Function) {
                continue;
            }
            // Remains empty for a Sub, which is how the stored method shows that it has no result.
            std::string returnControl;
            if (procedureKind == kind::Function) {
                returnControl = ValidParmType(procedure->ReturnType);
                if (returnControl.empty()) {
                    continue;
                }
            }
            auto method = std::make_shared<clsPublicMethod>();
            // One argument without a control drops the whole method, since a call could not supply
            // it. For a Sub taking an Integer and an array, the Integer is added to colArgs, the
            // array sets this flag, and the half-filled method is discarded before it reaches
            // colMethods.
            bool rejected = false;
            for (const auto& argument : *procedure->Arguments) {
                const std::string control = ValidParmType(ShownType(*argument));
                if (control.empty()) {
                    rejected = true;
                } else {
                    method->colArgs.Add(ReadWriteValue(argument->VariableName, control),
                                        argument->VariableName);
                }
            }
            if (rejected) {
                continue;
            }
            method->MethodName = procedure->ProcedureName;
            method->ReturnControlName = returnControl;
            colMethods.Add(method, method->MethodName);
        }
        for (const auto& method : colMethods) {
            lstSourceMeth.AddItem(method->MethodName);
        }
    });
}

// Maps a type code to the control name set for that type in this window. A name that is itself
// empty has the same effect as an unknown type: items of that type are not listed. The lambda
// states its return type so that the default branch can return an empty string.
std::string frmDesigner::ValidParmType(std::int16_t nVarType) const {
    return vbrt::Reraise("Zelvo.frmDesigner.ValidParmType", [&]() -> std::string {
        switch (nVarType) {
        case typecode::Integer:
            return IntCName;
        case typecode::Long:
            return LongCName;
        case typecode::Single:
            return SglCName;
        case typecode::Double:
            return DblCName;
        case typecode::Currency:
            return CurrCName;
        case typecode::Date:
            return DtCName;
        case typecode::String:
            return StrCName;
        case typecode::Boolean:
            return BoolCName;
        case typecode::Byte:
            return ByteCName;
        default:
            return {};
        }
    });
}

// Gives a null pointer for a name that is not in the collection, so callers must test the result.
std::shared_ptr<clsPublicProperty> frmDesigner::ListedProperty(std::string_view name) const {
    return colProperties.ContainsKey(name) ? colProperties[name] : nullptr;
}

std::shared_ptr<clsPublicMethod> frmDesigner::ListedMethod(std::string_view name) const {
    return colMethods.ContainsKey(name) ? colMethods[name] : nullptr;
}

// Moves every selected entry of one list to the other. fromName must be the name of the list
// passed as from, because it becomes the active control.
void frmDesigner::MoveSelected(ListBox& from, std::string_view fromName, ListBox& to) {
    // Where the selection goes afterwards: onto the entry that stood just before the last one
    // moved, so the user can go on from there.
    std::int16_t place = 0;
    // The count is read again on each pass because removals shorten the list. With A, B, C, D and
    // B and D selected, B leaves from index 1 and place becomes 0; C is then examined at index 1,
    // and D leaves from index 2 with place 1. A and C remain, and C ends up selected.
    for (std::int16_t i = 0; i < from.ListCount(); ++i) {
        if (!from.Selected(i)) {
            continue;
        }
        // The text has to be copied before the removal, after which index i refers to the next
        // entry.
        to.AddItem(from.List(i));
        from.RemoveItem(i);
        place = i > 0 ? static_cast<std::int16_t>(i - 1) : std::int16_t{0};
        --i; // the entry that moved up into this index is looked at too
    }
    // Fails only when the list is empty. If nothing was selected, place is still 0 and the first
    // entry gets the selection.
    if (place < from.ListCount()) {
        Form.ActiveControl = fromName;
        from.Selected(place, true);
    }
}

void frmDesigner::MoveAll(ListBox& from, ListBox& to) {
    // Taken once beforehand, because the list shrinks during the loop. Taking index 0 each time
    // moves the entries in their listed order.
    const std::int16_t count = from.ListCount();
    for (std::int16_t i = 0; i < count; ++i) {
        to.AddItem(from.List(0));
        from.RemoveItem(0);
    }
}

void frmDesigner::btnAddOne_Click() {
    HandleEvent(*this, [&] { MoveSelected(lstSourceProp, "lstSourceProp", lstSelectedProp); });
}

void frmDesigner::btnAddAll_Click() {
    HandleEvent(*this, [&] { MoveAll(lstSourceProp, lstSelectedProp); });
}

void frmDesigner::btnRemOne_Click() {
    HandleEvent(*this, [&] { MoveSelected(lstSelectedProp, "lstSelectedProp", lstSourceProp); });
}

void frmDesigner::btnRemAll_Click() {
    HandleEvent(*this, [&] { MoveAll(lstSelectedProp, lstSourceProp); });
}

void frmDesigner::btnAddOneMeth_Click() {
    HandleEvent(*this, [&] { MoveSelected(lstSourceMeth, "lstSourceMeth", lstSelectedMeth); });
}

void frmDesigner::btnAddAllMeth_Click() {
    HandleEvent(*this, [&] { MoveAll(lstSourceMeth, lstSelectedMeth); });
}

void frmDesigner::btnRemOneMeth_Click() {
    HandleEvent(*this, [&] { MoveSelected(lstSelectedMeth, "lstSelectedMeth", lstSourceMeth); });
}

void frmDesigner::btnRemAllMeth_Click() {
    HandleEvent(*this, [&] { MoveAll(lstSelectedMeth, lstSourceMeth); });
}

void frmDesigner::AniPushButton1_GotFocus() {
    HandleEvent(*this, [&] { ShowFocus(GenerateButton(*this), true); });
}

void frmDesigner::AniPushButton1_LostFocus() {
    HandleEvent(*this, [&] { ShowFocus(GenerateButton(*this), false); });
}

void frmDesigner::AniPushButton1_MouseDown() {
    HandleEvent(*this, [&] { Press(GenerateButton(*this)); });
}

void frmDesigner::AniPushButton1_MouseUp() {
    HandleEvent(*this, [&] { Release(GenerateButton(*this)); });
}

void frmDesigner::Command1_Click() {
    HandleEvent(*this, [&] { Form_Unload(); });
}

// Needs no HandleEvent of its own, since the handler it calls already has one.
void frmDesigner::Form_EnterPressed() {
    Command1_Click();
}

void frmDesigner::Form_EscapePressed() {
    Command1_Click();
}

void frmDesigner::Form_HelpPressed() {
    HandleEvent(*this, [&] { CurrentToolkit().ShowHelp(App().HelpFile, 0); });
}

// Closes the window first and then gives up this window's hold on the module, the engine and the
// adapter; an object that someone else still shares lives on. Filling the lists again needs a
// newly opened class, as SourceClass is null from here on.
void frmDesigner::Form_Unload() {
    // Releasing cannot fail, so closing needs no reporter of its own.
    Form.Unload();
    SourceClass.reset();
    Template.reset();
    VBInterface.reset();
}

} // namespace zelvo

// The form generator's generation: the template form's checks, the new form built from its
// samples for the selected members, and "Generate Form", which saves it and offers it to the
// project.
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "formgen/frmDesigner.h"
#include "model/CodeText.h"
#include "model/Names.h"
#include "model/ProcedureKinds.h"
#include "model/clsControl.h"
#include "model/clsControlProperty.h"
#include "model/clsModule.h"
#include "model/clsModuleAttribute.h"
#include "model/clsModuleAttributes.h"
#include "model/clsProcedure.h"
#include "model/clsProcedures.h"
#include "model/clsStatement.h"
#include "model/clsStatements.h"
#include "platform/GuardedSave.h"
#include "platform/Toolkit.h"
#include "template/DeclaredOnce.h"
#include "template/clsTemplate.h"
#include "template/clsTemplateTag.h"
#include "template/clsTemplateTags.h"
#include "vbrt/Error.h"
#include "vbrt/Numbers.h"
#include "vbrt/Text.h"
#include "windows/WindowPointerScope.h"
#include "windows/modError.h"

namespace zelvo {

namespace {

// Handed to InsertProcedure in the place of a procedure's declaration text; InitNewForm inserts it
// before Form_Load.
constexpr std::string_view DeclarationsEntry = "Declarations";
// Used twice: OpenSourceTemplate requires a template procedure whose declaration holds this text,
// and InitNewForm then asks the engine for it by the same text.
constexpr std::string_view FormLoadDeclaration = "Private Sub Form_Load()";
// Every generated statement stands five blanks in.
constexpr std::string_view Indent = "     ";
// The value controls' procedures through which the generated code reads and writes them.
constexpr std::string_view ValueSuffix = "Val";
// Between a container's scroll bar and its right edge.
constexpr double ScrollBarMargin = 48;
// The top of a method frame's first row, below the frame's caption.
constexpr double FrameCaptionOffset = 175;
// The window's own font, in which the labels of the value controls are measured.
const Font WindowFont{};

// Attribute and property values are stored as a form file writes them, so text needs its own
// double quotes while numbers and False go in bare: frmCustomer becomes "frmCustomer", quotes
// included.
std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Does not look for a property of that name first, so it is for controls just built; PropertyValue
// is used where the copied sample may already hold the property.
void AddProperty(clsControl& control, std::string_view name, std::string_view value) {
    clsControlProperty& property = vbrt::Required(control.AddControlProperty());
    property.PropertyName = name;
    property.PropertyValue = value;
}

void AddAttribute(clsModuleAttributes& attributes, std::string_view name, std::string_view value) {
    clsModuleAttribute& attribute = vbrt::Required(attributes.Add());
    attribute.AttributeName = name;
    attribute.AttributeValue = value;
}

// The generator names each copy of a sample by the value of the sample's tag.
clsTemplateTag& TagNamed(clsTemplate& engine, const std::string& name) {
    // The result refers to the engine's own tag, so setting TagValue through it decides the name
    // that the next inserted copy gets. Set the tag before the insertion, not after.
    return vbrt::Required(engine.Tags()->Tag(name));
}

// Puts the indent in front itself, so callers pass bare code.
void AppendStatement(clsProcedure& procedure, std::string_view code) {
    vbrt::Required(procedure.Statements->Add()).StatementText = std::string(Indent).append(code);
}

// The last top-level control of the form named exactly so; none raises "object not set".
std::int16_t LastNamed(const clsControl& form, std::string_view name) {
    // Control indexes run from 1 to ControlCount. Counting down makes the later of two equal names
    // win, and the match is exact in case, unlike the one in VerifyControl.
    for (std::int16_t i = form.ControlCount(); i >= 1; --i) {
        if (form.Control(i)->ControlName == name) {
            return i;
        }
    }
    vbrt::Raise(vbrt::err::ObjectNotSet);
}

// Moves the last top-level control named so into the container, as a copy added to it; answers
// the copy, which stands for the control from then on.
std::shared_ptr<clsControl> MoveInto(clsControl& form, std::string_view name, clsControl& parent) {
    // The index stays good while the copy is made, because the new control goes into the container
    // and not into the form's top level.
    const std::int16_t index = LastNamed(form, name);
    std::shared_ptr<clsControl> moved = parent.AddControl();
    clsControl& copy = vbrt::Required(moved);
    copy.CopyControl(*form.Control(index), copy);
    // The original goes last, since CopyControl reads from it. After this the name is no longer
    // found at the top level, so callers must work on the returned copy.
    form.RemoveControl(index);
    return moved;
}

// Sets the scroll bar at the container's right edge, from its top.
void PlaceScrollBar(clsControl& scrollBar, const clsControl& container) {
    scrollBar.PropertyValue("Top", "0");
    // Sizes are held as text, so they pass through Val and back through CStr. A container 4000
    // wide with a scroll bar 255 wide gives 4000 - 255 - 48 = 3697.
    const double left = vbrt::Val(container.PropertyValue("Width")) -
                        vbrt::Val(scrollBar.PropertyValue("Width")) - ScrollBarMargin;
    scrollBar.PropertyValue("Left", vbrt::CStr(left));
}

// The engine adds procedures by their declaration text alone; their names and kinds come from
// parsing it.
clsProcedure& Parsed(clsProcedure& procedure) {
    // A procedure that is already initialized is left alone, so loops can call this on each pass
    // before they read ProcedureName or ProcedureType.
    if (!procedure.Initialized()) {
        procedure.Parse();
    }
    return procedure;
}

// The procedure with that name, searched from the last.
std::shared_ptr<clsProcedure> LastProcedureNamed(const clsProcedures& procedures,
                                                 std::string_view name) {
    // Needs parsed names, so it parses as it goes. The name must match in case too, and a null
    // result means that none was found.
    for (std::int32_t i = procedures.Count(); i >= 1; --i) {
        const auto procedure = procedures.Procedure(i);
        if (Parsed(*procedure).ProcedureName == name) {
            return procedure;
        }
    }
    return nullptr;
}

// Compares the unparsed declaration as a whole, to the letter, and answers the first match or
// null. A declaration with other blanks or arguments is not found.
std::shared_ptr<clsProcedure> ProcedureDeclared(const clsProcedures& procedures,
                                                std::string_view declaration) {
    for (const auto& procedure : procedures) {
        if (procedure->DeclarationText == declaration) {
            return procedure;
        }
    }
    return nullptr;
}

// Ends in empty parentheses because ProcedureDeclared needs the full declaration text, whereas
// VerifyControl looks just for the part before them.
std::string ClickDeclaration(std::string_view control) {
    return "Private Sub " + std::string(control) + "_Click()";
}

// The statements that declare something (variables, constants, procedures of a library, types,
// events, options): the environment refuses such a statement a second time in one module.
bool DeclaresSomething(std::string_view code) {
    // The blank that ends each keyword keeps longer words out: "Type " does not match TypeName(x),
    // and "Dim " does not match a variable called Dimension.
    for (const std::string_view keyword :
         {"Dim ", "Private ", "Public ", "Global ", "Const ", "Static ", "Declare ", "Type ",
          "Enum ", "Event ", "Option "}) {
        if (vbrt::StartsWithAnyCase(code, keyword)) {
            return true;
        }
    }
    return false;
}

// A statement's code without its comment and the blanks around it.
std::string CodeOf(const clsStatement& statement) {
    // Parsing happens on a copy of the text, so the form's own statement stays as it is.
    clsStatement probe;
    probe.StatementText = statement.StatementText;
    probe.Parse(false);
    std::string_view code = probe.StatementText;
    if (probe.CommentPosition > 0) {
        // CommentPosition counts from 1. In a statement such as Dim a 'x the comment stands at
        // position 7, so the first 6 characters stay and trimming leaves Dim a.
        code = code.substr(0, static_cast<std::size_t>(probe.CommentPosition - 1));
    }
    // The view points into the probe's text, so the result has to be a string of its own before
    // the probe goes out of scope.
    return std::string(vbrt::TrimBlanks(code));
}

// The folded names of the form's controls, containers' children included.
void CollectControlNames(const clsControl& control, std::set<std::string>& names) {
    names.insert(vbrt::FoldCase(control.ControlName));
    for (std::int16_t i = 1; i <= control.ControlCount(); ++i) {
        CollectControlNames(*control.Control(i), names);
    }
}

// The samples that generation copies under new names which the form holds no control of
// (`held`), folded: code that names one names nothing the form has.
std::set<std::string> MissingSamples(const frmDesigner& designer,
                                     const std::set<std::string>& held) {
    std::set<std::string> missing;
    for (const std::string* sample :
         {&designer.IntCName, &designer.LongCName, &designer.SglCName, &designer.DblCName,
          &designer.CurrCName, &designer.ByteCName, &designer.StrCName, &designer.DtCName,
          &designer.BoolCName, &designer.MethFrmCName, &designer.MethBtnCName}) {
        if (std::string folded = vbrt::FoldCase(*sample); !held.contains(folded)) {
            missing.insert(std::move(folded));
        }
    }
    return missing;
}

// The words that come before the name in a declaration of the declarations section.
constexpr std::array<std::string_view, 13> DeclarationKeywords = {
    "Dim",     "Private", "Public",   "Global", "Static", "Const", "WithEvents",
    "Declare", "Sub",     "Function", "Type",   "Enum",   "Event"};

// The name a declaration declares first ("gBase" of "Private gBase As clsAccount"); empty for an
// option line.
std::string_view DeclaredName(std::string_view code) {
    if (vbrt::StartsWithAnyCase(code, "Option ")) {
        return {};
    }
    for (const std::string_view word : codetext::WordsIn(code)) {
        if (std::ranges::none_of(DeclarationKeywords, [&](std::string_view keyword) {
                return vbrt::EqualsAnyCase(word, keyword);
            })) {
            return word;
        }
    }
    return {};
}

// The first word of the code that is one of the missing samples; empty when none is.
std::string SampleNamedIn(std::string_view code, const std::set<std::string>& missing) {
    for (const std::string_view word : codetext::WordsIn(code)) {
        if (missing.contains(vbrt::FoldCase(word))) {
            return std::string(word);
        }
    }
    return {};
}

// An event procedure (Sub X_Y) of a control that the form does not hold.
bool IsEventOfMissingSample(const clsProcedure& procedure, const std::set<std::string>& missing) {
    const std::string_view name = procedure.ProcedureName;
    const std::size_t underscore = name.find('_');
    return procedure.ProcedureType == procedurekind::Sub && underscore != vbrt::npos &&
           missing.contains(vbrt::FoldCase(name.substr(0, underscore)));
}

// Of the declarations: one there twice (outside Type, Enum and #If blocks, whose lines may
// repeat; letter case ignored, as the environment reads names), a variable named like one of the
// form's controls (`held`), or a missing sample named.
std::string DeclarationThatWouldNotCompile(const clsModule& form, const std::set<std::string>& held,
                                           const std::set<std::string>& missing) {
    std::set<std::string> declarations;
    const std::vector<bool> inside = InsideBlocks(*form.Declarations);
    std::size_t position = 0;
    for (const auto& statement : *form.Declarations) {
        const std::string code = CodeOf(*statement);
        if (inside[position++] || !DeclaresSomething(code)) {
            continue;
        }
        if (!declarations.insert(vbrt::FoldCase(code)).second) {
            return code;
        }
        if (const std::string_view name = DeclaredName(code);
            !name.empty() && held.contains(vbrt::FoldCase(name))) {
            return std::string(name);
        }
        if (std::string sample = SampleNamedIn(code, missing); !sample.empty()) {
            return sample;
        }
    }
    return {};
}

// Of the procedures: one there twice (of one name and kind, letter case ignored), an event
// procedure of a missing sample, or a missing sample named in a procedure's code.
std::string ProcedureThatWouldNotCompile(const clsModule& form,
                                         const std::set<std::string>& missing) {
    std::set<std::pair<std::string, std::int16_t>> procedures;
    for (const auto& procedure : *form.Procedures) {
        const clsProcedure& parsed = Parsed(*procedure);
        if (!procedures.emplace(vbrt::FoldCase(parsed.ProcedureName), parsed.ProcedureType)
                 .second ||
            IsEventOfMissingSample(parsed, missing)) {
            return parsed.ProcedureName;
        }
        std::string sample = SampleNamedIn(parsed.DeclarationText, missing);
        for (const auto& statement : *parsed.Statements) {
            if (sample.empty()) {
                sample = SampleNamedIn(statement->StatementText, missing);
            }
        }
        if (!sample.empty()) {
            return sample;
        }
    }
    return {};
}

// The name for which the environment would not compile the form; empty when it compiles.
std::string NameThatWouldNotCompile(const clsModule& form, const frmDesigner& designer) {
    std::set<std::string> held;
    CollectControlNames(*form.Control, held);
    const std::set<std::string> missing = MissingSamples(designer, held);
    std::string name = DeclarationThatWouldNotCompile(form, held, missing);
    return name.empty() ? ProcedureThatWouldNotCompile(form, missing) : name;
}

} // namespace

void frmDesigner::OpenSourceTemplate(const std::string& szFileName) {
    vbrt::Reraise("Zelvo.frmDesigner.OpenSourceTemplate", [&] {
        const WindowPointerScope wait(Form, pointer::Hourglass);
        Template = std::make_shared<clsTemplate>();
        Template->CodeFlagging = clsTemplate::Flagging::NameStarts;
        Template->OpenFile(szFileName);

        struct Requirement {
            const std::string& Name;
            bool NeedClick;
            bool NeedValue;
        };
        const Requirement controls[] = {
            {PropFrameName, false, false},  {MethFrameName, false, false},
            {MethFrmCName, false, false},   {MethBtnCName, true, false},
            {MethVsbCName, false, false},   {PropSetBtnCName, true, false},
            {PropGetBtnCName, true, false}, {PropVsbCName, false, false},
            {IntCName, false, true},        {LongCName, false, true},
            {SglCName, false, true},        {DblCName, false, true},
            {CurrCName, false, true},       {StrCName, false, true},
            {DtCName, false, true},         {BoolCName, false, true},
            {ByteCName, false, true},
        };
        for (const Requirement& control : controls) {
            if (!VerifyControl(control.Name, control.NeedClick, control.NeedValue)) {
                vbrt::Raise(vbrt::err::TemplateFormCorrupted);
            }
        }
        if (!VerifyProcedure(std::string(FormLoadDeclaration)) ||
            Template->SourceModule()->Declarations->Count() == 0) {
            vbrt::Raise(vbrt::err::TemplateFormCorrupted);
        }
    });
}

bool frmDesigner::VerifyControl(const std::string& szControlName, bool bNeedClick,
                                bool bNeedValue) {
    return vbrt::Reraise("Zelvo.frmDesigner.VerifyControl", [&] {
        const clsControl& form = *vbrt::Required(Template).SourceModule()->Control;
        bool found = false;
        for (std::int16_t i = 1; i <= form.ControlCount() && !found; ++i) {
            // Names are compared without regard to case, and the loop ends at the first match.
            found = vbrt::EqualsAnyCase(form.Control(i)->ControlName, szControlName);
        }
        if (!found) {
            return false;
        }
        if (!bNeedClick && !bNeedValue) {
            return true;
        }
        // For a value control called IntBox the procedures looked for are Property Get IntBoxVal
        // and Property Let IntBoxVal.
        const std::string value = szControlName + std::string(ValueSuffix);
        // The text stops before the parentheses, so the sample's arguments and return type play no
        // part in the check.
        const bool hasClick = VerifyProcedure("Private Sub " + szControlName + "_Click");
        const bool hasGet = VerifyProcedure("Public Property Get " + value);
        const bool hasLet = VerifyProcedure("Public Property Let " + value);
        // Each need fails just when it is asked for and not met: a value control with a Get but no
        // Let answers false, while a plain button without either passes once its click procedure
        // is found.
        return !(bNeedClick && !hasClick) && !(bNeedValue && !(hasGet && hasLet));
    });
}

bool frmDesigner::VerifyProcedure(const std::string& szDeclText) {
    return vbrt::Reraise("Zelvo.frmDesigner.VerifyProcedure", [&] {
        for (const auto& procedure : *vbrt::Required(Template).SourceModule()->Procedures) {
            // Looks for the text anywhere in the declaration, ignoring case, so callers can pass
            // the beginning of a declaration.
            if (vbrt::FindAnyCase(procedure->DeclarationText, szDeclText) != vbrt::npos) {
                return true;
            }
        }
        return false;
    });
}

void frmDesigner::InitNewForm() {
    vbrt::Reraise("Zelvo.frmDesigner.InitNewForm", [&] {
        const WindowPointerScope wait(Form, pointer::Hourglass);
        if (SourceClassName.empty()) {
            return;
        }
        NewFormName = std::string(FormNamePrefix) + SourceClassName;
        clsTemplate& engine = vbrt::Required(Template);
        auto form = std::make_shared<clsModule>();
        form->IsClassModule = false;
        // The form is of its template's version and uses the libraries the template names.
        const clsModule& formTemplate = vbrt::Required(engine.SourceModule());
        form->FormVersion = formTemplate.FormVersion;
        form->AddObjectLines(formTemplate.ObjectLines);
        engine.DestModule(form);

        AddAttribute(*form->Attributes, "VB_Name", Quoted(NewFormName));
        AddAttribute(*form->Attributes, "VB_Creatable", "False");
        AddAttribute(*form->Attributes, "VB_Exposed", "False");

        clsControl& root = *form->Control;
        root.ControlType = "VB.Form";
        root.ControlName = NewFormName;
        AddProperty(root, "Height", "5700");
        AddProperty(root, "Width", "9000");
        AddProperty(root, "Top", "1000");
        AddProperty(root, "Left", "850");
        AddProperty(root, "ScaleMode", "1");
        AddProperty(root, "Caption", Quoted(NewFormName));
        form->Initialized(true);

        TagNamed(engine, ClassNameTag).TagValue = SourceClassName;
        engine.InsertProcedure(std::string(DeclarationsEntry));
        engine.InsertProcedure(std::string(FormLoadDeclaration));
        engine.InsertControl(PropFrameName);
        engine.InsertControl(MethFrameName);
    });
}

std::shared_ptr<clsControl> frmDesigner::InsertProperty(const clsPublicProperty& gProperty,
                                                        const std::shared_ptr<clsControl>& gParent,
                                                        std::optional<bool> vLabel) {
    return vbrt::Reraise("Zelvo.frmDesigner.InsertProperty", [&] {
        clsTemplate& engine = vbrt::Required(Template);
        engine.InsertControl(gProperty.ControlName);
        const clsModule& form = *engine.DestModule();
        const std::string& name = TagNamed(engine, gProperty.ControlName).TagValue;
        const auto moved = MoveInto(*form.Control, name, vbrt::Required(gParent));
        clsControl& valueControl = *moved;

        clsControl& label = *valueControl.Label();
        if (vLabel.value_or(true)) {
            label.ControlType = "VB.Label";
            label.ControlName = "lbl" + valueControl.ControlName;
            if (!names::IsName(label.ControlName)) {
                vbrt::Raise(vbrt::err::NoControlName);
            }
            const Toolkit& toolkit = CurrentToolkit();
            AddProperty(label, "Caption", Quoted(gProperty.VariableName));
            AddProperty(label, "Left", "1");
            AddProperty(label, "Top", "1");
            AddProperty(label, "Height",
                        std::to_string(toolkit.TextHeight(gProperty.VariableName, WindowFont)));
            AddProperty(label, "Width",
                        std::to_string(toolkit.TextWidth(gProperty.VariableName, WindowFont)));
        } else {
            label.ControlType.clear();
            label.ControlName.clear();
        }

        // The get button writes what it reads through the Let; the set button reads the value
        // through the Get. A value procedure that nothing calls goes.
        bool letSettled = gProperty.CanGet;
        bool getSettled = gProperty.CanLet || gProperty.CanSet;
        const std::string valueName = valueControl.ControlName + std::string(ValueSuffix);
        clsProcedures& procedures = *form.Procedures;
        for (std::int32_t i = procedures.Count(); i >= 1 && !(letSettled && getSettled); --i) {
            const clsProcedure& procedure = Parsed(*procedures.Procedure(i));
            if (procedure.ProcedureName != valueName) {
                continue;
            }
            const std::int16_t kind = procedure.ProcedureType;
            if (!letSettled &&
                (kind == procedurekind::PropertyLet || kind == procedurekind::PropertySet)) {
                procedures.Remove(i);
                letSettled = true;
            } else if (!getSettled && kind == procedurekind::PropertyGet) {
                procedures.Remove(i);
                getSettled = true;
            }
        }
        return moved;
    });
}

void frmDesigner::InsertSelectedProperties() {
    vbrt::Reraise("Zelvo.frmDesigner.InsertSelectedProperties", [&] {
        clsTemplate& engine = vbrt::Required(Template);
        const clsModule& form = *engine.DestModule();
        const auto container = form.Control->Control(LastNamed(*form.Control, PropFrameName));
        tabStops_.PropertyContainer = container;
        engine.InsertControl(PropSetBtnCName);
        engine.InsertControl(PropGetBtnCName);
        const auto setProcedure =
            ProcedureDeclared(*form.Procedures, ClickDeclaration(PropSetBtnCName));
        const auto getProcedure =
            ProcedureDeclared(*form.Procedures, ClickDeclaration(PropGetBtnCName));

        for (std::int16_t i = 0; i < lstSelectedProp.ListCount(); ++i) {
            const std::string entry = lstSelectedProp.List(i);
            const clsPublicProperty& property = *colProperties[entry];
            GenerateMember({false, entry, {}}, [&] {
                TagNamed(engine, property.ControlName).TagValue = property.VariableName;
                tabStops_.Properties.push_back(InsertProperty(property, container));
            });
            const std::string& p = property.VariableName;
            const std::string member = SourceObjectName + "." + p;
            const std::string value = p + std::string(ValueSuffix);
            if (property.CanGet) {
                AppendStatement(vbrt::Required(getProcedure), value + " = " + member);
            }
            if (property.CanLet) {
                AppendStatement(vbrt::Required(setProcedure), member + " = " + value);
            } else if (property.CanSet) {
                AppendStatement(vbrt::Required(setProcedure), "Set " + member + " = " + value);
            }
        }
        container->FormatChildren(true, false, true);

        engine.InsertControl(PropVsbCName);
        PlaceScrollBar(*MoveInto(*form.Control, PropVsbCName, *container), *container);
    });
}

void frmDesigner::InsertMethod(const clsPublicMethod& method, clsControl& container) {
    clsTemplate& engine = vbrt::Required(Template);
    const clsModule& form = *engine.DestModule();
    const std::string& m = method.MethodName;
    const bool returns = !method.ReturnControlName.empty();

    TagNamed(engine, MethFrmCName).TagValue = "frm" + m;
    engine.InsertControl(MethFrmCName);
    const auto frame = MoveInto(*form.Control, "frm" + m, container);
    frame->PropertyValue("Caption", Quoted(m));

    GeneratedTabStops::Method& stops = tabStops_.Methods.emplace_back();
    stops.Frame = frame;
    std::string call;
    if (returns) {
        const clsPublicProperty result{m, method.ReturnControlName, true, true, false};
        TagNamed(engine, method.ReturnControlName).TagValue = m + "Return";
        stops.Result = InsertProperty(result, frame, false);
        call = m + "Return" + std::string(ValueSuffix) + " = ";
    }

    TagNamed(engine, MethBtnCName).TagValue = "btn" + m;
    engine.InsertControl(MethBtnCName);
    stops.Button = MoveInto(*form.Control, "btn" + m, *frame);
    stops.Button->PropertyValue("Caption", Quoted(m));
    const auto click = LastProcedureNamed(*form.Procedures, "btn" + m + "_Click");

    call += SourceObjectName + "." + m + (returns ? "(" : " ");
    const std::int32_t count = method.colArgs.Count();
    for (std::int32_t j = 1; j <= count; ++j) {
        const clsPublicProperty& argument = *method.colArgs[j];
        const std::string control = m + "Arg" + std::to_string(j);
        TagNamed(engine, argument.ControlName).TagValue = control;
        stops.Arguments.push_back(InsertProperty(argument, frame));
        call += control + std::string(ValueSuffix) + (j < count ? ", " : "");
    }
    if (returns) {
        call += ")";
    }
    AppendStatement(vbrt::Required(click), call);
    AppendStatement(vbrt::Required(click), "Exit Sub");
    frame->FormatChildren(false, true, false, FrameCaptionOffset);
}

void frmDesigner::InsertSelectedMethods() {
    vbrt::Reraise("Zelvo.frmDesigner.InsertSelectedMethods", [&] {
        clsTemplate& engine = vbrt::Required(Template);
        const clsModule& form = *engine.DestModule();
        const auto container = form.Control->Control(LastNamed(*form.Control, MethFrameName));
        for (std::int16_t i = 0; i < lstSelectedMeth.ListCount(); ++i) {
            const std::string entry = lstSelectedMeth.List(i);
            const clsPublicMethod& method = *colMethods[entry];
            GenerateMember({true, entry, {}}, [&] { InsertMethod(method, *container); });
        }
        container->FormatChildren(false, false, true);

        engine.InsertControl(MethVsbCName);
        PlaceScrollBar(*MoveInto(*form.Control, MethVsbCName, *container), *container);
    });
}

void frmDesigner::GenerateMember(MemberClash member, const std::function<void()>& generate) {
    clsTemplate& engine = vbrt::Required(Template);
    // Only recorded here: the collision goes on to the caller as it is.
    try {
        generate();
    } catch (const vbrt::Error& error) {
        if (error.Number == vbrt::err::AlreadyThere) {
            member.Name = engine.CollidingName();
            LastClash = std::move(member);
        }
        throw;
    }
    const clsModule& form = *engine.DestModule();
    member.Name = NameThatWouldNotCompile(form, *this);
    if (!member.Name.empty()) {
        LastClash = std::move(member);
        vbrt::Raise(vbrt::err::AlreadyThere, "Zelvo.frmDesigner.GenerateForm");
    }
}

void frmDesigner::GenerateForm() {
    vbrt::Reraise("Zelvo.frmDesigner.GenerateForm", [&] {
        LastClash.reset();
        tabStops_ = {};
        InitNewForm();
        InsertSelectedProperties();
        InsertSelectedMethods();
        NumberTabStops();
        const clsModule& form = *vbrt::Required(Template).DestModule();
        if (!NameThatWouldNotCompile(form, *this).empty()) {
            vbrt::Raise(vbrt::err::AlreadyThere, "Zelvo.frmDesigner.GenerateForm");
        }
    });
}

void frmDesigner::AniPushButton1_Click() {
    if (Form.Closed()) {
        return;
    }
    try {
        vbrt::ReraiseAtEdge([&] {
            const PointerScope wait(pointer::Hourglass);
            GenerateForm();
            // The user sees the new form before naming its file.
            CurrentToolkit().ShowFormPicture(vbrt::Required(vbrt::Required(Template).DestModule()));

            ComDlg.DefaultExt = ".frm";
            ComDlg.Flags = cdl::OFNOverwritePrompt;
            ComDlg.Filter = "Visual Basic Forms(*.frm)|*.frm";
            ComDlg.InitDir = vbrt::Required(SourceClass).Path();
            ComDlg.CancelError = true;
            // The dialog offers no name of its own: the user names the new form's file.
            ComDlg.FileName.clear();
            Toolkit& toolkit = CurrentToolkit();
            toolkit.ShowSave(ComDlg);
            const std::string fileName = ComDlg.FileName;
            if (fileName.empty()) {
                Form_Unload();
                return;
            }
            // Under the file's lock, as every save: a wait given up writes nothing and leaves
            // the window open for another try.
            if (GuardedSave(fileName, std::nullopt, "Zelvo:", [&] {
                    vbrt::Required(Template).DestModule()->SaveFile(fileName);
                }) != SaveOutcome::Written) {
                return;
            }

            if (toolkit.MsgBox("Would you like me to add the\rnew form to your project?", mb::YesNo,
                               "Zelvo:") == mb::Yes) {
                const auto ide = vbrt::Required(VBInterface).VBIDE();
                const auto project = vbrt::Required(ide).ActiveProject();
                vbrt::Required(project).AddFile(fileName);
            }
            Form_Unload();
        });
    } catch (const vbrt::Error& error) {
        // A cancelled Save dialog is the user's answer, not a failure: the window just closes.
        if (error.Number == vbrt::err::DialogCancelled || ReportFailure(error)) {
            Form_Unload();
        } else if (LastClash) {
            SelectClashingMember();
        }
    }
}

} // namespace zelvo

namespace zelvo {

void frmDesigner::SelectClashingMember() {
    ListBox& list = LastClash->IsMethod ? lstSelectedMeth : lstSelectedProp;
    for (std::int16_t i = 0; i < list.ListCount(); ++i) {
        list.Selected(i, list.List(i) == LastClash->Member);
    }
}

} // namespace zelvo

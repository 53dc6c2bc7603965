#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formgen/clsPublicMethod.h"
#include "formgen/clsPublicProperty.h"
#include "model/Names.h"
#include "platform/CommonDialog.h"
#include "platform/Environment.h"
#include "vbrt/Collection.h"
#include "windows/CommandButton.h"
#include "windows/Frame.h"
#include "windows/Label.h"
#include "windows/ListBox.h"
#include "windows/Placement.h"
#include "windows/Shape.h"
#include "windows/Window.h"
#include "windows/WindowPresenter.h"

namespace zelvo {

class clsControl;
class clsModule;
class clsTemplate;

// What the form generator asks of the adapter that opened it: the environment, whose active
// project receives the generated form.
class DesignerAdapter {
public:
    virtual ~DesignerAdapter() = default;
    virtual std::shared_ptr<Application> VBIDE() const = 0;

protected:
    DesignerAdapter() = default;
    DesignerAdapter(const DesignerAdapter&) = default;
    DesignerAdapter& operator=(const DesignerAdapter&) = default;
};

// The form generator's window: the class's public properties and methods that it can show, in
// two pairs of lists (available and selected), and "Generate Form", which builds a new form
// module from the template form for the selected members. It shows nothing itself: each event is
// a public handler that a view (or a test, or the generate command) calls, and every control is a
// model that the view mirrors.
class frmDesigner {
public:
    // Creates and loads the window.
    frmDesigner();
    frmDesigner(const frmDesigner&) = delete;
    frmDesigner& operator=(const frmDesigner&) = delete;
    ~frmDesigner();

    // The class module being listed.
    std::shared_ptr<clsModule> SourceClass;
    // The merge engine: its source module is the template form, its destination the new form.
    std::shared_ptr<clsTemplate> Template;
    // The class's VB_Name without its double quotes; empty until a class is opened.
    std::string SourceClassName;
    std::shared_ptr<DesignerAdapter> VBInterface;
    // Names of the template form's controls, set by the adapter before anything else.
    std::string MethFrmCName, MethBtnCName, MethVsbCName, PropSetBtnCName, PropGetBtnCName,
        PropVsbCName, PropFrameName, MethFrameName, IntCName, LongCName, SglCName, DblCName,
        CurrCName, StrCName, DtCName, BoolCName, ByteCName;
    // The name of the generated code's object variable ("gBase").
    std::string SourceObjectName;
    // The template tag that receives the class name ("clsName").
    std::string ClassNameTag;

    // Opens the template form and checks that it holds what generation needs (1006 when not).
    void OpenSourceTemplate(const std::string& szFileName);
    // Rebuild the listed methods and properties from SourceClass and fill the available lists.
    void Pop_lstSourceMeth();
    void Pop_lstSourceProp();
    // Reads the class module (1005 when it is none) and fills the two available lists.
    void OpenSourceClass(const std::string& szFileName);
    // The new form's name is this prefix and the class's name.
    static constexpr std::string_view FormNamePrefix = "frm";
    static constexpr std::size_t MaxClassNameLength = names::MaxLength - FormNamePrefix.size();
    // Raises 1005 when the opened class has a VB_Name whose name is no valid name of at most
    // MaxClassNameLength characters: the new form's name and its file's are made of it. A class
    // without VB_Name passes: generation fails on its empty name.
    void CheckSourceClassName() const;

    // Builds the new form in Template's destination module for the selected members, in memory:
    // what "Generate Form" does before it asks for a file. A result that would not compile (a
    // declaration or procedure copied twice, code naming a sample the form does not hold) raises
    // 1001; a control name that is no name, 1007.
    void GenerateForm();
    // The member a generation refused with 1001 was generating, as its selected list names it,
    // and the name the form has already or would name without holding it.
    struct MemberClash {
        bool IsMethod = false;
        std::string Member;
        std::string Name;
    };
    // Set by the last GenerateForm that a member's collision stopped; empty otherwise.
    std::optional<MemberClash> LastClash;
    // The listed members by their list entries (which are their keys); nothing when none is.
    std::shared_ptr<clsPublicProperty> ListedProperty(std::string_view name) const;
    std::shared_ptr<clsPublicMethod> ListedMethod(std::string_view name) const;

    // The controls, named as the window's layout names them.
    Window Form{"Plinth Form Designer"};
    Frame Frame1{"Available Properties"};
    ListBox lstSourceProp{true, MultiSelectMode::Extended};
    Frame Frame2{"Selected Properties"};
    ListBox lstSelectedProp{true, MultiSelectMode::Extended};
    CommandButton btnAddOne{">"}, btnAddAll{">>"}, btnRemOne{"<"}, btnRemAll{"<<"};
    Frame Frame3{"Available Methods"};
    ListBox lstSourceMeth{true, MultiSelectMode::Extended};
    Frame Frame4{"Selected Methods"};
    ListBox lstSelectedMeth{true, MultiSelectMode::Extended};
    CommandButton btnAddOneMeth{">"}, btnAddAllMeth{">>"}, btnRemOneMeth{"<"}, btnRemAllMeth{"<<"};
    CommandButton AniPushButton1{"Generate Form"};
    Line Line1, Line2, Line3, Line4, Line5, Line6;
    Shape Shape2;
    CommandButton Command1{"Cancel"};
    CommonDialog ComDlg;
    Label Label1{"Press F1 for Help"};

    // Events. Each catches every error and hands it to the error reporter; the window closes
    // when the reporter says so.
    void btnAddOne_Click();
    void btnAddAll_Click();
    void btnRemOne_Click();
    void btnRemAll_Click();
    void btnAddOneMeth_Click();
    void btnAddAllMeth_Click();
    void btnRemOneMeth_Click();
    void btnRemAllMeth_Click();
    // Generates the form, asks where to save it and whether to add it to the project.
    void AniPushButton1_Click();
    void AniPushButton1_GotFocus();
    void AniPushButton1_LostFocus();
    void AniPushButton1_MouseDown();
    void AniPushButton1_MouseUp();
    void Command1_Click();
    // Enter in the window presses its default button, Cancel; Escape its cancel button, the
    // same.
    void Form_EnterPressed();
    void Form_EscapePressed();
    // F1 anywhere in the window opens the help file.
    void Form_HelpPressed();
    // Closes the window and releases the engine, the modules and the adapter.
    void Form_Unload();

    using Placement = zelvo::Placement;
    static std::span<const Placement> Layout();
    static const Placement& PlacementOf(std::string_view name);
    // The window's own place on the screen and size, in twips.
    static constexpr ScreenPosition FormPosition{636, 1392};
    static constexpr std::int32_t FormWidth = 6336;
    static constexpr std::int32_t FormHeight = 4812;

private:
    std::string ValidParmType(std::int16_t nVarType) const;
    bool VerifyControl(const std::string& szControlName, bool bNeedClick, bool bNeedValue);
    bool VerifyProcedure(const std::string& szDeclText);
    void InitNewForm();
    void InsertSelectedProperties();
    void InsertSelectedMethods();
    void InsertMethod(const clsPublicMethod& method, clsControl& container);
    // After a refusal the window keeps open, the member that caused it is the one selected.
    void SelectClashingMember();
    // Generates one selected member and refuses, naming it, a form that would not compile.
    void GenerateMember(MemberClash member, const std::function<void()>& generate);
    // Answers the value control, as it stands in gParent.
    std::shared_ptr<clsControl> InsertProperty(const clsPublicProperty& gProperty,
                                               const std::shared_ptr<clsControl>& gParent,
                                               std::optional<bool> vLabel = std::nullopt);
    // Gives the generated form's controls their TabIndex in the order they read.
    void NumberTabStops();
    // ">" and "<": the selected entries of `from` (named fromName, which gets the focus) to
    // `to`; ">>" and "<<": all of them.
    void MoveSelected(ListBox& from, std::string_view fromName, ListBox& to);
    static void MoveAll(ListBox& from, ListBox& to);

    // The controls made for the selected members, as they were made.
    struct GeneratedTabStops {
        struct Method {
            std::shared_ptr<clsControl> Frame;
            std::vector<std::shared_ptr<clsControl>> Arguments;
            std::shared_ptr<clsControl> Result;
            std::shared_ptr<clsControl> Button;
        };
        std::shared_ptr<clsControl> PropertyContainer;
        std::vector<std::shared_ptr<clsControl>> Properties;
        std::vector<Method> Methods;
    };
    GeneratedTabStops tabStops_;

    vbrt::Collection<clsPublicProperty> colProperties;
    vbrt::Collection<clsPublicMethod> colMethods;
    std::string NewFormName;
};

} // namespace zelvo

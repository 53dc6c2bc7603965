// The new form that "Generate Form" builds in memory for the selected members: its controls, its
// code, and the results the environment would not compile, which are refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "GenerateFixture.h"
#include "model/clsControl.h"
#include "model/clsModule.h"
#include "vbrt/Error.h"

namespace formgen_test {
namespace {

using Strings = std::vector<std::string>;
namespace err = zelvo::vbrt::err;

constexpr const char* GetClick = "Private Sub btnGetProp_Click()";
constexpr const char* SetClick = "Private Sub btnSetProp_Click()";

bool Has(const Strings& items, const std::string& item) {
    return std::find(items.begin(), items.end(), item) != items.end();
}

// The statements appended to a property button's click procedure, after the template's own two.
Strings Appended(const zelvo::clsModule& form, const std::string& declaration) {
    const Strings body = Body(form, declaration);
    if (body.size() < 2) {
        ADD_FAILURE() << declaration << " lost the template's statements";
        return body;
    }
    return Strings(body.begin() + 2, body.end());
}

TEST_F(GenerateTest, NothingSelectedGivesTheTemplatesFrame) {
    Open("genAccount.cls");
    window->GenerateForm();

    zelvo::clsModule& form = NewForm();
    EXPECT_FALSE(form.IsClassModule);
    EXPECT_EQ(form.Control->FileText(), "Begin VB.Form frmAccount");
    EXPECT_EQ(form.Control->PropertyValue("Caption"), "\"frmAccount\"");
    EXPECT_EQ(Texts(*form.Declarations), (Strings{"Option Explicit", "Private gBase As Account"}));
    EXPECT_EQ(Declarations(*form.Procedures),
              (Strings{"Private Sub Form_Load()", SetClick, GetClick}));
    EXPECT_EQ(Body(form, "Private Sub Form_Load()"), (Strings{"    Set gBase = New Account", ""}));
    // The click procedures as the template has them: nothing appended.
    EXPECT_EQ(Body(form, GetClick), (Strings{"    ' Shows what the object holds.", ""}));
    EXPECT_EQ(Body(form, SetClick), (Strings{"    ' Hands the values shown to the object.", ""}));

    EXPECT_EQ(ChildNames(*form.Control),
              (Strings{"pctProperty", "pctMethods", "btnSetProp", "btnGetProp"}));
    // Each scroll bar stands at the top of its container, 48 twips in from its right edge.
    struct Container {
        const char* name;
        const char* scrollBar;
        const char* left;
    };
    for (const Container& c : {Container{"pctProperty", "vsbProperty", "3897"},
                               Container{"pctMethods", "vsbMethod", "3997"}}) {
        SCOPED_TRACE(c.name);
        const auto container = Child(*form.Control, c.name);
        ASSERT_EQ(ChildNames(*container), (Strings{c.scrollBar}));
        EXPECT_EQ(container->Control(1)->PropertyValue("Top"), "0");
        EXPECT_EQ(container->Control(1)->PropertyValue("Left"), c.left);
    }
}

TEST_F(GenerateTest, EachPropertyGetsTheLinesAndValueProceduresItsAccessNeeds) {
    struct Case {
        const char* property;
        Strings getLines;
        Strings setLines;
        bool keepsGet;
        bool keepsLet;
    };
    const Case cases[] = {
        {"Balance",
         {"     BalanceVal = gBase.Balance"},
         {"     gBase.Balance = BalanceVal"},
         true,
         true},
        // A public variable is read and assigned alike.
        {"Owner", {"     OwnerVal = gBase.Owner"}, {"     gBase.Owner = OwnerVal"}, true, true},
        // Read-only: the get button writes the value through the Let; nothing reads the Get.
        {"Number", {"     NumberVal = gBase.Number"}, {}, false, true},
        // Write-only: the set button reads the value through the Get.
        {"Pin", {}, {"     gBase.Pin = PinVal"}, true, false},
        // Assigned only by object assignment.
        {"Opened", {}, {"     Set gBase.Opened = OpenedVal"}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property);
        window = std::make_shared<zelvo::frmDesigner>();
        Open("genAccount.cls");
        PickProperties({c.property});
        window->GenerateForm();

        const zelvo::clsModule& form = NewForm();
        EXPECT_EQ(Appended(form, GetClick), c.getLines);
        EXPECT_EQ(Appended(form, SetClick), c.setLines);

        const std::string p = c.property;
        const Strings declarations = Declarations(*form.Procedures);
        const bool keepsGet = std::any_of(declarations.begin(), declarations.end(), [&](auto& d) {
            return d.starts_with("Public Property Get " + p + "Val()");
        });
        const bool keepsLet = std::any_of(declarations.begin(), declarations.end(), [&](auto& d) {
            return d.starts_with("Public Property Let " + p + "Val(");
        });
        EXPECT_EQ(keepsGet, c.keepsGet);
        EXPECT_EQ(keepsLet, c.keepsLet);

        // The value control stands in the property container, labelled with the name.
        const auto container = Child(*form.Control, "pctProperty");
        const auto control = Child(*container, p);
        EXPECT_EQ(Child(*container, "lbl" + p)->PropertyValue("Caption"), "\"" + p + "\"");
        EXPECT_EQ(control->PropertyValue("Top"),
                  Child(*container, "lbl" + p)->PropertyValue("Top"));
    }
}

TEST_F(GenerateTest, ArgumentControlsAreLabelledAndTheResultControlIsNot) {
    Open("genAccount.cls");
    PickMethods({"Find"});
    window->GenerateForm();

    const zelvo::clsModule& form = NewForm();
    const auto frame = Child(*Child(*form.Control, "pctMethods"), "frmFind");
    EXPECT_EQ(frame->PropertyValue("Caption"), "\"Find\"");
    EXPECT_EQ(ChildNames(*frame), (Strings{"FindReturn", "btnFind", "FindArg1", "lblFindArg1"}));
    EXPECT_EQ(Child(*frame, "btnFind")->PropertyValue("Caption"), "\"Find\"");
    // The label is measured in the window's font: "szName" in the 13-pixel strike of MS Sans
    // Serif, 38 pixels wide and 13 high.
    const auto label = Child(*frame, "lblFindArg1");
    EXPECT_EQ(label->ControlType, "VB.Label");
    EXPECT_EQ(label->PropertyValue("Caption"), "\"szName\"");
    EXPECT_EQ(label->PropertyValue("Width"), "570");
    EXPECT_EQ(label->PropertyValue("Height"), "195");
    EXPECT_EQ(label->PropertyValue("Top"), Child(*frame, "FindArg1")->PropertyValue("Top"));
    // The result's value procedures both stay: the click writes the result through the Let.
    EXPECT_TRUE(
        Has(Declarations(*form.Procedures), "Public Property Get FindReturnVal() As Variant"));
    EXPECT_TRUE(Has(Declarations(*form.Procedures),
                    "Public Property Let FindReturnVal(ByVal vNew As Variant)"));
}

TEST_F(GenerateTest, EachMethodsButtonCallsItWithItsArgumentControls) {
    struct Case {
        const char* method;
        const char* call;
    };
    const Case cases[] = {
        {"Total", "     TotalReturnVal = gBase.Total()"},
        {"Find", "     FindReturnVal = gBase.Find(FindArg1Val)"},
        {"Move", "     gBase.Move MoveArg1Val, MoveArg2Val"},
        {"Clear", "     gBase.Clear "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        window = std::make_shared<zelvo::frmDesigner>();
        Open("genAccount.cls");
        PickMethods({c.method});
        window->GenerateForm();
        const std::string m = c.method;
        EXPECT_EQ(Body(NewForm(), "Private Sub btn" + m + "_Click()"),
                  (Strings{"    ' Calls the method with the values shown.", "", c.call,
                           "     Exit Sub"}));
    }
}

TEST_F(GenerateTest, MethodsWithArgumentsOfOneKindGetControlsOfTheirOwn) {
    Open("genAccount.cls");
    PickMethods({"Deposit", "Withdraw"});
    window->GenerateForm();

    const zelvo::clsModule& form = NewForm();
    const auto methods = Child(*form.Control, "pctMethods");
    for (const std::string m : {"Deposit", "Withdraw"}) {
        SCOPED_TRACE(m);
        const auto argument = Child(*Child(*methods, "frm" + m), m + "Arg1");
        EXPECT_EQ(argument->ControlType, "VB.TextBox");
        EXPECT_EQ(argument->PropertyValue("Text"), "\"0\"");
        const Strings declarations = Declarations(*form.Procedures);
        EXPECT_TRUE(Has(declarations, "Public Property Get " + m + "Arg1Val() As Variant"));
        EXPECT_TRUE(
            Has(declarations, "Public Property Let " + m + "Arg1Val(ByVal vNew As Variant)"));
        EXPECT_EQ(Body(form, "Public Property Get " + m + "Arg1Val() As Variant")[0],
                  "    " + m + "Arg1Val = Val(" + m + "Arg1.Text)");
    }
}

TEST_F(GenerateTest, TheFormReadsBackUnchangedAndASecondGenerationGivesTheSameBytes) {
    Open("genAccount.cls");
    window->btnAddAll_Click();
    window->btnAddAllMeth_Click();
    window->GenerateForm();
    const std::string first = NewForm().SaveText();

    const std::string path = dir.File("frmAccount.frm");
    testing_support::WriteBytes(path, first);
    zelvo::clsModule reread;
    reread.OpenFile(path);
    EXPECT_EQ(reread.SaveText(), first);

    window->GenerateForm();
    EXPECT_EQ(NewForm().SaveText(), first);
}

// The controls of the tree that have a TabIndex, by its value; fails the test when a value is
// there twice.
std::map<int, std::string> TabOrder(const zelvo::clsControl& control,
                                    std::map<int, std::string> order = {}) {
    if (const std::string index = control.PropertyValue("TabIndex"); !index.empty()) {
        EXPECT_TRUE(order.emplace(std::stoi(index), control.ControlName).second)
            << "TabIndex " << index << " twice";
    }
    for (std::int16_t i = 1; i <= control.ControlCount(); ++i) {
        order = TabOrder(*control.Control(i), std::move(order));
    }
    return order;
}

TEST_F(GenerateTest, TabMovesThroughTheFormAsItReads) {
    Open("genAccount.cls", testing_support::DataPath("../../share/zelvo/pfzsrc.frm"));
    window->btnAddAll_Click();
    window->btnAddAllMeth_Click();
    window->GenerateForm();
    const auto order = TabOrder(*NewForm().Control);
    Strings names;
    for (const auto& [index, name] : order) {
        EXPECT_EQ(index, static_cast<int>(names.size())) << "from 0, none left out";
        names.push_back(name);
    }
    EXPECT_EQ(names,
              (Strings{// The property values, the first column top to bottom, then the second.
                       "Number", "Opened", "Pin", "Owner", "Balance",
                       // Each method's frame, as the frames stand from the top: its arguments,
                       // its result, its button.
                       "frmClear", "btnClear", "frmTotal", "TotalReturn", "btnTotal", "frmFind",
                       "FindArg1", "FindReturn", "btnFind", "frmMove", "MoveArg1", "MoveArg2",
                       "btnMove", "frmWithdraw", "WithdrawArg1", "btnWithdraw", "frmDeposit",
                       "DepositArg1", "btnDeposit",
                       // The property buttons, then the containers and their scroll bars.
                       "btnGetProp", "btnSetProp", "pctProperty", "vsbProperty", "pctMethods",
                       "vsbMethod"}));
    // The labels, made without a TabIndex, stay without.
    EXPECT_EQ(
        Child(*Child(*NewForm().Control, "pctProperty"), "lblNumber")->PropertyValue("TabIndex"),
        "");
}

TEST_F(GenerateTest, AFormThatWouldNotCompileIsRefusedNamingTheMember) {
    struct Case {
        const char* name;
        Strings properties;
        Strings methods;
        const char* source;
        bool isMethod;
        const char* member;
        const char* clashesWith;
    };
    constexpr const char* Generate = "Zelvo.frmDesigner.GenerateForm";
    constexpr const char* Insert = "Zelvo.clsTemplate.InsertControl";
    const Case cases[] = {
        // Its control would be named like the template's object variable.
        {"variable and control of one name", {"gBase"}, {}, Generate, false, "gBase", "gBase"},
        // depositArg1Val and DepositArg1Val: one name to the environment.
        {"procedures of one name",
         {"depositArg1"},
         {"Deposit"},
         Generate,
         true,
         "Deposit",
         "DepositArg1Val"},
        // A control of the same name is there already: the engine refuses the copy itself.
        {"control of a template's name",
         {"pctMethods"},
         {},
         Insert,
         false,
         "pctMethods",
         "pctMethods"},
        {"result control named like a property's",
         {"TotalReturn"},
         {"Total"},
         Insert,
         true,
         "Total",
         "TotalReturn"},
        // PFBoolVal's value procedures are brought along, and their code reads the sample PFBool,
        // which the form does not hold.
        {"code naming a sample", {"PFBoolVal"}, {}, Generate, false, "PFBoolVal", "PFBool"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window = std::make_shared<zelvo::frmDesigner>();
        Open("genCollide.cls");
        for (const std::string& property : c.properties) {
            PickProperties({property});
        }
        for (const std::string& method : c.methods) {
            PickMethods({method});
        }
        EXPECT_ZELVO_ERROR(window->GenerateForm(), err::AlreadyThere, c.source);
        ASSERT_TRUE(window->LastClash.has_value());
        EXPECT_EQ(window->LastClash->IsMethod, c.isMethod);
        EXPECT_EQ(window->LastClash->Member, c.member);
        EXPECT_EQ(window->LastClash->Name, c.clashesWith);
    }
}

TEST_F(GenerateTest, AnEventProcedureOfASampleTheFormLacksIsRefused) {
    // A template whose date sample has an event procedure, which PFDt_G's name starts.
    const std::string templatePath = dir.File("genEvents.frm");
    testing_support::WriteBytes(
        templatePath,
        testing_support::ReadBytes(testing_support::DataPath("formgen/genTemplate.frm")) +
            "\r\nPrivate Sub PFDt_GotFocus()\r\n    ' Selects the date.\r\nEnd Sub\r\n");
    Open("genCollide.cls", templatePath);
    PickProperties({"PFDt_G"});
    EXPECT_ZELVO_ERROR(window->GenerateForm(), err::AlreadyThere, "Zelvo.frmDesigner.GenerateForm");
    ASSERT_TRUE(window->LastClash.has_value());
    EXPECT_EQ(window->LastClash->Name, "PFDt_GotFocus");
}

// The names of the form's procedures, sorted.
Strings ProcedureNames(const zelvo::clsModule& form) {
    Strings names;
    for (const auto& procedure : *form.Procedures) {
        procedure->Parse();
        names.push_back(procedure->ProcedureName);
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(GenerateTest, ANameInsideAnotherNameBringsNoCodeAgain) {
    const std::string shipped = testing_support::DataPath("../../share/zelvo/pfzsrc.frm");
    const std::string samples = testing_support::DataPath("formgen/genTemplate.frm");
    const struct {
        const char* where;
        Strings properties;
        const std::string& formTemplate;
    } cases[] = {
        {"inside the class's name in a declaration", {"Text"}, samples},
        {"inside a sample's name (vsbMethod_Change)", {"bm"}, shipped},
        {"inside the form's procedure Form_Load", {"m"}, samples},
        {"inside a type name in a sample's code", {"ean"}, samples},
        {"inside another member's name", {"IsManager", "Manager"}, samples},
        {"at the start of the form's own procedure", {"Form"}, samples},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        window = std::make_shared<zelvo::frmDesigner>();
        Open("genNamesInside.cls", c.formTemplate);
        window->GenerateForm();
        // The procedures of a form without members, and the Get and Let of each member's value.
        Strings expected = ProcedureNames(NewForm());
        for (const std::string& property : c.properties) {
            ASSERT_NO_FATAL_FAILURE(Pick(window->lstSourceProp, {property}));
            expected.insert(expected.end(), 2, property + "Val");
        }
        std::sort(expected.begin(), expected.end());
        window->btnAddOne_Click();
        EXPECT_NO_THROW(window->GenerateForm());
        EXPECT_EQ(ProcedureNames(NewForm()), expected);
        EXPECT_EQ(Texts(*NewForm().Declarations).back(), "Private gBase As clsMailText");
    }
}

TEST_F(GenerateTest, AControlNameLongerThanTheEnvironmentTakesIsRefused) {
    const std::string label(32, 'L');
    const struct {
        std::string property;
        std::string method;
        const char* source; // none: generated
    } cases[] = {
        {"Label" + label, "", nullptr},
        {"Label" + label + "L", "", "Zelvo.frmDesigner.InsertProperty"},
        {"Control" + std::string(34, 'C'), "", "Zelvo.clsTemplate.InsertControl"},
        {"", "Method" + std::string(29, 'M'), "Zelvo.frmDesigner.InsertProperty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.property + c.method);
        window = std::make_shared<zelvo::frmDesigner>();
        Open("genLongNames.cls");
        if (!c.property.empty()) {
            PickProperties({c.property});
        } else {
            PickMethods({c.method});
        }
        if (c.source == nullptr) {
            EXPECT_NO_THROW(window->GenerateForm());
        } else {
            EXPECT_ZELVO_ERROR(window->GenerateForm(), err::NoControlName, c.source);
        }
    }
}

TEST_F(GenerateTest, AMethodWithoutItsNamesakePropertyIsNotRefused) {
    Open("genCollide.cls");
    PickMethods({"Deposit"});
    window->GenerateForm();
    EXPECT_TRUE(Has(Declarations(*NewForm().Procedures), "Private Sub btnDeposit_Click()"));
}

} // namespace
} // namespace formgen_test

// The generator's template form as it ships: a form module that reads and writes back unchanged,
// whose tags are the ones the generator sets, which passes the generator's checks, and whose own
// code stays out of the way of the names that classes give their members.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "GenerateFixture.h"
#include "TestSupport.h"
#include "model/ProcedureKinds.h"
#include "model/clsControl.h"
#include "model/clsModule.h"
#include "model/clsProcedure.h"
#include "model/clsProcedures.h"
#include "model/clsStatement.h"
#include "model/clsStatements.h"
#include "template/clsTemplate.h"
#include "template/clsTemplateTag.h"
#include "template/clsTemplateTags.h"
#include "vbrt/Numbers.h"
#include "vbrt/Text.h"

namespace formgen_test {
namespace {

using Strings = std::vector<std::string>;
using testing::IsEmpty;

const std::string TemplateForm = testing_support::DataPath("../../share/zelvo/pfzsrc.frm");

// The template's controls that the generator copies, as the adapter names them to the window.
const Strings CopiedControls = {"pctProperty", "pctMethods",  "frmMethod",  "btnMethod",
                                "vsbMethod",   "btnSetProp",  "btnGetProp", "vsbProperty",
                                "PFGenNum",    "PFGenString", "PFDt",       "PFBool"};
// The samples that the generator renames, by their tags, after the member each copy shows.
const Strings RenamedSamples = {"frmMethod",   "btnMethod", "PFGenNum",
                                "PFGenString", "PFDt",      "PFBool"};

// The copied controls whose names the text holds, found as the engine finds them: in any case,
// also inside longer words.
Strings ControlsNamedIn(std::string_view text, const Strings& controls) {
    Strings named;
    for (const std::string& control : controls) {
        if (zelvo::vbrt::FindAnyCase(text, control) != zelvo::vbrt::npos) {
            named.push_back(control);
        }
    }
    return named;
}

void CollectNames(const zelvo::clsControl& control, Strings& names) {
    names.push_back(zelvo::vbrt::FoldCase(control.ControlName));
    for (std::int16_t i = 1; i <= control.ControlCount(); ++i) {
        CollectNames(*control.Control(i), names);
    }
}

// The procedures of a generated form that belong to no control of it: copies of another
// sample's code that a name inside a longer word brought along, which nothing calls.
Strings StrayProcedures(const zelvo::clsModule& form) {
    Strings names;
    CollectNames(*form.Control, names);
    const auto isControl = [&](std::string_view name) {
        return std::ranges::find(names, zelvo::vbrt::FoldCase(name)) != names.end();
    };
    Strings strays;
    for (const auto& procedure : *form.Procedures) {
        procedure->Parse();
        const std::string& name = procedure->ProcedureName;
        // A value control's property pair is named after it with "Val", an event procedure
        // with "_" and the event.
        const bool isEvent = procedure->ProcedureType == zelvo::procedurekind::Sub;
        const std::string owner = isEvent ? name.substr(0, name.rfind('_'))
                                          : name.substr(0, name.size() - std::string("Val").size());
        if (name != "Form_Load" && !isControl(owner)) {
            strays.push_back(procedure->DeclarationText);
        }
    }
    return strays;
}

double Number(const zelvo::clsControl& control, const std::string& property) {
    return zelvo::vbrt::Val(control.PropertyValue(property));
}

TEST(TemplateFormFile, IsAFormModuleThatWritesBackUnchanged) {
    const std::string bytes = testing_support::ReadBytes(TemplateForm);
    ASSERT_TRUE(bytes.starts_with("VERSION 4.00\r\n"));
    // Windows-1252 leaves only these bytes undefined.
    EXPECT_EQ(bytes.find_first_of("\x81\x8D\x8F\x90\x9D"), std::string::npos);

    zelvo::clsModule form;
    form.OpenFile(TemplateForm);
    ASSERT_TRUE(form.Initialized());
    EXPECT_FALSE(form.IsClassModule);
    EXPECT_EQ(form.SaveText(), bytes);
}

TEST(TemplateFormFile, TagsAreTheBuiltInsTheControlsAndTheClassName) {
    zelvo::clsTemplate engine;
    engine.OpenFile(TemplateForm);
    std::vector<std::pair<std::string, bool>> tags;
    for (const auto& tag : *engine.Tags()) {
        tags.emplace_back(tag->TagName, tag->IsControlTag);
    }

    std::vector<std::pair<std::string, bool>> expected;
    for (const std::string_view name : zelvo::BuiltInTagNames) {
        expected.emplace_back(name, false);
    }
    // The form's own name is a tag too; the generator never sets it.
    expected.emplace_back("frmPfzSource", true);
    for (const std::string& control : CopiedControls) {
        expected.emplace_back(control, true);
    }
    expected.emplace_back("clsName", false);
    EXPECT_THAT(tags, testing::UnorderedElementsAreArray(expected));
}

TEST(TemplateFormFile, EachPieceOfCodeBelongsToOneControl) {
    // The engine copies a declaration or a procedure along with every control whose name its
    // text holds, and renames in the copied text every sample that it names.
    zelvo::clsModule form;
    form.OpenFile(TemplateForm);
    for (const auto& statement : *form.Declarations) {
        // Copied already with the declarations: a copy of a control would repeat it.
        EXPECT_THAT(ControlsNamedIn(statement->StatementText, CopiedControls), IsEmpty())
            << statement->StatementText;
    }
    for (const auto& procedure : *form.Procedures) {
        SCOPED_TRACE(procedure->DeclarationText);
        const Strings owners = ControlsNamedIn(procedure->DeclarationText, CopiedControls);
        if (procedure->DeclarationText == "Private Sub Form_Load()") {
            EXPECT_THAT(owners, IsEmpty());
        } else {
            ASSERT_EQ(owners.size(), 1u);
        }
        // Another sample named in the body would take the name of that sample's latest copy.
        for (const auto& statement : *procedure->Statements) {
            for (const std::string& sample :
                 ControlsNamedIn(statement->StatementText, RenamedSamples)) {
                EXPECT_THAT(owners, testing::ElementsAre(sample)) << statement->StatementText;
            }
        }
    }
}

class TemplateOpenTest : public GenerateTest {};

TEST_F(TemplateOpenTest, TheTemplatePassesTheGeneratorsChecks) {
    NameTemplateControls(*window);
    EXPECT_NO_THROW(window->OpenSourceTemplate(TemplateForm));
    // Found by exact comparison while a form is generated.
    EXPECT_THAT(Declarations(*window->Template->SourceModule()->Procedures),
                testing::IsSupersetOf({"Private Sub Form_Load()", "Private Sub btnGetProp_Click()",
                                       "Private Sub btnSetProp_Click()"}));
}

// A form generated from the template for every member of a class with a value of each kind, a
// method with arguments, a function and a method without arguments. The class's name, the
// property Subject and the method Unsubscribe hold "Sub", the engine's built-in tag.
class TemplateGenerateTest : public GenerateTest {
protected:
    void SetUp() override {
        Open("tmplSubscriber.cls", TemplateForm);
        window->btnAddAll_Click();
        window->btnAddAllMeth_Click();
        window->GenerateForm();
    }
};

TEST_F(TemplateGenerateTest, TheClassNameArrivesWhole) {
    EXPECT_EQ(Texts(*NewForm().Declarations), (Strings{"Private gBase As clsSubscriber"}));
    EXPECT_THAT(Body(NewForm(), "Private Sub Form_Load()"),
                testing::Contains("    Set gBase = New clsSubscriber"));
}

TEST_F(TemplateGenerateTest, EveryProcedureBelongsToAControlOfTheForm) {
    EXPECT_THAT(StrayProcedures(NewForm()), IsEmpty());
    EXPECT_THAT(Declarations(*NewForm().Procedures),
                testing::IsSupersetOf({"Public Property Get SubjectVal() As String",
                                       "Private Sub btnUnsubscribe_Click()",
                                       "Public Property Let UnsubscribeReturnVal(ByVal bGiven As "
                                       "Boolean)"}));
}

TEST_F(TemplateGenerateTest, NothingLiesUnderAContainersScrollBar) {
    for (const auto& [containerName, scrollBarName] :
         {std::pair{"pctProperty", "vsbProperty"}, std::pair{"pctMethods", "vsbMethod"}}) {
        SCOPED_TRACE(containerName);
        const auto container = Child(*NewForm().Control, containerName);
        const auto scrollBar = Child(*container, scrollBarName);
        // The bar spans the container's inside from its top.
        EXPECT_EQ(Number(*scrollBar, "Top"), 0);
        EXPECT_EQ(Number(*scrollBar, "Height"), Number(*container, "ScaleHeight"));
        ASSERT_GT(container->ControlCount(), 1);
        for (std::int16_t i = 1; i <= container->ControlCount(); ++i) {
            const auto& control = *container->Control(i);
            if (control.ControlName == scrollBarName) {
                continue;
            }
            SCOPED_TRACE(control.ControlName);
            EXPECT_GE(Number(control, "Left"), 0);
            EXPECT_GE(Number(control, "Top"), 0);
            EXPECT_LE(Number(control, "Left") + Number(control, "Width"),
                      Number(*scrollBar, "Left"));
        }
    }
}

TEST_F(TemplateGenerateTest, TheFormReadsAndWritesBackUnchanged) {
    const std::string path = dir.File("frmclsSubscriber.frm");
    ASSERT_TRUE(NewForm().SaveFile(path));
    zelvo::clsModule reread;
    reread.OpenFile(path);
    EXPECT_EQ(reread.SaveText(), testing_support::ReadBytes(path));
}

// One property of a name that classes commonly give their members, of each kind of value: the
// template's own code holds none of these names, so the form is generated in full.
class CommonNameTest : public GenerateTest,
                       public testing::WithParamInterface<std::tuple<const char*, const char*>> {};

TEST_P(CommonNameTest, IsGenerated) {
    const auto& [name, type] = GetParam();
    const std::string path = dir.File("Thing.cls");
    testing_support::WriteBytes(path, std::string("VERSION 1.0 CLASS\r\n"
                                                  "BEGIN\r\n"
                                                  "  MultiUse = -1  'True\r\n"
                                                  "END\r\n"
                                                  "Attribute VB_Name = \"clsThing\"\r\n"
                                                  "Public ") +
                                          name + " As " + type + "\r\n");
    NameTemplateControls(*window);
    window->OpenSourceTemplate(TemplateForm);
    window->OpenSourceClass(path);
    window->btnAddAll_Click();
    ASSERT_EQ(window->lstSelectedProp.ListCount(), 1);

    ASSERT_NO_THROW(window->GenerateForm());
    EXPECT_THAT(StrayProcedures(NewForm()), IsEmpty());
    EXPECT_THAT(ChildNames(*Child(*NewForm().Control, "pctProperty")), testing::Contains(name));
}

INSTANTIATE_TEST_SUITE_P(
    TemplateForm, CommonNameTest,
    testing::Combine(testing::Values(
                         // Letters that no declaration of the template holds.
                         "X", "Z", "W", "Q", "J",
                         // Common names, none of them inside a name of the template's own code.
                         "Id", "Name", "Value", "Count", "Text", "Caption", "Top", "Left", "Width",
                         "Height", "Key", "Tag", "Index", "Data", "Number", "Total", "Size", "Time",
                         "Color", "Title", "Status", "Show", "Scroll", "Roll"),
                     testing::Values("Long", "String", "Date", "Boolean")),
    [](const auto& caseInfo) {
        return std::string(std::get<0>(caseInfo.param)) + "_" + std::get<1>(caseInfo.param);
    });

} // namespace
} // namespace formgen_test

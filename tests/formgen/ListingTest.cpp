// The class's public interface as the generator lists it: which properties and methods of a class
// module it offers, with the template controls that show their values, and the window's caption.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "formgen/frmDesigner.h"
#include "model/clsModule.h"
#include "platform/MousePointers.h"
#include "vbrt/Error.h"

namespace formgen_test {
namespace {

using testing_support::DataPath;
using zelvo::frmDesigner;

// The template form's value controls, named as the adapter names them before a class is opened.
void NameValueControls(frmDesigner& window) {
    window.IntCName = window.LongCName = window.SglCName = window.DblCName = window.CurrCName =
        window.ByteCName = "PFGenNum";
    window.StrCName = "PFGenString";
    window.DtCName = "PFDt";
    window.BoolCName = "PFBool";
}

// "Name Control" and the access the generated form has: "get", "let", "set".
std::string Described(const zelvo::clsPublicProperty& property) {
    std::string text = property.VariableName + " " + property.ControlName;
    for (const auto& [granted, word] :
         {std::pair{property.CanGet, " get"}, std::pair{property.CanLet, " let"},
          std::pair{property.CanSet, " set"}}) {
        if (granted) {
            text += word;
        }
    }
    return text;
}

// "Name(argument Control, ...)" and, for a function, the control of its result.
std::string Described(const zelvo::clsPublicMethod& method) {
    std::string text = method.MethodName + "(";
    for (const auto& argument : method.colArgs) {
        if (text.back() != '(') {
            text += ", ";
        }
        text += argument->VariableName + " " + argument->ControlName;
        // An argument is a value the form both shows and passes, found by its name.
        EXPECT_TRUE(argument->CanGet && argument->CanLet && !argument->CanSet) << text;
        EXPECT_EQ(method.colArgs[argument->VariableName], argument) << text;
    }
    text += ")";
    if (!method.ReturnControlName.empty()) {
        text += " " + method.ReturnControlName;
    }
    return text;
}

struct Listing {
    std::vector<std::string> Properties;
    std::vector<std::string> Methods;
};

// The available lists in their order, each entry described by the member it finds.
Listing ListingOf(const frmDesigner& window) {
    Listing listing;
    for (std::int16_t i = 0; i < window.lstSourceProp.ListCount(); ++i) {
        const std::string& entry = window.lstSourceProp.List(i);
        const auto property = window.ListedProperty(entry);
        listing.Properties.push_back(property ? Described(*property) : entry + " (not listed)");
    }
    for (std::int16_t i = 0; i < window.lstSourceMeth.ListCount(); ++i) {
        const std::string& entry = window.lstSourceMeth.List(i);
        const auto method = window.ListedMethod(entry);
        listing.Methods.push_back(method ? Described(*method) : entry + " (not listed)");
    }
    return listing;
}

class ListingFixture {
protected:
    testing_support::TempDir dir;
    std::shared_ptr<frmDesigner> window = std::make_shared<frmDesigner>();

    // Copies a fixture into the folder; answers its path there.
    std::string Copy(const std::string& fixture) {
        const std::string path = dir.File(std::filesystem::path(fixture).filename().string());
        std::filesystem::copy_file(DataPath(fixture), path);
        return path;
    }

    void Open(const std::string& fixture) {
        NameValueControls(*window);
        window->OpenSourceClass(Copy(fixture));
    }
};

struct Case {
    const char* Name;
    const char* Fixture;
    std::vector<std::string> Properties;
    std::vector<std::string> Methods;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.Name;
}

class ListingTest : public ListingFixture, public testing::TestWithParam<Case> {};

TEST_P(ListingTest, OffersTheMembersWhoseValuesItCanShow) {
    const Case& c = GetParam();
    ASSERT_NO_THROW(Open(std::string("formgen/") + c.Fixture));
    const Listing listing = ListingOf(*window);
    EXPECT_EQ(listing.Properties, c.Properties);
    EXPECT_EQ(listing.Methods, c.Methods);
    EXPECT_EQ(window->Form.MousePointer(), zelvo::pointer::Default);
}

const Case Cases[] = {
    // Public variables: each of one statement, read and assigned; Variant (declared or by
    // default) and Object are left out, and so is everything private.
    {"PublicVariables",
     "clsVariables.cls",
     {"Count PFGenNum get let", "Flag PFBool get let", "Started PFDt get let",
      "Title PFGenString get let"},
     {}},
    // Property procedures, whatever their scope: a Get and a Let make one entry, a Get or a Let
    // alone one of its own; an indexed Get, a Let of two arguments and Object values are left out.
    // An entry keeps the control of the procedure that entered it (Mixed: a Byte, then a String).
    {"PropertyProcedures",
     "clsProperties.cls",
     {"Amount PFGenNum get let", "Internal PFBool get", "Mixed PFGenNum get let",
      "Secret PFGenString let", "Started PFDt get set", "Total PFGenNum get"},
     {"Recalculate()"}},
    // Public Subs and Functions (no scope keyword counts as public) with every argument and the
    // result of a supported type, type characters included; private ones are left out, and so is a
    // method with one Object or Variant argument, though its others are supported.
    {"Methods",
     "clsMethods.cls",
     {"Size PFGenNum get"},
     {"Implicit(nCount PFGenNum, szName PFGenString) PFBool", "Rate() PFGenNum",
      "Remember(bytCode PFGenNum, dtWhen PFDt)", "Reset()", "Scaled(lValue PFGenNum) PFGenNum"}},
    // Names of one property compare without regard to case, as the collection's keys do: a Get
    // "value" and a Let "Value" are one entry, not a duplicate key that fails the class.
    {"OnePropertyInAnyCase", "clsLetterCase.cls", {"value PFGenNum get let"}, {}},
    // A statement or argument list that cannot be read (a bound that is no number) leaves out
    // only its own members, not the whole class; an Event's arguments and a default value with
    // "(" in its string are read.
    {"UnreadableListsLeaveOutTheirOwnMembers",
     "clsUnreadable.cls",
     {"Count PFGenNum get let", "Motto PFGenString get let"},
     {"Clear()", "Greet(szText PFGenString)"}},
    // Arguments with default values of any kind are offered when their types can be shown; a
    // Friend procedure is not public, and events, enumerations, types, event sources and
    // interfaces offer nothing.
    {"DefaultValuesAndTheDeclarationsOfLaterVersions",
     "clsDialog.cls",
     {"Filter PFGenString get let", "Title PFGenString get let"},
     {"Quoted(Text PFGenString, Times PFGenNum) PFGenString",
      "ShowOpen(Pattern PFGenString, Flags PFGenNum)"}},
    // An array is no value a control shows: array variables, and procedures that take an array,
    // are left out whatever the element type.
    {"ArraysAreLeftOut",
     "clsArrays.cls",
     {"Total PFGenNum get let"},
     {"Average(lCount PFGenNum) PFGenNum"}},
};

INSTANTIATE_TEST_SUITE_P(Classes, ListingTest, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<Case>& row) {
                             return std::string(row.param.Name);
                         });

class ListingWindowTest : public ListingFixture, public testing::Test {};

TEST_F(ListingWindowTest, ListedMembersAreFoundByTheirEntriesInAnyCase) {
    Open("formgen/clsMethods.cls");
    EXPECT_EQ(window->ListedMethod("RESET"), window->ListedMethod("Reset"));
    ASSERT_NE(window->ListedMethod("reset"), nullptr);
    EXPECT_EQ(window->ListedProperty("size"), window->ListedProperty("Size"));
    ASSERT_NE(window->ListedProperty("SIZE"), nullptr);
    // Left out, or no member at all.
    EXPECT_EQ(window->ListedMethod("Owner"), nullptr);
    EXPECT_EQ(window->ListedMethod("Size"), nullptr);
    EXPECT_EQ(window->ListedProperty("Reset"), nullptr);
    EXPECT_EQ(window->ListedProperty(""), nullptr);
}

TEST_F(ListingWindowTest, TheCaptionNamesTheClass) {
    EXPECT_EQ(window->Form.Caption, "Plinth Form Designer");
    Open("formgen/clsVariables.cls");
    EXPECT_EQ(window->SourceClassName, "clsVariables");
    EXPECT_EQ(window->Form.Caption, "Plinth Form Designer [clsVariables]");
}

TEST_F(ListingWindowTest, AClassWithoutItsNameIsListedUnderEmptyBrackets) {
    // "vb_name" is no name: the attribute's name is compared exactly.
    Open("formgen/clsNoName.cls");
    EXPECT_EQ(window->SourceClassName, "");
    EXPECT_EQ(window->Form.Caption, "Plinth Form Designer []");
    EXPECT_EQ(ListingOf(*window).Properties, std::vector<std::string>{"Count PFGenNum get let"});
}

// The new form is named "frm" and the class's name, and its file after the form: a name that is
// no name of the language, or too long for the prefix, would put the file elsewhere or make a
// form the environment cannot load.
TEST_F(ListingWindowTest, AClassNameThatCannotNameItsFormIsRefused) {
    struct NameCase {
        std::string name;
        bool refused;
    };
    const NameCase cases[] = {
        {"clsAccount", false},
        {"cls_Account_2", false},
        {"A" + std::string(frmDesigner::MaxClassNameLength - 1, '7'), false},
        {std::string(frmDesigner::MaxClassNameLength + 1, 'a'), true},
        {"/../../elsewhere/x", true},
        {"sub/x", true},
        {"sub\\x", true},
        {"my class", true},
        {"2ndAccount", true},
        {"", true},
    };
    NameValueControls(*window);
    for (const auto& [name, refused] : cases) {
        SCOPED_TRACE(name);
        const std::string path = dir.File("Account.cls");
        testing_support::WriteBytes(path,
                                    "VERSION 1.0 CLASS\r\nBEGIN\r\nEND\r\nAttribute VB_Name = \"" +
                                        name + "\"\r\nPublic Count As Long\r\n");
        window->OpenSourceClass(path);
        if (refused) {
            EXPECT_ZELVO_ERROR(window->CheckSourceClassName(), zelvo::vbrt::err::NotAClassModule,
                               "Zelvo.frmDesigner.CheckSourceClassName");
        } else {
            EXPECT_NO_THROW(window->CheckSourceClassName());
        }
    }
}

// Generation fails on the empty name of a class without VB_Name, as it always did.
TEST_F(ListingWindowTest, AClassWithoutItsNameIsLeftToGeneration) {
    Open("formgen/clsNoName.cls");
    EXPECT_NO_THROW(window->CheckSourceClassName());
}

TEST_F(ListingWindowTest, AClassWithoutAttributesListsNothing) {
    Open("formgen/clsBare.cls");
    EXPECT_EQ(window->Form.Caption, "Plinth Form Designer");
    EXPECT_EQ(window->lstSourceProp.ListCount(), 0);
    EXPECT_EQ(window->lstSourceMeth.ListCount(), 0);
    ASSERT_NE(window->SourceClass, nullptr);
    EXPECT_TRUE(window->SourceClass->Initialized());
}

TEST_F(ListingWindowTest, AFormModuleIsNoClass) {
    EXPECT_ZELVO_ERROR(Open("Contacts.frm"), zelvo::vbrt::err::NotAClassModule,
                       "Zelvo.frmDesigner.OpenSourceClass");
    EXPECT_EQ(window->Form.Caption, "Plinth Form Designer");
    EXPECT_EQ(window->lstSourceProp.ListCount(), 0);
    EXPECT_EQ(window->Form.MousePointer(), zelvo::pointer::Default);
}

// The reader takes a standard module; it is no class all the same.
TEST_F(ListingWindowTest, AStandardModuleIsNoClass) {
    const std::string path = dir.File("Helpers.bas");
    testing_support::WriteBytes(path, "Attribute VB_Name = \"Helpers\"\r\nOption Explicit\r\n");
    NameValueControls(*window);
    EXPECT_ZELVO_ERROR(window->OpenSourceClass(path), zelvo::vbrt::err::NotAClassModule,
                       "Zelvo.frmDesigner.OpenSourceClass");
    EXPECT_EQ(window->lstSourceMeth.ListCount(), 0);
    EXPECT_EQ(window->Form.MousePointer(), zelvo::pointer::Default);
}

TEST_F(ListingWindowTest, AFileThatIsNoModuleIsRefusedByTheReader) {
    const std::string path = dir.File("Helpers.txt");
    testing_support::WriteBytes(path, "Helpers to write one day\r\nOption Explicit\r\n");
    NameValueControls(*window);
    EXPECT_ZELVO_ERROR(window->OpenSourceClass(path), zelvo::vbrt::err::NotAModule,
                       "Zelvo.clsModule.OpenFile");
    EXPECT_EQ(window->Form.MousePointer(), zelvo::pointer::Default);
}

} // namespace
} // namespace formgen_test

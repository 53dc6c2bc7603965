/*
 * Puts parameter lists through Parse and Build and checks the items in between. A list first gets
 * its OptionBase and text; Parse then turns the text into items and marks the list initialized
 * once it reaches the end. Build writes the text anew from the items, but only for a list so
 * marked. One table holds texts that parse or stop quietly, another those that raise an error; the
 * remaining tests cover items made in code, limits and missing positions.
 */
#include "TestSupport.h"
#include "model/clsParameterDefinition.h"
#include "model/clsParameterDefinitions.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using zelvo::clsParameterDefinition;
using zelvo::clsParameterDefinitions;

// Wider than the 16 bits Parse accepts for a bound, matching the accessors, which also take values
// such as -70000.
struct Bound {
    std::int32_t lower;
    std::int32_t upper;
};

// What one parsed parameter must look like. The defaults let a plain parameter be written as name
// and type only.
struct Item {
    std::string name;
    // The codes used in the table: 2 Integer, 3 Long, 4 Single, 5 Double, 6 Currency, 7 Date, 8
    // String, 9 Object, 11 Boolean, 12 Variant, 17 Byte. 1024 is a class known by name; after
    // "New" a class has 9 instead and keeps its name in userDefined. Without a type it is 12.
    std::int16_t type;
    std::string userDefined = {};
    // 0 is no array, -1 an array with empty parentheses, otherwise the number of dimensions.
    std::int16_t dimensions = 0;
    // Entry 0 here is dimension 1 of the item.
    std::vector<Bound> bounds = {};
    std::string flags = {}; // P ParamArray, O Optional, R ByRef, V ByVal, N ObjectNew
    std::string defaultValue = {};
};

struct Case {
    const char* text;
    // The lower bound of a dimension that gives only its upper one: "a(5)" is 1 to 5 with base 1
    // and 0 to 5 with base 0.
    std::int16_t optionBase;
    std::vector<Item> items;
    bool initialized;
    const char* built; // nullptr: Build keeps the text
};

// Puts the flags into one text, so a flag that is set unexpectedly fails the comparison too. The
// order is fixed: "Optional ByVal" must be expected as "OV", never "VO".
std::string FlagsOf(const clsParameterDefinition& item) {
    std::string flags;
    if (item.ParamArrayFlag)
        flags += 'P';
    if (item.OptionalFlag)
        flags += 'O';
    if (item.ByRefFlag)
        flags += 'R';
    if (item.ByValFlag)
        flags += 'V';
    if (item.ObjectNew)
        flags += 'N';
    return flags;
}

void ExpectItems(const clsParameterDefinitions& list, const std::vector<Item>& expected) {
    // The list counts in 16 bits, hence the cast. A failed ASSERT leaves only this helper; the
    // calling test goes on.
    ASSERT_EQ(list.ParameterDefinitionCount(), static_cast<std::int16_t>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("item " + std::to_string(i + 1));
        const auto item = list.ParameterDefinition(static_cast<std::int16_t>(i + 1));
        ASSERT_TRUE(item);
        const Item& want = expected[i];
        EXPECT_EQ(item->VariableName, want.name);
        EXPECT_EQ(item->VariableType, want.type);
        EXPECT_EQ(item->UserDefinedName, want.userDefined);
        EXPECT_EQ(item->ArrayDimensions, want.dimensions);
        EXPECT_EQ(FlagsOf(*item), want.flags);
        EXPECT_EQ(item->DefaultValue, want.defaultValue);
        // Compares only the bounds a case lists, so an array without bounds needs none.
        for (std::size_t n = 0; n < want.bounds.size(); ++n) {
            const auto dimension = static_cast<std::int16_t>(n + 1);
            EXPECT_EQ(item->ArrayLower(dimension), want.bounds[n].lower)
                << "dimension " << dimension;
            EXPECT_EQ(item->ArrayUpper(dimension), want.bounds[n].upper)
                << "dimension " << dimension;
        }
    }
}

// Build does not give the input back: types are spelled out, "as" and "to" come out in lower case,
// and both bounds are written. "n%, t$" becomes "n as Integer, t as String".
const std::vector<Case> Cases = {
    // The environment's own layouts.
    {"x As Integer", 0, {{"x", 2}}, true, "x as Integer"},
    {"ByVal s As String, Optional v",
     0,
     {{"s", 8, "", 0, {}, "V"}, {"v", 12, "", 0, {}, "O"}},
     true,
     "ByVal s as String, Optional v as Variant"},
    {"ParamArray args()", 0, {{"args", 12, "", -1, {}, "P"}}, true, "ParamArray args() as Variant"},
    {"a(1 To 5, 3) As Long",
     0,
     {{"a", 3, "", 2, {{1, 5}, {0, 3}}}},
     true,
     "a(1 to 5, 0 to 3) as Long"},
    {"n%, t$", 0, {{"n", 2}, {"t", 8}}, true, "n as Integer, t as String"},
    {"m As clsModule", 0, {{"m", 1024, "clsModule"}}, true, "m as clsModule"},
    {"a, b", 0, {{"a", 12}, {"b", 12}}, true, "a as Variant, b as Variant"},
    {"Optional ByRef d As Date, ByVal f!, g#, h&, k@",
     0,
     {{"d", 7, "", 0, {}, "OR"}, {"f", 4, "", 0, {}, "V"}, {"g", 5}, {"h", 3}, {"k", 6}},
     true,
     "Optional ByRef d as Date, ByVal f as Single, g as Double, h as Long, k as Currency"},
    {"o AS OBJECT, b as boolean, y As Byte, v As Variant",
     0,
     {{"o", 9}, {"b", 11}, {"y", 17}, {"v", 12}},
     true,
     "o as Object, b as Boolean, y as Byte, v as Variant"},
    {"a(-3 To -1)", 0, {{"a", 12, "", 1, {{-3, -1}}}}, true, "a(-3 to -1) as Variant"},
    // A class made with "new" keeps its name when written back.
    {"c As New Collection", 0, {{"c", 9, "Collection", 0, {}, "N"}}, true, "c as new Collection"},
    {"o As New Object", 0, {{"o", 9, "", 0, {}, "N"}}, true, "o as new Object"},
    // Default values are kept as written, whatever their strings and parentheses hold.
    {"Optional Pattern As String = \"All (*.*)|*.*\"",
     0,
     {{"Pattern", 8, "", 0, {}, "O", "\"All (*.*)|*.*\""}},
     true,
     "Optional Pattern as String = \"All (*.*)|*.*\""},
    {"Optional ByVal Sep As String = \", \", Optional N As Integer = -1",
     0,
     {{"Sep", 8, "", 0, {}, "OV", "\", \""}, {"N", 2, "", 0, {}, "O", "-1"}},
     true,
     "Optional ByVal Sep as String = \", \", Optional N as Integer = -1"},
    {"Optional Q As String = \"it's \"\"(\"\"\", Optional v = (1 + 2) * 3, w",
     0,
     {{"Q", 8, "", 0, {}, "O", "\"it's \"\"(\"\"\""},
      {"v", 12, "", 0, {}, "O", "(1 + 2) * 3"},
      {"w", 12}},
     true,
     "Optional Q as String = \"it's \"\"(\"\"\", Optional v as Variant = (1 + 2) * 3, w as "
     "Variant"},
    {"Optional ByRef c As Long = &HFF&, Optional o As Object = Nothing",
     0,
     {{"c", 3, "", 0, {}, "OR", "&HFF&"}, {"o", 9, "", 0, {}, "O", "Nothing"}},
     true,
     "Optional ByRef c as Long = &HFF&, Optional o as Object = Nothing"},
    {"ParamArray Parts() As Variant",
     0,
     {{"Parts", 12, "", -1, {}, "P"}},
     true,
     "ParamArray Parts() as Variant"},
    // Edge layouts.
    {"", 0, {}, true, ""},
    {"x  As Integer", 0, {{"x ", 2}}, true, "x  as Integer"},
    {"x As String * 20", 0, {{"x", 8}, {"* 20", 12}}, true, "x as String, * 20 as Variant"},
    {"a(5)", 1, {{"a", 12, "", 1, {{1, 5}}}}, true, "a(1 to 5) as Variant"},
    {"a(5)", 0, {{"a", 12, "", 1, {{0, 5}}}}, true, "a(0 to 5) as Variant"},
    {"a( 2 To  7)", 0, {{"a", 12, "", 1, {{2, 7}}}}, true, "a(2 to 7) as Variant"},
    // Written without the blank after the comma, the next name stays whole.
    {"a,b", 0, {{"a", 12}, {"b", 12}}, true, "a as Variant, b as Variant"},
    {"a As Integer,b As Long", 0, {{"a", 2}, {"b", 3}}, true, "a as Integer, b as Long"},
    // Something other than a separator after a declaration stops the parse.
    {"a()x", 0, {{"a", 12, "", -1}}, false, nullptr},
    {"a, b()c, d", 0, {{"a", 12}, {"b", 12, "", -1}}, false, nullptr},
};

TEST(ParameterDefinitionsTest, ParsesAndBuildsLists) {
    for (const Case& c : Cases) {
        SCOPED_TRACE(std::string("list \"") + c.text + "\"");
        clsParameterDefinitions list;
        // Set before Parse, which is when bounds without a lower value are filled in.
        list.OptionBase = c.optionBase;
        list.DeclarationText = c.text;
        list.Parse();
        EXPECT_EQ(list.Initialized(), c.initialized);
        // Checked for stopped parses as well: "a, b()c, d" keeps a and b, and d is never reached.
        ExpectItems(list, c.items);
        list.Build();
        // After a stopped parse the text must be untouched, so a list that was only partly
        // understood is not cut short.
        EXPECT_EQ(list.DeclarationText, c.built ? c.built : c.text);
    }
}

// The second Parse starts from an empty list; if it added to the first, there would be four items.
TEST(ParameterDefinitionsTest, ParseReplacesEarlierItems) {
    clsParameterDefinitions list;
    list.DeclarationText = "a, b, c";
    list.Parse();
    list.DeclarationText = "z As Long";
    list.Parse();
    ExpectItems(list, {{"z", 3}});
}

TEST(ParameterDefinitionsTest, BuildWritesItemsMadeInCode) {
    clsParameterDefinitions list;
    list.Parse(); // an empty text completes the parse
    const auto item = list.AddParameterDefinition();
    ASSERT_TRUE(item);
    item->VariableName = "grid";
    item->VariableType = 77; // a code without a keyword is written as Variant
    item->ArrayDimensions = 2;
    // Bounds set in code are not held to the 16-bit range that applies to parsed ones.
    item->ArrayLower(1, -70000);
    item->ArrayUpper(1, 70000);
    // The lower bound of dimension 2 is left unset and is written as 0.
    item->ArrayUpper(2, 4);
    item->ByValFlag = true;
    item->ParamArrayFlag = true;
    item->OptionalFlag = true;
    list.Build();
    // The keywords come in Build's own order, not in the order the flags were set, and Build does
    // not judge whether they go together.
    EXPECT_EQ(list.DeclarationText,
              "Optional ByVal ParamArray grid(-70000 to 70000, 0 to 4) as Variant");
}

struct Failure {
    const char* name;
    std::string text;
    // The runtime's usual numbers: 6 overflow, 9 subscript out of range, 13 type mismatch.
    std::int32_t number;
    const char* source;
    // Counts the item in which the parse failed, so "ok, a(x)" leaves 2: the finished "ok" and the
    // unfinished a.
    std::int16_t itemsLeft;
};

// Dimensions(3) gives "ok, a(1, 1, 1)". The leading item is what the failure test looks for
// afterwards.
std::string Dimensions(int count) {
    std::string bounds;
    for (int i = 0; i < count; ++i) {
        bounds += i == 0 ? "1" : ", 1";
    }
    return "ok, a(" + bounds + ")";
}

TEST(ParameterDefinitionsTest, FailuresEndTheParseWithTheItemsReadSoFar) {
    const std::vector<Failure> failures = {
        {"bound not a number", "ok, a(x)", 13, "Zelvo.clsParameterDefinitions.ParseArrayBounds", 2},
        {"empty bound", "ok, a(, 2)", 13, "Zelvo.clsParameterDefinitions.ParseArrayBounds", 2},
        {"bound beyond 16 bits", "ok, a(32768)", 6,
         "Zelvo.clsParameterDefinitions.ParseArrayBounds", 2},
        {"lower bound beyond 16 bits", "ok, a(-32769 To 0)", 6,
         "Zelvo.clsParameterDefinitions.ParseArrayBounds", 2},
        {"open parenthesis never closed", "ok, a(1 To 5 As Long", 6,
         "Zelvo.clsParameterDefinitions.Parse", 2},
        {"60 dimensions", Dimensions(60), 9, "Zelvo.clsParameterDefinition.ArrayLower", 2},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.name);
        clsParameterDefinitions list;
        list.DeclarationText = f.text;
        // The source tells how deep the failure lay: in the bounds, in Parse itself, or in the
        // item's own table when there are too many dimensions.
        EXPECT_ZELVO_ERROR(list.Parse(), f.number, f.source);
        EXPECT_FALSE(list.Initialized());
        EXPECT_EQ(list.ParameterDefinitionCount(), f.itemsLeft);
        ASSERT_TRUE(list.ParameterDefinition(1));
        EXPECT_EQ(list.ParameterDefinition(1)->VariableName, "ok");
    }
}

// The largest number that parses; one more is the last failure in the table above.
TEST(ParameterDefinitionsTest, FiftyNineDimensionsAreStored) {
    clsParameterDefinitions list;
    list.DeclarationText = Dimensions(59);
    list.Parse();
    EXPECT_TRUE(list.Initialized());
    const auto item = list.ParameterDefinition(2);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->ArrayDimensions, 59);
    EXPECT_EQ(item->ArrayUpper(59), 1);
}

TEST(ParameterDefinitionsTest, MoreItemsThanSixteenBitsCanCountAreRefused) {
    std::string text = "a";
    // One item is there already and the loop adds 32767, which makes 32768, one more than a signed
    // 16-bit count can hold.
    for (int i = 1; i < 32768; ++i) {
        text += ", a";
    }
    clsParameterDefinitions list;
    list.DeclarationText = text;
    EXPECT_ZELVO_ERROR(list.Parse(), 6, "Zelvo.clsParameterDefinitions.Parse");
    // The items that could be counted stay in the list.
    EXPECT_EQ(list.ParameterDefinitionCount(), 32767);
    EXPECT_FALSE(list.Initialized());
}

TEST(ParameterDefinitionsTest, BuildBeforeACompletedParseKeepsTheText) {
    clsParameterDefinitions list;
    list.DeclarationText = "x As Integer";
    // Adding an item does not make the list initialized, so Build still refuses to replace the
    // text.
    ASSERT_TRUE(list.AddParameterDefinition());
    list.Build();
    EXPECT_EQ(list.DeclarationText, "x As Integer");
}

TEST(ParameterDefinitionsTest, AccessorsSwallowMissingPositions) {
    clsParameterDefinitions list;
    list.DeclarationText = "a, b";
    list.Parse();
    EXPECT_FALSE(list.ParameterDefinition(0));
    EXPECT_FALSE(list.ParameterDefinition(3));
    EXPECT_FALSE(list.ParameterDefinition(-1));
    // Removing a position that does not exist changes nothing and raises nothing.
    list.RemoveParameterDefinition(0);
    list.RemoveParameterDefinition(3);
    EXPECT_EQ(list.ParameterDefinitionCount(), 2);
    list.RemoveParameterDefinition(1);
    ASSERT_EQ(list.ParameterDefinitionCount(), 1);
    // Later items move down, so what was item 2 is now item 1.
    EXPECT_EQ(list.ParameterDefinition(1)->VariableName, "b");
    EXPECT_EQ(list.ClassName(), "clsParameterDefinitions");
}

// Unlike the list's accessors, the bounds raise an error outside their range, for reading and
// writing alike. Entry 0 can be used although dimensions count from 1, and an entry never set
// reads as 0.
TEST(ParameterDefinitionTest, BoundsTablesHoldEntriesZeroToSixty) {
    clsParameterDefinition item;
    item.ArrayLower(0, 7);
    item.ArrayUpper(60, -8);
    EXPECT_EQ(item.ArrayLower(0), 7);
    EXPECT_EQ(item.ArrayUpper(60), -8);
    EXPECT_EQ(item.ArrayLower(60), 0);
    EXPECT_ZELVO_ERROR(item.ArrayLower(61), 9, "Zelvo.clsParameterDefinition.ArrayLower");
    EXPECT_ZELVO_ERROR(item.ArrayLower(-1, 1), 9, "Zelvo.clsParameterDefinition.ArrayLower");
    EXPECT_ZELVO_ERROR(item.ArrayUpper(61, 1), 9, "Zelvo.clsParameterDefinition.ArrayUpper");
    EXPECT_ZELVO_ERROR(item.ArrayUpper(-1), 9, "Zelvo.clsParameterDefinition.ArrayUpper");
}

} // namespace

/*
 * Checks three layers: a single module attribute parsed from a line and written back, the ordered
 * and keyed list that holds such attributes, and the module name derived from them. FileText with
 * an argument parses and without one writes, so the line tests judge both directions on the same
 * object. The list tests reach entries by position, counted from 1, or by key, which ignores
 * letter case, and compare order through Names. The last test gives the same lines to the list and
 * to a text source, which must agree on the name.
 */
#include "TestSupport.h"
#include "model/ModuleName.h"
#include "model/clsModuleAttribute.h"
#include "model/clsModuleAttributes.h"
#include "vbrt/TextFile.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using zelvo::clsModuleAttribute;
using zelvo::clsModuleAttributes;

// Parsing goes by position around the first "=": the character before it and the one after it are
// dropped unseen, since the layout has blanks there. "VB_Exposed=False" therefore loses its "d"
// and its "F" and yields "VB_Expose" and "alse".
TEST(ModuleAttribute, ReadsAndWritesLines) {
    struct Case {
        const char* line;
        const char* name;
        const char* value;
        // Writing starts from the parsed fields, not from the line, so characters lost in parsing
        // stay lost here too.
        const char* written;
    };
    const Case cases[] = {
        // The layout the writer produces comes back unchanged, quotes included.
        {"Attribute VB_Name = \"Form1\"", "VB_Name", "\"Form1\"", "Attribute VB_Name = \"Form1\""},
        {"Attribute VB_Exposed = False", "VB_Exposed", "False", "Attribute VB_Exposed = False"},
        // The keyword is found in any letter case; the writer normalises it.
        {"attribute VB_Creatable = True", "VB_Creatable", "True", "Attribute VB_Creatable = True"},
        // Other layouts are cut by the characters the layout expects, without an error.
        {"Attribute VB_Exposed=False", "VB_Expose", "alse", "Attribute VB_Expose = alse"},
        {"Attribute  VB_Name  =  x", " VB_Name ", " x", "Attribute  VB_Name  =  x"},
        // The shortest accepted lines: an empty name, an empty value.
        {"Attribute  = v", "", "v", "Attribute  = v"},
        {"Attribute X = ", "X", "", "Attribute X = "},
        // Bytes above 0x7F stay as they are.
        {"Attribute VB_Name = \"Fr\xe4\x67\x65\"", "VB_Name", "\"Fr\xe4\x67\x65\"",
         "Attribute VB_Name = \"Fr\xe4\x67\x65\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // A fresh object for each case, because a line that is not taken would leave the fields of
        // the one before it in place.
        clsModuleAttribute attribute;
        attribute.FileText(c.line);
        EXPECT_TRUE(attribute.Initialized());
        EXPECT_EQ(attribute.AttributeName, c.name);
        EXPECT_EQ(attribute.AttributeValue, c.value);
        EXPECT_EQ(attribute.FileText(), c.written);
    }
}

// An attribute counts as initialised before it has read a line, so one built in code by setting
// both fields can be written at once.
TEST(ModuleAttribute, NewAttributeIsCompleteAndWritesItsFields) {
    clsModuleAttribute attribute;
    EXPECT_TRUE(attribute.Initialized());
    EXPECT_EQ(attribute.ClassName(), "clsModuleAttribute");
    attribute.AttributeName = "VB_Exposed";
    attribute.AttributeValue = "False";
    EXPECT_EQ(attribute.FileText(), "Attribute VB_Exposed = False");
}

// The flag, not the fields, decides what the writer gives: name and value of the earlier line
// survive, yet the text is empty.
TEST(ModuleAttribute, LineWithoutKeywordLeavesItUninitialisedWithFormerFields) {
    clsModuleAttribute attribute;
    attribute.FileText("Attribute VB_Name = \"Form1\"");
    attribute.FileText("Option Explicit");
    EXPECT_FALSE(attribute.Initialized());
    EXPECT_EQ(attribute.AttributeName, "VB_Name");
    EXPECT_EQ(attribute.AttributeValue, "\"Form1\"");
    EXPECT_EQ(attribute.FileText(), "");
    // A proper line makes it whole again.
    attribute.FileText("Attribute VB_Name = \"Form2\"");
    // The flag follows the latest line read, so an earlier failure does not stick.
    EXPECT_TRUE(attribute.Initialized());
    EXPECT_EQ(attribute.FileText(), "Attribute VB_Name = \"Form2\"");
}

// With the keyword at the start, its ten characters are followed by the name and one blank, so "="
// can stand at place 12 at the earliest, which gives the empty name accepted above. At place 11,
// as in "Attribute =x", the name would be -1 characters long. One character must also follow "=",
// as the value skips it.
TEST(ModuleAttribute, RefusesLinesWhoseEqualsSignCannotSplitThem) {
    const char* lines[] = {
        "Attribute VB_Name",       // no "="
        "Attribute=x",             // "=" inside the keyword's blank
        "Attribute =x",            // "=" ten characters after the keyword's start
        "a = b Attribute VB_Name", // the first "=" before the keyword
        "Attribute VB_Name =",     // "=" is the last character
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        clsModuleAttribute attribute;
        // A marker that shows the refusal comes before the name is overwritten.
        attribute.AttributeName = "Kept";
        EXPECT_ZELVO_ERROR(attribute.FileText(line), zelvo::vbrt::err::InvalidArgument,
                           "Zelvo.clsModuleAttribute.FileText");
        // The flag drops even though the call ends in an error, so a caller that catches it can
        // still tell the attribute is unusable.
        EXPECT_FALSE(attribute.Initialized());
        EXPECT_EQ(attribute.AttributeName, "Kept");
    }
}

std::vector<std::string> Names(const clsModuleAttributes& attributes) {
    std::vector<std::string> names;
    for (const auto& attribute : attributes) {
        names.push_back(attribute->AttributeName);
    }
    return names;
}

// The entries get no keys, so the tests address them by position; the names only make the order
// visible.
clsModuleAttributes ThreeAttributes() {
    clsModuleAttributes attributes;
    for (const char* name : {"A", "B", "C"}) {
        attributes.Add()->AttributeName = name;
    }
    return attributes;
}

// Add hands out the very object the list holds, hence the pointer comparisons. A key comes on top
// of the position and does not replace it.
TEST(ModuleAttributes, AddsInOrderAndLooksUpByPositionOrKey) {
    clsModuleAttributes attributes;
    const auto first = attributes.Add();
    const auto keyed = attributes.Add(std::string("Name"));
    ASSERT_TRUE(first);
    ASSERT_TRUE(keyed);
    EXPECT_EQ(attributes.Count(), 2);
    EXPECT_EQ(attributes.ModuleAttribute(1), first);
    EXPECT_EQ(attributes.ModuleAttribute(2), keyed);
    EXPECT_EQ(attributes.ModuleAttribute("name"), keyed);
}

// With four entries, 0, 5 and -1 lie outside the positions 1 to 4. Lookup answers null and Remove
// does nothing, both without an error.
TEST(ModuleAttributes, SwallowingAccessorsGiveNothingForMissingEntries) {
    clsModuleAttributes attributes = ThreeAttributes();
    attributes.Add(std::string("K"))->AttributeName = "D";

    // A taken key (any case) adds nothing.
    EXPECT_EQ(attributes.Add(std::string("k")), nullptr);
    EXPECT_EQ(attributes.Count(), 4);

    for (const zelvo::vbrt::Index& missing :
         {zelvo::vbrt::Index(0), zelvo::vbrt::Index(5), zelvo::vbrt::Index(-1),
          zelvo::vbrt::Index("nokey")}) {
        EXPECT_EQ(attributes.ModuleAttribute(missing), nullptr);
        attributes.Remove(missing);
        EXPECT_EQ(attributes.Count(), 4);
    }
    // The key goes first: it takes out "D" at position 4 and leaves the others where they are.
    // Position 1 is then still "A", which leaves "B" and "C".
    attributes.Remove("K");
    attributes.Remove(1);
    EXPECT_EQ(Names(attributes), (std::vector<std::string>{"B", "C"}));
}

// Changing a key also changes positions: "A" goes from 1 to 3, and "B" and "C" move up. Code that
// goes on working with the entry should hold the pointer, as here, not the number.
TEST(ModuleAttributes, ChangeKeyMovesTheAttributeToTheEnd) {
    clsModuleAttributes attributes = ThreeAttributes();
    const auto first = attributes.ModuleAttribute(1);
    attributes.ChangeKey(first, "First");
    EXPECT_EQ(Names(attributes), (std::vector<std::string>{"B", "C", "A"}));
    EXPECT_EQ(attributes.ModuleAttribute("FIRST"), first);

    // Its own key again (another letter case) is no collision.
    attributes.ChangeKey(first, "first");
    EXPECT_EQ(attributes.ModuleAttribute("first"), first);
    // A new key replaces the old one.
    attributes.ChangeKey(first, "Other");
    EXPECT_EQ(attributes.ModuleAttribute("first"), nullptr);
    EXPECT_EQ(attributes.ModuleAttribute("other"), first);
}

// An attribute the list does not hold, or null, is passed over without an error and without taking
// the key.
TEST(ModuleAttributes, ChangeKeyOfAStrangerChangesNothing) {
    clsModuleAttributes attributes = ThreeAttributes();
    attributes.ChangeKey(std::make_shared<clsModuleAttribute>(), "X");
    attributes.ChangeKey(nullptr, "X");
    EXPECT_EQ(Names(attributes), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(attributes.ModuleAttribute("X"), nullptr);
}

// A successful change would move the entry to the end, so a refused one must leave it at position
// 1 and not half moved or lost.
TEST(ModuleAttributes, RefusedKeyKeepsTheAttributeInItsPlace) {
    clsModuleAttributes attributes = ThreeAttributes();
    // The third entry is already the last, so giving it a key leaves the order at "A", "B", "C".
    attributes.ChangeKey(attributes.ModuleAttribute(3), "Taken");
    const auto first = attributes.ModuleAttribute(1);
    EXPECT_ZELVO_ERROR(attributes.ChangeKey(first, "TAKEN"), zelvo::vbrt::err::DuplicateKey,
                       "Zelvo.clsModuleAttributes.ChangeKey");
    EXPECT_EQ(attributes.Count(), 3);
    EXPECT_EQ(attributes.ModuleAttribute(1), first);
    EXPECT_EQ(Names(attributes), (std::vector<std::string>{"A", "B", "C"}));
}

// The module's name comes from the first "VB_Name" attribute, spelled exactly, without the
// value's first and last characters; read from the model, or from the lines of a file of any kind.
TEST(ModuleName, IsTheFirstVBNameAttributeWithoutItsQuotes) {
    struct Case {
        const char* name;
        std::vector<const char*> lines;
        // Empty text and nullopt differ: the one-character value "x" is found but has nothing left
        // once its ends are cut, while nullopt means that no attribute matched.
        std::optional<std::string> moduleName;
    };
    const std::vector<Case> cases = {
        {"a form",
         {"Attribute VB_Name = \"frmMain\"", "Attribute VB_Creatable = False"},
         "frmMain"},
        {"the first of two", {"Attribute VB_Name = \"A\"", "Attribute VB_Name = \"B\""}, "A"},
        {"a value of one character", {"Attribute VB_Name = x"}, ""},
        {"the name in another case", {"Attribute vb_name = \"Lower\""}, std::nullopt},
        {"no attributes", {"Option Explicit"}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clsModuleAttributes attributes;
        std::string text;
        for (const char* line : c.lines) {
            // A line without the keyword still leaves an entry in the list, with an empty name,
            // which the search has to pass over.
            attributes.Add()->FileText(line);
            text.append(line).append("\r\n");
        }
        EXPECT_EQ(zelvo::ModuleNameOf(attributes), c.moduleName);
        zelvo::vbrt::LineSource lines(text);
        EXPECT_EQ(zelvo::ModuleNameOf(lines), c.moduleName);
    }

    // A code module's lines: the name follows lines that are no attributes and one that does not
    // parse.
    zelvo::vbrt::LineSource lines(std::string("VERSION 1.0 CLASS\r\nAttribute X\r\n"
                                              "   Attribute VB_Name = \"modMain\"\r\n"));
    // "Attribute X" has no "=", which FileText answers with an error; the search over lines must
    // go on past it. The indented line still counts, as the keyword need not start the line.
    EXPECT_EQ(zelvo::ModuleNameOf(lines), "modMain");
}

} // namespace

/*
 * Tests the tags of the template engine in three stages: the collection by itself, the tags that
 * opening a file or scanning a text yields, and their replacement in a text. The engine holds one
 * collection, which starts with five built-in tags; OpenFile puts a new one in its place, ReadTags
 * adds to the current one and ReplaceTags takes the values from it. Order counts throughout, since
 * positions and the replacement of plain names follow it, so the tests compare names as ordered
 * lists. Values have to be set after opening, because a later opening discards them.
 */
#include "TemplateTestSupport.h"
#include "model/clsControl.h"
#include "model/clsModule.h"
#include "template/clsTemplate.h"
#include "template/clsTemplateTags.h"
#include "vbrt/Error.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using testing_support::ModuleBytes;
using testing_support::TempDir;
using testing_support::TemplatePath;
using testing_support::WriteBytes;
using zelvo::clsTemplate;
using zelvo::clsTemplateTags;

struct TagRow {
    std::string name;
    std::string value;
    bool control;
};

// Copies the tags in collection order into plain values, so that a test can compare name, value
// and origin without holding on to the collection.
std::vector<TagRow> Rows(const clsTemplateTags& tags) {
    std::vector<TagRow> rows;
    for (const auto& tag : tags) {
        rows.push_back({tag->TagName, tag->TagValue, tag->IsControlTag});
    }
    return rows;
}

std::vector<std::string> Names(const clsTemplateTags& tags) {
    std::vector<std::string> names;
    for (const auto& tag : tags) {
        names.push_back(tag->TagName);
    }
    return names;
}

// The order is part of the expectation: these names take positions 1 to 5 in a new collection, and
// whatever a template adds starts at 6.
const std::vector<std::string> BuiltIns = {"ProcName", "ModuleName", "CurrDate", "CurrTime", "Sub"};

// Takes its list by value because it puts the built-in names in front of the given ones, the place
// they have in a collection after opening.
std::vector<std::string> WithBuiltIns(std::vector<std::string> names) {
    names.insert(names.begin(), BuiltIns.begin(), BuiltIns.end());
    return names;
}

// ---- the tag collection ----

TEST(TemplateTags, NewCollectionHoldsTheBuiltInTagsValuedWithTheirNames) {
    const clsTemplateTags tags;
    EXPECT_EQ(tags.Count(), 5);
    EXPECT_EQ(Names(tags), BuiltIns);
    for (const auto& tag : tags) {
        EXPECT_EQ(tag->TagValue, tag->TagName);
        EXPECT_FALSE(tag->IsControlTag);
    }
    // Stays false although five tags are already present, so the flag cannot be used to ask
    // whether the collection holds anything.
    EXPECT_FALSE(tags.Initialized());
    EXPECT_EQ(tags.ClassName(), "clsTemplateTags");
}

TEST(TemplateTags, KeysIgnoreLetterCaseAndAreHeldOnce) {
    clsTemplateTags tags;
    const auto added = tags.Add("Total");
    ASSERT_TRUE(added);
    EXPECT_EQ(added->TagName, "Total");
    EXPECT_EQ(added->TagValue, "Total");
    // A refused Add returns an empty result, not the tag already there. A caller that wants the
    // tag in either case has to look it up first, as the replacement test below does.
    EXPECT_FALSE(tags.Add("TOTAL")) << "a name already present in another case adds nothing";
    EXPECT_FALSE(tags.Add("procname"));
    // Five built-in tags and Total; neither of the two refused names is counted.
    EXPECT_EQ(tags.Count(), 6);
    // Name and position lead to the same object. Positions start at 1, so the first added tag is
    // found at 6.
    EXPECT_EQ(tags.Tag("total"), added);
    EXPECT_EQ(tags.Tag(6), added);
    EXPECT_EQ(tags.Tag("procname")->TagName, "ProcName");
}

TEST(TemplateTags, MissingNamesAndPositionsGiveNothing) {
    clsTemplateTags tags;
    // With five tags the valid positions are 1 to 5, so 0, 6 and -1 lie just outside or below the
    // range. A miss gives an empty result and raises no error.
    for (const zelvo::vbrt::Index& key : {zelvo::vbrt::Index("Nowhere"), zelvo::vbrt::Index(0),
                                          zelvo::vbrt::Index(6), zelvo::vbrt::Index(-1)}) {
        EXPECT_FALSE(tags.Tag(key));
    }
    tags.Remove("Nowhere");
    tags.Remove(42);
    EXPECT_EQ(tags.Count(), 5);
    // Positions close up after a removal. CurrDate goes by name, in any letter case, and position
    // 1 then takes out ProcName, which leaves the three names expected below.
    tags.Remove("curRDate");
    tags.Remove(1);
    EXPECT_EQ(Names(tags), (std::vector<std::string>{"ModuleName", "CurrTime", "Sub"}));
}

TEST(TemplateTags, AnEmptyNameIsAnOrdinaryKey) {
    clsTemplateTags tags;
    ASSERT_TRUE(tags.Add(""));
    EXPECT_FALSE(tags.Add(""));
    ASSERT_TRUE(tags.Tag(""));
    EXPECT_EQ(tags.Tag("")->TagName, "");
}

TEST(TemplateTags, CountPastTheSixteenBitRangeOverflowsButTheTagsStayReachable) {
    clsTemplateTags tags;
    // The five built-in tags bring the total to 40005, above 32767, the largest signed 16-bit
    // value. Count therefore raises Overflow, while a lookup by name or by a wider position still
    // works. T39999 is the last tag added and so stands at 5 + 40000 = 40005.
    for (int i = 0; i < 40000; ++i) {
        tags.Add("T" + std::to_string(i));
    }
    EXPECT_ZELVO_ERROR(tags.Count(), zelvo::vbrt::err::Overflow, "Zelvo.clsTemplateTags.Count");
    ASSERT_TRUE(tags.Tag("t39999"));
    EXPECT_EQ(tags.Tag(40005)->TagName, "T39999");
}

// ---- opening a template: which tags it yields ----

TEST(TemplateOpen, AClassWithoutTagsYieldsExactlyTheBuiltIns) {
    clsTemplate engine;
    EXPECT_FALSE(engine.Initialized());
    engine.OpenFile(TemplatePath("NoTags.cls"));
    EXPECT_TRUE(engine.Initialized());
    EXPECT_EQ(Names(*engine.Tags()), BuiltIns);
    EXPECT_EQ(engine.ClassName(), "clsTemplate");
}

TEST(TemplateOpen, WrittenTagsInOrderOfFirstAppearanceSpelledAsFirstMet) {
    clsTemplate engine;
    engine.OpenFile(TemplatePath("Tags.cls"));
    // {{NAME}} joins Name, {{ProcName}} is built in, {{B is never closed, {{a{{b}} is one name,
    // {{}} is the empty name.
    EXPECT_EQ(Names(*engine.Tags()), WithBuiltIns({"Name", "Result", "A", "a{{b", ""}));
    for (const auto& tag : *engine.Tags()) {
        EXPECT_EQ(tag->TagValue, tag->TagName);
        EXPECT_FALSE(tag->IsControlTag);
    }
}

TEST(TemplateOpen, FormTemplateYieldsTagsForTheFormAndItsCopyableControls) {
    clsTemplate engine;
    engine.OpenFile(TemplatePath("frmTemplate.frm"));
    // The Font group, the frame fraOptions and the Text1 inside it get none; a menu item
    // without submenus is copyable.
    const std::vector<TagRow> expected = {
        {"ProcName", "ProcName", false}, {"ModuleName", "ModuleName", false},
        {"CurrDate", "CurrDate", false}, {"CurrTime", "CurrTime", false},
        {"Sub", "Sub", false},           {"frmTemplate", "frmTemplate", true},
        {"Command1", "Command1", true},  {"imgLogo", "imgLogo", true},
        {"mnuHelp", "mnuHelp", true},    {"Title", "Title", false},
    };
    const auto rows = Rows(*engine.Tags());
    // Fatal on purpose: the loop indexes both lists by the same counter and would read past the
    // end of the shorter one.
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(rows[i].name, expected[i].name);
        EXPECT_EQ(rows[i].value, expected[i].value);
        EXPECT_EQ(rows[i].control, expected[i].control);
    }
}

TEST(TemplateOpen, ControlArrayMembersAndAFormNamedLikeABuiltInMakeNoSecondTag) {
    TempDir dir;
    const auto arrayForm = dir.File("array.frm");
    WriteBytes(
        arrayForm,
        ModuleBytes({"VERSION 4.00", "Begin VB.Form frmArray", "   Begin VB.OptionButton optKind",
                     "      Index = 0", "   End", "   Begin VB.OptionButton optKind",
                     "      Index = 1", "   End", "End", "Attribute VB_Name = \"frmArray\""}));
    const auto builtInForm = dir.File("sub.frm");
    WriteBytes(builtInForm,
               ModuleBytes({"VERSION 4.00", "Begin VB.Form Sub", "   Begin VB.Label lblA", "   End",
                            "End", "Attribute VB_Name = \"Sub\""}));
    clsTemplate engine;
    engine.OpenFile(arrayForm);
    // Both members of the control array are called optKind, and a name is held once, so the array
    // gets a single tag.
    EXPECT_EQ(Names(*engine.Tags()), WithBuiltIns({"frmArray", "optKind"}));
    // The form's name is a tag already: no control tags are made at all.
    engine.OpenFile(builtInForm);
    // lblA is an ordinary label and would get a tag in another form. The list is also free of
    // frmArray and optKind, which the same engine held after the previous opening.
    EXPECT_EQ(Names(*engine.Tags()), BuiltIns);
}

TEST(TemplateOpen, ReplacesTagsTypedForAnEarlierTemplate) {
    clsTemplate engine;
    engine.OpenFile(TemplatePath("Tags.cls"));
    engine.Tags()->Tag("Name")->TagValue = "Typed";
    // Kept so that the comparison below can tell a new collection from the old one emptied and
    // filled again. Code that holds on to the result of Tags() across an opening is left with the
    // earlier template's tags.
    const auto earlier = engine.Tags();
    engine.OpenFile(TemplatePath("NoTags.cls"));
    EXPECT_NE(engine.Tags(), earlier);
    EXPECT_FALSE(engine.Tags()->Tag("Name"));
}

TEST(TemplateOpen, FailuresPassOnAndLeaveTheFlagAsItWas) {
    TempDir dir;
    const auto wrong = dir.File("wrong.frm");
    WriteBytes(wrong, ModuleBytes({"VERSION 6.00", "Begin VB.Form Form1", "End"}));
    clsTemplate engine;
    // The same rule is tried from both sides: a failed opening leaves the flag false when nothing
    // was opened before, and true after an earlier success. A true flag thus does not say that the
    // latest OpenFile succeeded.
    EXPECT_ZELVO_ERROR(engine.OpenFile(wrong), zelvo::vbrt::err::NotAModule,
                       "Zelvo.clsModule.OpenFile");
    EXPECT_FALSE(engine.Initialized());
    engine.OpenFile(TemplatePath("NoTags.cls"));
    EXPECT_ZELVO_ERROR(engine.OpenFile(dir.File("missing.cls")), zelvo::vbrt::err::FileNotFound,
                       "Zelvo.clsModule.OpenFile");
    EXPECT_TRUE(engine.Initialized());
}

TEST(TemplateOpen, AnEmptyFileStillCompletesTheOpening) {
    TempDir dir;
    const auto empty = dir.File("empty.cls");
    WriteBytes(empty, "");
    clsTemplate engine;
    engine.OpenFile(empty);
    EXPECT_TRUE(engine.Initialized());
    // The two flags differ here: the engine's tells that the opening ran to its end, the module's
    // that something was read. Code that needs a module to work on has to ask the module.
    EXPECT_FALSE(engine.SourceModule()->Initialized());
    EXPECT_EQ(Names(*engine.Tags()), BuiltIns);
}

TEST(TemplateTags, ReadTagsAddsOnlyNewNamesAndLeavesTheTextAlone) {
    clsTemplate engine;
    const std::string text = "{{One}} {{two}} {{ONE}} {{Sub}} {{open";
    engine.ReadTags(text);
    // {{ONE}} joins One, {{Sub}} is built in and {{open is never closed, so of five openings only
    // two make a tag.
    EXPECT_EQ(Names(*engine.Tags()), WithBuiltIns({"One", "two"}));
}

// ---- replacing tags ----

struct ReplaceCase {
    const char* name;
    // A list and not a map, because the tags are added in this order and the plain pass goes
    // through them in it.
    std::vector<std::pair<std::string, std::string>> tags; // name, value
    std::string in;
    std::string out;
};

TEST(TemplateReplace, BothPasses) {
    // The first pass replaces names in braces and does not read inserted values again; the second
    // replaces each tag's plain name, tag after tag. With L = "{{" and R = "}}", the text
    // {{L}}R{{R}} first becomes {{R}}, which is not taken for a tag although it looks like one.
    // The plain pass then turns the R into "}}", giving {{}}}}. In the First and Second case the
    // plain pass makes First into Second, and the next tag makes that Third; with the tags in the
    // other order the result would stop at Second.
    const std::vector<ReplaceCase> cases = {
        {"bracketed and plain occurrences in any case",
         {{"Var", "nCount"}},
         "Dim {{Var}} As Integer: {{Var}} = 0: var = 1",
         "Dim nCount As Integer: nCount = 0: nCount = 1"},
        {"a value equal to its name only loses the braces",
         {{"Total", "Total"}},
         "{{Total}} = Total + 1",
         "Total = Total + 1"},
        {"a one-character tag never meets its own values again", {{"x", "xx"}}, "x + x", "xx + xx"},
        {"inside longer words",
         {{"Sub", "Function"}},
         "Exit Sub: Subtotal = 0",
         "Exit Function: Functiontotal = 0"},
        {"an empty value removes the tag, also at the start",
         {{"Gone", ""}},
         "{{Gone}}x = {{gone}}1",
         "x = 1"},
        {"a value ending in braces forms no tag with what follows",
         {{"L", "{{"}, {"R", "}}"}},
         "{{L}}R{{R}}",
         "{{}}}}"},
        {"a value starting with braces forms no tag with what follows it",
         {{"Open", "{{X"}},
         "{{Open}}}}",
         "{{X}}"},
        {"a name holding braces", {{"a{{b", "AB"}}, "[{{a{{b}}]", "[AB]"},
        {"later tags see values inserted by earlier ones",
         {{"First", "Second"}, {"Second", "Third"}},
         "First",
         "Third"},
        {"opening braces never closed: the rest comes back whole, plain pass still runs",
         {{"A", "1"}, {"B", "2"}},
         "x = {{A}} & {{B",
         "x = 1 & {{2"},
        {"the empty name is looked up like any other and has nothing to find when plain",
         {{"", "E"}},
         "<{{}}>",
         "<E>"},
        {"no tags at all", {}, "plain text }} {", "plain text }} {"},
        {"an empty text stays empty", {{"A", "1"}}, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each row, since added tags and changed values would otherwise reach
        // into the following rows.
        clsTemplate engine;
        for (const auto& [name, value] : c.tags) {
            // Looked up before adding because Sub is built in: Add would return nothing for it,
            // and setting the value would go through an empty pointer.
            auto tag = engine.Tags()->Tag(name);
            if (!tag) {
                tag = engine.Tags()->Add(name);
            }
            tag->TagValue = value;
        }
        EXPECT_EQ(engine.ReplaceTags(c.in), c.out);
    }
}

TEST(TemplateReplace, ABracketedNameWithoutATagFailsTheWholeCall) {
    clsTemplate engine;
    // ReplaceTags makes no tags itself, so a closed name in braces has to be known before the
    // call, through OpenFile, ReadTags or Add. An opening that is never closed is no error and
    // stays in the text, as a case above shows.
    EXPECT_ZELVO_ERROR(engine.ReplaceTags("a {{Unknown}} b"), zelvo::vbrt::err::ObjectNotSet,
                       "Zelvo.clsTemplate.ReplaceTags");
}

TEST(TemplateReplace, BuiltInTagsAtTheirOwnValuesOnlyLoseTheirBraces) {
    clsTemplate engine;
    EXPECT_EQ(engine.ReplaceTags("Sub {{ProcName}}_{{Sub}}()"), "Sub ProcName_Sub()");
}

TEST(TemplateReplace, ManyTagsOverALongText) {
    clsTemplate engine;
    std::string text;
    std::string expected;
    for (int i = 0; i < 2000; ++i) {
        // The closing "x" keeps one name from being the start of another: Tag1 would be found
        // inside Tag10, but Tag1x is not part of Tag10x. Without it the plain pass would replace
        // parts of longer names and spoil the expected text.
        const std::string name = "Tag" + std::to_string(i) + "x";
        engine.Tags()->Add(name)->TagValue = "v" + std::to_string(i);
        // Each name appears once in braces and once plain, so both passes have work for every tag;
        // tag 7 contributes "v7 v7;" to the result.
        text += "{{" + name + "}} " + name + ";";
        expected += "v" + std::to_string(i) + " v" + std::to_string(i) + ";";
    }
    EXPECT_EQ(engine.ReplaceTags(text), expected);
}

} // namespace

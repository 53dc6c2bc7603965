// Hostile tag texts: huge numbers of tags, braces that never close, names made of braces. The
// template's own text never fails replacement, and nothing grows quadratically.
#include "TestSupport.h"
#include "model/clsModule.h"
#include "template/clsTemplate.h"
#include "template/clsTemplateTag.h"
#include "template/clsTemplateTags.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using testing_support::TempDir;
using testing_support::WriteBytes;

std::size_t CountTags(const zelvo::clsTemplateTags& tags) {
    std::size_t n = 0;
    for (const auto& tag : tags) {
        static_cast<void>(tag);
        ++n;
    }
    return n;
}

// A class template whose declarations name 100,000 distinct tags, ten to a line.
TEST(HostileTagsTest, OpensAndReplacesATemplateWithAHundredThousandTags) {
    constexpr std::size_t tags = 100000;
    std::string file = "VERSION 1.0 CLASS\r\nBEGIN\r\nEND\r\nAttribute VB_Name = \"Many\"\r\n";
    std::string line;
    std::string expected;
    for (std::size_t n = 0; n < tags; ++n) {
        line += "{{T" + std::to_string(n) + "}} ";
        expected += "T" + std::to_string(n) + " ";
        if (n % 10 == 9) {
            file += "' " + line + "\r\n";
            line.clear();
        }
    }
    TempDir dir;
    WriteBytes(dir.File("Many.cls"), file);
    zelvo::clsTemplate engine;
    engine.OpenFile(dir.File("Many.cls"));
    ASSERT_TRUE(engine.Initialized());
    EXPECT_EQ(CountTags(*engine.Tags()), tags + zelvo::BuiltInTagNames.size());
    EXPECT_EQ(engine.Tags()->Tag("t99999")->TagName, "T99999");
    // The 16-bit count cannot tell 100,005: it raises overflow instead of wrapping around.
    EXPECT_ZELVO_ERROR(engine.Tags()->Count(), zelvo::vbrt::err::Overflow,
                       "Zelvo.clsTemplateTags.Count");

    // Every value equals its name: one bracketed pass over 100,000 tags, no plain-name pass.
    std::string all;
    for (std::size_t n = 0; n < tags; ++n) {
        all += "{{T" + std::to_string(n) + "}} ";
    }
    EXPECT_TRUE(engine.ReplaceTags(all) == expected);
    engine.Tags()->Tag("T5")->TagValue = "nFive";
    EXPECT_EQ(engine.ReplaceTags("{{T5}} = T5 + T50"), "nFive = nFive + nFive0");
}

// Texts that a template may hold. Each is collected and then replaced with every tag valued
// "<v>": a name ReadTags collected must be found again by ReplaceTags, never raising 91.
TEST(HostileTagsTest, ReplacesEveryTextItCollectedTagsFrom) {
    const struct {
        const char* name;
        std::string text;
        std::string replaced;
    } cases[] = {
        {"an empty name", "x = {{}}", "x = <v>"},
        {"a name of braces", "{{{{}}}}", "<v>}}"},
        {"nested opening", "{{a{{b}} c", "<v> c"},
        {"closing first", "}}{{x}}{{", "}}<v>{{"},
        {"extra closing", "{{x}}}}", "<v>}}"},
        {"a NUL in the name", std::string("{{a\0b}}", 7), "<v>"},
        {"an unclosed opening after a tag", "{{x}} and {{y", "<v> and {{y"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        zelvo::clsTemplate engine;
        engine.ReadTags(c.text);
        for (const auto& tag : *engine.Tags()) {
            if (!tag->IsControlTag && tag->TagName != "Sub" && tag->TagName != "ProcName" &&
                tag->TagName != "ModuleName" && tag->TagName != "CurrDate" &&
                tag->TagName != "CurrTime") {
                tag->TagValue = "<v>";
            }
        }
        EXPECT_EQ(engine.ReplaceTags(c.text), c.replaced);
    }
}

// Openings that never close end both scans at once and leave the text whole.
TEST(HostileTagsTest, LeavesAMillionUnclosedOpeningsWhole) {
    const std::string text = "x = 1 " + std::string(2 * 1000000, '{');
    zelvo::clsTemplate engine;
    engine.ReadTags(text);
    EXPECT_EQ(CountTags(*engine.Tags()), zelvo::BuiltInTagNames.size());
    EXPECT_TRUE(engine.ReplaceTags(text) == text);
}

// A value that is itself the tag in braces is inserted, not expanded again: each pass goes on
// after what it inserted, so the text grows once per occurrence and the call ends. (The
// plain-name pass then puts the value in place of each bare "a", braces around it.)
TEST(HostileTagsTest, InsertsValuesThatHoldTheirOwnTagWithoutExpandingThemAgain) {
    zelvo::clsTemplate engine;
    engine.ReadTags("{{a}}");
    engine.Tags()->Tag("a")->TagValue = "{{a}}{{a}}";
    const std::string once = "{{{{a}}{{a}}}}";
    EXPECT_EQ(engine.ReplaceTags("{{a}}{{a}}"), once + once + once + once);
}

} // namespace

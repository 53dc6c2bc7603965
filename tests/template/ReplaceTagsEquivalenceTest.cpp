// The plain-name pass of ReplaceTags against the simplest reading of its rule, tag by tag over
// the whole text (ReplaceByEveryTag.h). Texts and tags come from a small
// alphabet of mixed case so that names overlap, nest and appear across inserted values.
#include "template/ReplaceByEveryTag.h"
#include "template/clsTemplate.h"
#include "template/clsTemplateTag.h"
#include "template/clsTemplateTags.h"
#include "vbrt/Text.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using zelvo::clsTemplate;

using zelvo::oracle::ReplaceByEveryTag;

// Add can return null, and that pair is then passed over. Random lists can therefore be fed in as
// they are: the engine and the oracle read the same collection, so a skipped pair is missing for
// both.
void AddTags(clsTemplate& engine,
             const std::vector<std::pair<std::string, std::string>>& nameValues) {
    for (const auto& [name, value] : nameValues) {
        if (const auto tag = engine.Tags()->Add(name)) {
            tag->TagValue = value;
        }
    }
}

// The order of tags matters: it is the order in which they are added and so the order in which
// they are applied.
struct Case {
    std::string_view what;
    std::vector<std::pair<std::string, std::string>> tags;
    std::string text;
    std::string expected;
};

// In the row with bcbcbc, aaa first becomes nine times bc. Read from the second letter, that is
// eight times cb between a leading b and a last c, so cb to Z gives b, eight Z and c. Matches that
// lie across two inserted values must be found.
TEST(ReplaceTagsEquivalenceTest, LaterTagsSeeTheValuesOfEarlierOnes) {
    const std::vector<Case> cases = {
        {"a value forms a later name with the text after it",
         {{"ab", "c"}, {"cd", "Z"}},
         "abd",
         "Z"},
        {"a value forms a later name with the text before it",
         {{"b", "c"}, {"ac", "Z"}},
         "ab",
         "Z"},
        {"an earlier tag never sees what a later one forms",
         {{"cd", "Z"}, {"ab", "c"}},
         "abd",
         "cd"},
        {"an empty value joins the text around it", {{"b", ""}, {"aa", "X"}}, "aBa", "X"},
        {"a value holding its own name is not searched again", {{"a", "aa"}}, "Aa", "aaaa"},
        {"a value of another case is still applied", {{"ab", "AB"}, {"AB", "x"}}, "ab", "AB"},
        {"a name inside a longer one goes first by order",
         {{"b", "q"}, {"abc", "X"}},
         "abc",
         "aqc"},
        {"the longer name first keeps the shorter one out",
         {{"abc", "X"}, {"b", "q"}},
         "abcb",
         "Xq"},
        {"overlapping occurrences are taken left to right", {{"aa", "b"}}, "aaa", "ba"},
        {"a chain of values runs through the order",
         {{"a", "b"}, {"b", "c"}, {"c", "d"}},
         "a",
         "d"},
        {"a value equal to its name changes nothing", {{"ab", "ab"}, {"b", "x"}}, "ab", "ax"},
        {"once values fill the text, a later name formed across them is found",
         {{"a", "bcbcbc"}, {"cb", "Z"}},
         "aaa",
         "bZZZZZZZZc"},
        {"once values fill the text, a later name is found in any case",
         {{"a", "BBBBBBBB"}, {"b", "c"}},
         "xaa",
         "x" + std::string(16, 'c')},
        {"once values fill the text, an earlier tag is not applied again",
         {{"b", "x"}, {"a", std::string(16, 'b')}, {"c", "y"}},
         "abc",
         std::string(16, 'b') + "xy"},
        {"once values fill the text, a tag without a name is passed over",
         {{"a", std::string(16, 'b')}, {"", "x"}, {"b", "c"}},
         "aa",
         std::string(32, 'c')},
    };
    for (const auto& c : cases) {
        clsTemplate engine;
        AddTags(engine, c.tags);
        EXPECT_EQ(engine.ReplaceTags(c.text), c.expected) << c.what;
        // The oracle has to meet the handwritten result too; the random tests below have nothing
        // but its answer to go by.
        EXPECT_EQ(ReplaceByEveryTag(c.text, *engine.Tags()), c.expected) << c.what;
    }
}

class RandomTags {
public:
    explicit RandomTags(std::uint32_t seed) : random_(seed) {}

    // Both limits are included, so a shortest of 0 can give an empty word. With a and b in two
    // cases and c in one, short names turn up often in the texts, in matching and in other case.
    std::string Word(std::size_t shortest, std::size_t longest) {
        static constexpr std::string_view Letters = "aAbBc";
        std::string word(Pick(shortest, longest), ' ');
        for (auto& letter : word) {
            letter = Letters[Pick(0, Letters.size() - 1)];
        }
        return word;
    }

    // Names of one to three letters, some inside others; values of every kind that matters.
    std::vector<std::pair<std::string, std::string>> Tags() {
        std::vector<std::pair<std::string, std::string>> tags(Pick(1, 8));
        // The names are filled in first because the second loop builds values from the name of any
        // tag in the list, including later ones and the tag itself.
        for (auto& [name, value] : tags) {
            name = Word(1, 3);
        }
        for (auto& [name, value] : tags) {
            const auto& other = tags[Pick(0, tags.size() - 1)].first;
            // Equal to the name, a tag changes nothing; empty, it joins its neighbours; made of
            // another tag's name, it starts chains, or nothing if that tag came earlier. The
            // folded name may differ in case alone and then still counts. Case 5 gives 7 to 19
            // letters for a name of at most three, so values soon outweigh the original text.
            switch (Pick(0, 6)) {
            case 0:
                value = name;
                break;
            case 1:
                value.clear();
                break;
            case 2:
                value = other;
                break;
            case 3:
                value = Word(0, 1) + other + Word(0, 1);
                break;
            case 4:
                value = zelvo::vbrt::FoldCase(name);
                break;
            case 5:
                value = Word(6, 14) + other + Word(0, 2);
                break;
            default:
                value = Word(1, 4);
                break;
            }
        }
        return tags;
    }

    // The seed makes a run repeatable, but the standard leaves the algorithm of
    // uniform_int_distribution open, so another standard library may draw other texts from the
    // same seed.
    std::size_t Pick(std::size_t lowest, std::size_t highest) {
        return std::uniform_int_distribution<std::size_t>(lowest, highest)(random_);
    }

private:
    std::mt19937 random_;
};

// Without the built-in tags every name is short, and so is the text searched around a value.
void RemoveBuiltInTags(clsTemplate& engine) {
    for (const auto name : zelvo::BuiltInTagNames) {
        engine.Tags()->Remove(std::string(name));
    }
}

TEST(ReplaceTagsEquivalenceTest, AgreesWithEveryTagInTurnOnRandomTexts) {
    RandomTags random(20240305);
    for (int trial = 0; trial < 20000; ++trial) {
        clsTemplate engine;
        // Even trials have short names alone; odd ones keep the longer built-in names in the
        // collection as well.
        if (trial % 2 == 0) {
            RemoveBuiltInTags(engine);
        }
        const auto tags = random.Tags();
        AddTags(engine, tags);
        for (int text = 0; text < 4; ++text) {
            // Now and then a text long enough for the values to fill beside many tags.
            const std::string input = random.Word(0, text == 0 ? 256 : 32);
            // Stops at the first difference and prints the trial and the text, which with the
            // fixed seed is enough to find the case again.
            ASSERT_EQ(engine.ReplaceTags(input), ReplaceByEveryTag(input, *engine.Tags()))
                << "trial " << trial << ", text \"" << input << "\"";
        }
    }
}

// The names are looked up through what was built for the collection as it stood: a tag added
// or removed since, or a value changed, must count at once.
TEST(ReplaceTagsEquivalenceTest, AgreesAfterTheTagsChange) {
    RandomTags random(7);
    for (int trial = 0; trial < 2000; ++trial) {
        clsTemplate engine;
        RemoveBuiltInTags(engine);
        AddTags(engine, random.Tags());
        // The same text serves all four checks, so a different result can come only from the
        // change to the tags.
        const std::string input = random.Word(0, 32);
        // ASSERT_EQ returns from this lambda and not from the test, so after a failure the later
        // checks and trials still run and may report more.
        const auto check = [&](std::string_view after) {
            ASSERT_EQ(engine.ReplaceTags(input), ReplaceByEveryTag(input, *engine.Tags()))
                << after << ", trial " << trial << ", text \"" << input << "\"";
        };
        check("first");
        AddTags(engine, random.Tags());
        check("added");
        // Needs a collection that is not empty; Tags gives at least one pair. The first tag is
        // applied before the others, so changing or removing it can alter what the later ones
        // find.
        const auto first = *engine.Tags()->begin();
        first->TagValue = random.Word(0, 3);
        check("value changed");
        engine.Tags()->Remove(first->TagName);
        check("removed");
    }
}

} // namespace

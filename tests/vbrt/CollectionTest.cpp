#include "vbrt/Collection.h"

#include <gtest/gtest.h>

#include "TestSupport.h"

namespace {

struct Thing {
    int id;
};

using Things = zelvo::vbrt::Collection<Thing>;

std::shared_ptr<Thing> Make(int id) {
    return std::make_shared<Thing>(Thing{id});
}

std::vector<int> Ids(const Things& things) {
    std::vector<int> ids;
    for (const auto& t : things) {
        ids.push_back(t->id);
    }
    return ids;
}

TEST(Collection, PositionsCountFromOneAndInsertBeforeOrAfter) {
    Things things;
    things.Add(Make(1));
    things.Add(Make(3));
    things.Add(Make(0), std::nullopt, 1);
    things.Add(Make(2), std::nullopt, std::nullopt, 2);
    things.Add(Make(4), std::nullopt, std::nullopt, 4);
    EXPECT_EQ(Ids(things), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(things[1]->id, 0);
    EXPECT_EQ(things[5]->id, 4);
    EXPECT_EQ(things.Count(), 5);
}

TEST(Collection, BadPositionsRaiseSubscriptOutOfRange) {
    Things things;
    things.Add(Make(1));
    EXPECT_ZELVO_ERROR(things[0], 9, "Zlv32");
    EXPECT_ZELVO_ERROR(things[2], 9, "Zlv32");
    EXPECT_ZELVO_ERROR(things.Remove(2), 9, "Zlv32");
    EXPECT_ZELVO_ERROR(things.Add(Make(2), std::nullopt, std::nullopt, 0), 9, "Zlv32");
    EXPECT_EQ(things.Count(), 1);
}

TEST(Collection, KeysIgnoreLetterCaseIncludingAnsiLetters) {
    Things things;
    things.Add(Make(1), "ProcName");
    things.Add(Make(2), "\xC4rger"); // Ärger
    EXPECT_EQ(things["PROCNAME"]->id, 1);
    EXPECT_EQ(things["\xE4RGER"]->id, 2);
    EXPECT_ZELVO_ERROR(things.Add(Make(3), "procname"), 457, "Zlv32");
    EXPECT_ZELVO_ERROR(things["missing"], 5, "Zlv32");
    things.Remove("procNAME");
    EXPECT_EQ(Ids(things), (std::vector<int>{2}));
    things.Add(Make(4), "ProcName"); // the key is free again
    EXPECT_EQ(things.Count(), 2);
}

TEST(Collection, PositionOfFindsTheVeryObject) {
    Things things;
    auto a = Make(7);
    things.Add(Make(7));
    things.Add(a);
    EXPECT_EQ(things.PositionOf(a.get()), 2);
    Thing other{7};
    EXPECT_EQ(things.PositionOf(&other), std::nullopt);
}

} // namespace

namespace {

TEST(Collection, ChangeKeyMovesTheObjectToTheEndAndRefusesAHeldKeyWithoutLoss) {
    Things things;
    auto first = Make(1);
    things.Add(first, "a");
    things.Add(Make(2), "b");
    things.Add(Make(3));
    things.ChangeKey(first, "c");
    EXPECT_EQ(Ids(things), (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(things["C"]->id, 1);
    EXPECT_ZELVO_ERROR(things["a"], 5, "Zlv32");
    EXPECT_ZELVO_ERROR(things.ChangeKey(first, "B"), 457, "Zlv32");
    EXPECT_EQ(Ids(things), (std::vector<int>{2, 3, 1}));
    things.ChangeKey(first, "C"); // its own key again
    EXPECT_EQ(things["c"]->id, 1);
    things.ChangeKey(Make(9), "z"); // not in the collection
    EXPECT_EQ(things.Count(), 3);
}

} // namespace

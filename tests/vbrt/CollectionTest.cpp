/*
 * Tests a collection that keeps shared objects in order and finds them by one-based position or by
 * a key that ignores letter case. Small tests fix the results and error numbers of single
 * operations. Two larger ones make the same changes to the collection and to a plain vector of
 * Held items, then let ExpectSameAs compare order, key lookup and positions.
 */
#include "vbrt/Collection.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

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
    // The arguments after the object are key, before and after. The order grows from 1,3 to 0,1,3,
    // then 0,1,2,3 by inserting after position 2, and ends with 4 after position 4.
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
    // Position 0 is refused for after as well, so it cannot stand for the start. The failed Add
    // leaves the count at 1.
    EXPECT_ZELVO_ERROR(things.Add(Make(2), std::nullopt, std::nullopt, 0), 9, "Zlv32");
    EXPECT_EQ(things.Count(), 1);
}

TEST(Collection, KeysIgnoreLetterCaseIncludingAnsiLetters) {
    Things things;
    things.Add(Make(1), "ProcName");
    // Keys are compared as ANSI bytes: C4 is the capital and E4 the small form of the same letter,
    // so folding ASCII alone would miss the match.
    things.Add(Make(2), "\xC4rger"); // Ärger
    EXPECT_EQ(things["PROCNAME"]->id, 1);
    EXPECT_EQ(things["\xE4RGER"]->id, 2);
    EXPECT_ZELVO_ERROR(things.Add(Make(3), "procname"), 457, "Zlv32");
    // An unknown key raises 5, while a bad position raises 9 and a key already held raises 457.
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
    // Both items have id 7, yet the second is found: the search compares addresses, not contents.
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
    // The new key moves the item from position 1 to the end, so positions read before the call no
    // longer hold.
    things.ChangeKey(first, "c");
    EXPECT_EQ(Ids(things), (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(things["C"]->id, 1);
    EXPECT_ZELVO_ERROR(things["a"], 5, "Zlv32");
    // Item 2 holds this key in another case. The refusal must come before the item is taken out,
    // or it would be lost.
    EXPECT_ZELVO_ERROR(things.ChangeKey(first, "B"), 457, "Zlv32");
    EXPECT_EQ(Ids(things), (std::vector<int>{2, 3, 1}));
    things.ChangeKey(first, "C"); // its own key again
    EXPECT_EQ(things["c"]->id, 1);
    // An object that is not in the collection is ignored: it is not added and no error is raised.
    things.ChangeKey(Make(9), "z"); // not in the collection
    EXPECT_EQ(things.Count(), 3);
}

} // namespace

namespace {

// A plain model of a collection: the items in order, each with its key if it has one.
struct Held {
    // Shared with the collection, so comparing pointers shows that the very same object is at the
    // expected place.
    std::shared_ptr<Thing> thing;
    std::optional<std::string> key;
};

// The collection holds the model's items in its order, and every key finds its item and the
// item's position.
void ExpectSameAs(const Things& things, const std::vector<Held>& model) {
    // The sizes must agree before the loop reads by offset. A failed ASSERT leaves just this
    // function, so callers that should stop need ASSERT_NO_FATAL_FAILURE.
    ASSERT_EQ(static_cast<std::size_t>(things.Count()), model.size());
    for (std::size_t i = 0; i < model.size(); ++i) {
        ASSERT_EQ(things.At(i), model[i].thing) << "at offset " << i;
        if (model[i].key) {
            ASSERT_EQ(things[*model[i].key], model[i].thing);
            // Offsets start at 0 and positions at 1, hence i + 1.
            ASSERT_EQ(things.PositionOf(model[i].thing.get()), static_cast<std::int64_t>(i + 1));
        }
    }
}

TEST(Collection, KeyedItemsKeepTheirPositionsThroughInsertsRemovalsAndKeyChanges) {
    Things things;
    std::vector<Held> model;
    std::mt19937 random(20240607); // a fixed seed: every run makes the same operations
    // The remainder of the generator's output is the same with every standard library, which a
    // standard distribution does not promise. n must not be 0.
    const auto below = [&](std::size_t n) {
        return static_cast<std::size_t>(random() % n);
    };
    int next = 0;
    // Unkeyed items come first, so the keys arrive in a collection that already has items.
    for (; next < 20; ++next) {
        things.Add(Make(next));
        model.push_back({things.At(static_cast<std::size_t>(next)), std::nullopt});
    }
    for (int step = 0; step < 4000; ++step) {
        const std::size_t count = model.size();
        const std::size_t choice = below(10);
        // Of the ten choices, five add, two remove by position, two remove by key and one changes
        // a key. With fewer than two items it always adds, so the other branches never call
        // below(0).
        if (choice < 5 || count < 2) { // add, keyed or not, before, after or at the end
            Held held{Make(next), std::nullopt};
            if (below(3) != 0) {
                held.key = "K" + std::to_string(next);
            }
            ++next;
            // The offset at which the item must end up in the model, by default the end.
            std::size_t at = count;
            if (const std::size_t where = below(4); where == 0 && count > 0) {
                at = below(count);
                things.Add(held.thing, held.key, static_cast<std::int64_t>(at + 1));
            } else if (where == 1 && count > 0) {
                // Inserting after position p puts the item at offset p, so at serves both as the
                // position and as the model offset. Before position p it would be offset p - 1.
                at = below(count) + 1;
                things.Add(held.thing, held.key, std::nullopt, static_cast<std::int64_t>(at));
            } else if (where == 2 && count > 0) {
                at = 1; // one spot again and again runs out of room between order numbers
                things.Add(held.thing, held.key, std::int64_t{2});
            } else {
                things.Add(held.thing, held.key);
            }
            model.insert(model.begin() + static_cast<std::ptrdiff_t>(at), held);
        } else if (choice < 7) { // remove by position
            const std::size_t at = below(count);
            things.Remove(static_cast<std::int64_t>(at + 1));
            model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
        } else if (choice < 9) { // remove by key, in another letter case
            const std::size_t at = below(count);
            if (model[at].key) {
                std::string key = *model[at].key;
                // Keys start with a capital K or N, so changing the first character is enough: K12
                // is removed as k12.
                key[0] = static_cast<char>(key[0] - 'A' + 'a');
                things.Remove(key);
                model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
            }
        } else { // a new key, or one another item holds
            const std::size_t at = below(count);
            const std::size_t other = below(count);
            // When both picks are the same item, its own key would raise no error, so that case
            // goes on to get a new key.
            if (other != at && model[other].key) {
                EXPECT_ZELVO_ERROR(things.ChangeKey(model[at].thing, *model[other].key), 457,
                                   "Zlv32");
            } else {
                // Takes its copy of the pointer before the erase below shifts the offsets. The N
                // and the running number make a key no other item has, and an item without a key
                // gets its first one here.
                Held held{model[at].thing, "N" + std::to_string(next++)};
                things.ChangeKey(held.thing, *held.key);
                model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
                // ChangeKey moves the item to the end, so the model does the same.
                model.push_back(held);
            }
        }
        ASSERT_NO_FATAL_FAILURE(ExpectSameAs(things, model)) << "after step " << step;
    }
}

// Inserting at one spot halves the room there every time, until the numbers are spread anew.
TEST(Collection, ManyInsertsAtOneSpotKeepEveryKeyedPosition) {
    const struct {
        const char* name;
        // Exactly one of before and after is set in each row; the offset computed below relies on
        // it.
        std::optional<std::int64_t> before;
        std::optional<std::int64_t> after;
    } spots[] = {
        {"before the first", 1, std::nullopt},
        {"after the first", std::nullopt, 1},
        {"before the second", 2, std::nullopt},
    };
    for (const auto& spot : spots) {
        SCOPED_TRACE(spot.name);
        Things things;
        std::vector<Held> model;
        for (int id = 0; id < 2; ++id) {
            model.push_back({Make(id), "edge" + std::to_string(id)});
            things.Add(model.back().thing, model.back().key);
        }
        // These 298 inserts are far more than the times a 64-bit gap can be halved, so the numbers
        // have to be spread anew on the way.
        for (int id = 2; id < 300; ++id) {
            Held held{Make(id), "k" + std::to_string(id)};
            things.Add(held.thing, held.key, spot.before, spot.after);
            // Before 1 gives offset 0, while after 1 and before 2 both give offset 1.
            const std::int64_t at = spot.before ? *spot.before - 1 : *spot.after;
            model.insert(model.begin() + static_cast<std::ptrdiff_t>(at), held);
        }
        ExpectSameAs(things, model);
        // Removes one of the first two items and one from the middle of the run, to show that keys
        // and positions still agree after the numbers were spread.
        things.Remove("edge1");
        things.Remove("k150");
        std::erase_if(model, [](const Held& h) { return h.key == "edge1" || h.key == "k150"; });
        ExpectSameAs(things, model);
    }
}

} // namespace

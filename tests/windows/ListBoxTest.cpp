/*
 * Checks the list box through its public calls: where items land, how the newest and current
 * positions shift, how selection depends on the mode, and which errors bad calls raise. The larger
 * tests are tables whose rows pair an action or input with the state or error expected afterwards.
 * The loop after each table builds a new list for every row, so rows can't affect one another. A
 * getter and its setter share one name and differ by an extra argument: ListIndex() reads the
 * current position, ListIndex(1) chooses one. Positions count from 0, and -1 means none.
 */
#include "windows/ListBox.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "windows/ControlErrors.h"

namespace {

using zelvo::ListBox;
using zelvo::MultiSelectMode;

std::vector<std::string> Items(const ListBox& list) {
    std::vector<std::string> items;
    // The counter is as narrow as the positions themselves. That is enough even for a full list,
    // because i only has to reach 32767 to end the loop.
    for (std::int16_t i = 0; i < list.ListCount(); ++i) {
        items.push_back(list.List(i));
    }
    return items;
}

// b, d, f, added out of order into a sorted list.
ListBox Bdf() {
    ListBox list(true);
    // d lands at 0, b pushes it to 1, and f goes to 2. Because f is added last, tests that start
    // from this list find NewIndex at 2 and no current item.
    for (const char* item : {"d", "b", "f"}) {
        list.AddItem(item);
    }
    return list;
}

// NewIndex is read after every single AddItem because it tells where the item landed at that
// moment, not where it ends up. With banana, Apple, cherry the readings are 0, 0, 2: Apple takes 0
// and pushes banana to 1.
TEST(ListBoxTest, AddItemPlacesItemsInListOrder) {
    struct Case {
        const char* name;
        bool sorted;
        std::vector<std::string> added;
        std::vector<std::string> order;
        std::vector<std::int16_t> newIndexes; // NewIndex after each AddItem
    };
    // The equal-items row traces as follows: beta goes to 0, Alpha before it to 0, BETA behind
    // beta to 2, alpha behind Alpha to 1, and Beta behind BETA to 4. In the declarations row
    // Command10 follows Command1_Click because an underscore sorts before a digit, so it lands at
    // 2 and moves the Public line to 3.
    const Case cases[] = {
        {"unsorted keeps the added order", false, {"b", "A", "c"}, {"b", "A", "c"}, {0, 1, 2}},
        {"case ignored",
         true,
         {"banana", "Apple", "cherry"},
         {"Apple", "banana", "cherry"},
         {0, 0, 2}},
        // Equal items without regard to case stay in the order they were added.
        {"equal items in added order",
         true,
         {"beta", "Alpha", "BETA", "alpha", "Beta"},
         {"Alpha", "alpha", "beta", "BETA", "Beta"},
         {0, 0, 2, 1, 4}},
        {"non-letters, digits, letters",
         true,
         {"apple", "10", "_private", " blank", "Zed"},
         {" blank", "_private", "10", "apple", "Zed"},
         {0, 0, 0, 0, 4}},
        {"declaration texts",
         true,
         {"Declarations", "Private Sub Command1_Click()", "Public Function Area() As Double",
          "Private Sub Command10_Click()"},
         {"Declarations", "Private Sub Command1_Click()", "Private Sub Command10_Click()",
          "Public Function Area() As Double"},
         {0, 1, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListBox list(c.sorted);
        std::vector<std::int16_t> newIndexes;
        for (const std::string& item : c.added) {
            list.AddItem(item);
            newIndexes.push_back(list.NewIndex());
        }
        EXPECT_EQ(Items(list), c.order);
        EXPECT_EQ(newIndexes, c.newIndexes);
        EXPECT_EQ(list.ListCount(), static_cast<std::int16_t>(c.order.size()));
        EXPECT_EQ(list.Sorted(), c.sorted);
    }
}

// An explicit index overrides the sort order, so the list may stop being sorted: z stays ahead of
// b, and a stays behind f.
TEST(ListBoxTest, AddItemAtAnIndexPutsItThereEvenWhenSorted) {
    ListBox list = Bdf();
    list.AddItem("z", 0);
    EXPECT_EQ(list.NewIndex(), 0);
    // The count itself, 4 by now, is the highest index AddItem accepts, and it appends.
    list.AddItem("a", list.ListCount());
    EXPECT_EQ(list.NewIndex(), 4);
    EXPECT_EQ(Items(list), (std::vector<std::string>{"z", "b", "d", "f", "a"}));
}

// Text goes with ListIndex: it is the current item's text, or empty when ListIndex is -1. NewIndex
// moves independently, so each row states all three.
TEST(ListBoxTest, NewIndexAndListIndexFollowTheItems) {
    struct Case {
        const char* name;
        // Runs on a sorted b, d, f list with NewIndex 2 and ListIndex -1.
        std::function<void(ListBox&)> act;
        std::vector<std::string> items;
        std::int16_t newIndex;
        std::int16_t listIndex;
        std::string text;
    };
    const Case cases[] = {
        {"fresh list", [](ListBox&) {}, {"b", "d", "f"}, 2, -1, ""},
        {"ListIndex chooses", [](ListBox& l) { l.ListIndex(1); }, {"b", "d", "f"}, 2, 1, "d"},
        {"ListIndex -1 chooses none",
         [](ListBox& l) {
             // Choosing d first gives the next call something to clear; a new list is at -1
             // anyway.
             l.ListIndex(1);
             l.ListIndex(-1);
         },
         {"b", "d", "f"},
         2,
         -1,
         ""},
        // An item added or removed before the current one moves it along.
        {"added before",
         [](ListBox& l) {
             l.ListIndex(1);
             // a sorts to 0, so d moves from 1 to 2 and ListIndex must follow it to keep naming
             // the same item.
             l.AddItem("a");
         },
         {"a", "b", "d", "f"},
         0,
         2,
         "d"},
        {"added after",
         [](ListBox& l) {
             l.ListIndex(1);
             l.AddItem("e");
         },
         {"b", "d", "e", "f"},
         2,
         1,
         "d"},
        // Any removal leaves no NewIndex.
        {"removed before",
         [](ListBox& l) {
             l.ListIndex(1);
             // d slides from 1 to 0 and stays current.
             l.RemoveItem(0);
         },
         {"d", "f"},
         -1,
         0,
         "d"},
        {"removed after",
         [](ListBox& l) {
             l.ListIndex(1);
             l.RemoveItem(2);
         },
         {"b", "d"},
         -1,
         1,
         "d"},
        {"current removed",
         [](ListBox& l) {
             l.ListIndex(1);
             // f slides into position 1 but does not become current. Losing the current item
             // leaves none chosen.
             l.RemoveItem(1);
         },
         {"b", "f"},
         -1,
         -1,
         ""},
        {"added after a removal",
         [](ListBox& l) {
             l.RemoveItem(0);
             // The removal set NewIndex to -1; this add makes it valid again, with c landing at 0
             // ahead of d.
             l.AddItem("c");
         },
         {"c", "d", "f"},
         0,
         -1,
         ""},
        {"cleared",
         [](ListBox& l) {
             l.ListIndex(1);
             l.Clear();
         },
         {},
         -1,
         -1,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListBox list = Bdf();
        c.act(list);
        EXPECT_EQ(Items(list), c.items);
        EXPECT_EQ(list.NewIndex(), c.newIndex);
        EXPECT_EQ(list.ListIndex(), c.listIndex);
        EXPECT_EQ(list.Text(), c.text);
    }
}

// The values are the two ends of the 32-bit range, so any narrowing on the way in or out would
// show.
TEST(ListBoxTest, ItemDataTravelsWithItsItem) {
    ListBox list(true);
    list.AddItem("b");
    // Setting the value through NewIndex right after the add reaches the right item wherever
    // sorting put it. Later adds may move that item, and its value has to move too.
    list.ItemData(list.NewIndex(), std::numeric_limits<std::int32_t>::min());
    list.AddItem("c");
    list.ItemData(list.NewIndex(), std::numeric_limits<std::int32_t>::max());
    list.AddItem("a");
    // a was added last and took position 0, pushing b to 1 and c to 2. It was given no value, so
    // it reads 0.
    EXPECT_EQ(list.ItemData(0), 0);
    EXPECT_EQ(list.ItemData(1), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(list.ItemData(2), std::numeric_limits<std::int32_t>::max());

    // A new text stays where its item is, sorted or not.
    list.List(0, "z");
    // z replaced a at 0 and stays there, although sorting would put it last.
    EXPECT_EQ(Items(list), (std::vector<std::string>{"z", "b", "c"}));
}

// The error depends on the kind of call: a bad ListIndex is a bad property value, a bad AddItem or
// RemoveItem index a bad argument, and a bad List, ItemData or Selected index a bad property
// index. With three items, ListIndex takes -1 to 2, AddItem 0 to 3, and the others 0 to 2.
TEST(ListBoxTest, BadIndexesRaiseThePlatformsErrors) {
    using namespace zelvo::ctlerr;
    constexpr std::int32_t InvalidArgument = zelvo::vbrt::err::InvalidArgument;
    struct Case {
        const char* name;
        std::function<void(ListBox&)> act;
        std::int32_t number;
    };
    const Case cases[] = {
        {"ListIndex past the end", [](ListBox& l) { l.ListIndex(3); }, InvalidPropertyValue},
        {"ListIndex below -1", [](ListBox& l) { l.ListIndex(-2); }, InvalidPropertyValue},
        {"AddItem past the end", [](ListBox& l) { l.AddItem("x", 4); }, InvalidArgument},
        {"AddItem negative", [](ListBox& l) { l.AddItem("x", -1); }, InvalidArgument},
        {"RemoveItem past the end", [](ListBox& l) { l.RemoveItem(3); }, InvalidArgument},
        {"RemoveItem negative", [](ListBox& l) { l.RemoveItem(-1); }, InvalidArgument},
        {"List past the end", [](ListBox& l) { (void)l.List(3); }, InvalidPropertyArrayIndex},
        {"List -1", [](ListBox& l) { (void)l.List(-1); }, InvalidPropertyArrayIndex},
        {"set List", [](ListBox& l) { l.List(3, "x"); }, InvalidPropertyArrayIndex},
        {"ItemData", [](ListBox& l) { (void)l.ItemData(3); }, InvalidPropertyArrayIndex},
        {"set ItemData", [](ListBox& l) { l.ItemData(-1, 7); }, InvalidPropertyArrayIndex},
        {"Selected", [](ListBox& l) { (void)l.Selected(3); }, InvalidPropertyArrayIndex},
        {"set Selected", [](ListBox& l) { l.Selected(-1, true); }, InvalidPropertyArrayIndex},
        {"ListIndex of an empty list",
         [](ListBox& l) {
             l.Clear();
             // Position 0 is past the end once the list is empty; only -1 would be accepted.
             l.ListIndex(0);
         },
         InvalidPropertyValue},
        {"RemoveItem of an empty list",
         [](ListBox& l) {
             l.Clear();
             l.RemoveItem(0);
         },
         InvalidArgument},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListBox list = Bdf();
        EXPECT_ZELVO_ERROR(c.act(list), c.number, "Zlv32");
    }

    // A refused change changes nothing.
    ListBox list = Bdf();
    // With d current and f newest, a refused call that had already altered something would show up
    // in ListIndex, NewIndex or the items.
    list.ListIndex(1);
    EXPECT_ZELVO_ERROR(list.ListIndex(3), InvalidPropertyValue, "Zlv32");
    EXPECT_ZELVO_ERROR(list.RemoveItem(3), InvalidArgument, "Zlv32");
    EXPECT_EQ(list.ListIndex(), 1);
    EXPECT_EQ(list.NewIndex(), 2);
    EXPECT_EQ(Items(list), (std::vector<std::string>{"b", "d", "f"}));
}

TEST(ListBoxTest, SelectedFollowsTheMultiSelectMode) {
    struct Case {
        const char* name;
        MultiSelectMode mode;
        std::function<void(ListBox&)> act;
        // One flag per item, in list order, so {0, 1, 0, 1} means that b and d are selected.
        std::vector<bool> selected;
        std::int16_t selCount;
        std::int16_t listIndex;
    };
    // The order matters: item 3 is selected last, so it gets the focus, and in single mode it is
    // the only one left selected.
    const auto selectOneAndThree = [](ListBox& l) {
        l.Selected(1, true);
        l.Selected(3, true);
    };
    const Case cases[] = {
        // With multi-selection each item is selected on its own; the focus goes to the item
        // selected last.
        {"extended", MultiSelectMode::Extended, selectOneAndThree, {0, 1, 0, 1}, 2, 3},
        {"simple", MultiSelectMode::Simple, selectOneAndThree, {0, 1, 0, 1}, 2, 3},
        {"deselecting keeps the focus",
         MultiSelectMode::Extended,
         [&](ListBox& l) {
             selectOneAndThree(l);
             // ListIndex stays at 3 although that item is no longer selected. With multi-selection
             // the focus and the selection are separate.
             l.Selected(3, false);
         },
         {0, 1, 0, 0},
         1,
         3},
        {"ListIndex selects one alone",
         MultiSelectMode::Extended,
         [&](ListBox& l) {
             selectOneAndThree(l);
             l.ListIndex(2);
         },
         {0, 0, 1, 0},
         1,
         2},
        {"ListIndex -1 selects none",
         MultiSelectMode::Extended,
         [&](ListBox& l) {
             selectOneAndThree(l);
             l.ListIndex(-1);
         },
         {0, 0, 0, 0},
         0,
         -1},
        {"removed item takes its selection along",
         MultiSelectMode::Extended,
         [&](ListBox& l) {
             selectOneAndThree(l);
             // Removing b moves d from 3 to 2, and both its selection and the focus move with it.
             l.RemoveItem(1);
         },
         {0, 0, 1},
         1,
         2},
        {"added item is not selected",
         MultiSelectMode::Extended,
         [&](ListBox& l) {
             selectOneAndThree(l);
             // The new item at 0 shifts the selected positions from 1 and 3 to 2 and 4, and the
             // focus from 3 to 4.
             l.AddItem("x", 0);
         },
         {0, 0, 1, 0, 1},
         2,
         4},
        // Without it, the selected item is the ListIndex item.
        {"single: the last one wins", MultiSelectMode::None, selectOneAndThree, {0, 0, 0, 1}, 1, 3},
        {"single: deselecting the current",
         MultiSelectMode::None,
         [](ListBox& l) {
             l.Selected(1, true);
             // In single mode the selection is the current item, so deselecting it sets ListIndex
             // back to -1.
             l.Selected(1, false);
         },
         {0, 0, 0, 0},
         0,
         -1},
        {"single: deselecting another",
         MultiSelectMode::None,
         [](ListBox& l) {
             l.Selected(1, true);
             // Item 2 was not selected, so nothing changes and item 1 stays current.
             l.Selected(2, false);
         },
         {0, 1, 0, 0},
         1,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListBox list(false, c.mode);
        for (const char* item : {"a", "b", "c", "d"}) {
            list.AddItem(item);
        }
        c.act(list);
        std::vector<bool> selected;
        for (std::int16_t i = 0; i < list.ListCount(); ++i) {
            selected.push_back(list.Selected(i));
        }
        EXPECT_EQ(selected, c.selected);
        EXPECT_EQ(list.SelCount(), c.selCount);
        EXPECT_EQ(list.ListIndex(), c.listIndex);
        EXPECT_EQ(list.MultiSelect(), c.mode);
    }
}

// Positions are signed 16-bit numbers, so a full list uses 0 to 32766 and its count, 32767, is the
// largest value the type holds.
TEST(ListBoxTest, HoldsAtMost32767Items) {
    ListBox list;
    for (int i = 0; i < std::numeric_limits<std::int16_t>::max(); ++i) {
        list.AddItem("x");
    }
    EXPECT_EQ(list.NewIndex(), 32766);
    EXPECT_ZELVO_ERROR(list.AddItem("y"), zelvo::vbrt::err::Overflow, "Zlv32");
    // The index is valid, so it is the count alone that makes this call fail.
    EXPECT_ZELVO_ERROR(list.AddItem("y", 0), zelvo::vbrt::err::Overflow, "Zlv32");
    EXPECT_EQ(list.ListCount(), 32767);
    // Still x, so the refused insertion at 0 left nothing behind.
    EXPECT_EQ(list.List(0), "x");
}

} // namespace

/*
 * Pins how a combo box keeps its text, its chosen index and its sorted items in step. An editable
 * combo owns a text that may differ from its items; a drop-down list shows the chosen item or
 * nothing. Setting the index or the text updates the other, and the index follows the chosen item
 * when an addition shifts it. Refused changes raise a control error and leave the choice as it
 * was.
 */
#include "windows/ComboBox.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "TestSupport.h"
#include "windows/ControlErrors.h"

namespace {

using zelvo::ComboBox;
using zelvo::ComboStyle;

// The items go in out of order and the box sorts them, so the indexes used below are alpha 0, beta
// 1 and gamma 2.
ComboBox Greek(ComboStyle style) {
    ComboBox combo(true, style);
    for (const char* item : {"gamma", "alpha", "beta"}) {
        combo.AddItem(item);
    }
    return combo;
}

TEST(ComboBoxTest, TextIsTheEditTextOrTheChosenItem) {
    struct Case {
        const char* name;
        std::function<void(ComboBox&)> act;
        // What an editable combo and a drop-down list show afterwards, and their ListIndex.
        std::string comboText;
        std::string listText;
        std::int16_t listIndex;
    };
    const Case cases[] = {
        {"nothing chosen", [](ComboBox&) {}, "", "", -1},
        {"item chosen", [](ComboBox& c) { c.ListIndex(1); }, "beta", "beta", 1},
        {"none chosen again",
         [](ComboBox& c) {
             c.ListIndex(1);
             c.ListIndex(-1);
         },
         "", "", -1},
        {"text names an item without regard to case", [](ComboBox& c) { c.Text("BETA"); }, "BETA",
         "beta", 1},
        {"item added before the chosen one",
         [](ComboBox& c) {
             c.ListIndex(1);
             c.AddItem("aardvark");
         },
         "beta", "beta", 2},
        // The edit text outlives its item; a drop-down list has nothing left to show.
        {"chosen item removed",
         [](ComboBox& c) {
             c.ListIndex(1);
             c.RemoveItem(1);
         },
         "beta", "", -1},
        {"cleared",
         [](ComboBox& c) {
             c.ListIndex(1);
             c.Clear();
         },
         "", "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ComboBox combo = Greek(ComboStyle::DropdownCombo);
        ComboBox list = Greek(ComboStyle::DropdownList);
        // Both styles go through the same steps, and only the text may come out different.
        c.act(combo);
        c.act(list);
        EXPECT_EQ(combo.Text(), c.comboText);
        EXPECT_EQ(combo.ListIndex(), c.listIndex);
        EXPECT_EQ(list.Text(), c.listText);
        EXPECT_EQ(list.ListIndex(), c.listIndex);
    }
}

TEST(ComboBoxTest, OnlyAnEditableComboTakesAnyText) {
    ComboBox combo = Greek(ComboStyle::DropdownCombo);
    combo.ListIndex(1);
    // No item is called delta, so the edit text stands alone and the choice is given up.
    combo.Text("delta");
    EXPECT_EQ(combo.Text(), "delta");
    EXPECT_EQ(combo.ListIndex(), -1);

    ComboBox list = Greek(ComboStyle::DropdownList);
    list.ListIndex(1);
    EXPECT_ZELVO_ERROR(list.Text("delta"), zelvo::ctlerr::TextReadOnly, "Zlv32");
    // With three items, 3 is one past the last index.
    EXPECT_ZELVO_ERROR(list.ListIndex(3), zelvo::ctlerr::InvalidPropertyValue, "Zlv32");
    EXPECT_EQ(list.Text(), "beta");
    EXPECT_EQ(list.ListIndex(), 1);
}

TEST(ComboBoxTest, TheItemAddedLastCanBeChosenByNewIndex) {
    ComboBox combo(true, ComboStyle::DropdownList);
    for (const char* item : {"Declarations", "Private Sub b()", "Private Sub a()"}) {
        combo.AddItem(item);
    }
    // NewIndex gives the place after sorting, not the order of adding: the item added third lands
    // at 1, between Declarations and Private Sub b().
    combo.ListIndex(combo.NewIndex());
    EXPECT_EQ(combo.ListIndex(), 1);
    EXPECT_EQ(combo.Text(), "Private Sub a()");
    EXPECT_EQ(combo.List(0), "Declarations");
    EXPECT_EQ(combo.Style(), ComboStyle::DropdownList);
}

} // namespace

/*
 * Tests a grid of text cells with its current cell, selection, column widths and fixed rows and
 * columns. Rows and columns count from 0, the fixed ones included, and at least one of each must
 * stay unfixed. Setting the current cell resets the selection to it, whereas the selection bounds
 * move without it; both are pulled back when the rows or columns beneath them go. A bad index or
 * count raises a control error and leaves the cells alone. Several tests start from ThreeTags: a
 * header and the rows a, b and c.
 */
#include "windows/Grid.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "windows/ControlErrors.h"

namespace {

using zelvo::Grid;

std::vector<std::string> RowCells(const Grid& grid, std::int16_t row) {
    std::vector<std::string> cells;
    for (std::int16_t col = 0; col < grid.Cols(); ++col) {
        cells.push_back(grid.TextMatrix(row, col));
    }
    return cells;
}

std::vector<std::string> Column(const Grid& grid, std::int16_t col) {
    std::vector<std::string> cells;
    for (std::int16_t row = 0; row < grid.Rows(); ++row) {
        cells.push_back(grid.TextMatrix(row, col));
    }
    return cells;
}

// A header row and three rows of two cells, none of them fixed columns.
Grid ThreeTags() {
    // Two rows, two columns, one fixed row and no fixed column.
    Grid grid(2, 2, 1, 0);
    grid.TextMatrix(0, 0, "Tag Name");
    for (const char* row : {"a\t1", "b\t2", "c\t3"}) {
        grid.AddItem(row);
    }
    // The grid began with an empty row under the header. It can go only now, because the last row
    // that is not fixed cannot be removed; the rows a, b and c then move up to 1, 2 and 3.
    grid.RemoveItem(1);
    return grid;
}

TEST(GridTest, StartsWithThePlatformsDefaults) {
    const Grid grid;
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.Cols(), 2);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.FixedCols(), 1);
    // The current cell is the first that is not fixed, and it is the selection.
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Col(), 1);
    EXPECT_EQ(grid.SelStartRow(), 1);
    EXPECT_EQ(grid.SelEndRow(), 1);
    EXPECT_EQ(grid.SelStartCol(), 1);
    EXPECT_EQ(grid.SelEndCol(), 1);
    EXPECT_EQ(grid.ColWidth(0), Grid::DefaultColWidth);
    EXPECT_EQ(grid.Text(), "");
}

TEST(GridTest, AddItemSplitsItsTextAtTabs) {
    struct Case {
        const char* name;
        std::string item;
        std::vector<std::string> cells;
    };
    const Case cases[] = {
        {"one per column", "a\tb\tc", {"a", "b", "c"}},
        {"fewer cells", "a", {"a", "", ""}},
        {"empty", "", {"", "", ""}},
        {"empty cell between", "a\t\tc", {"a", "", "c"}},
        {"leading tab", "\tb", {"", "b", ""}},
        {"more cells than columns", "a\tb\tc\td", {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grid grid(2, 3, 1, 0);
        // Without an index the item goes to the end, here row 2 after the header and the empty row
        // 1.
        grid.AddItem(c.item);
        EXPECT_EQ(grid.Rows(), 3);
        EXPECT_EQ(RowCells(grid, 2), c.cells);
    }
}

TEST(GridTest, AddItemAndRemoveItemWorkOnTheRowsThatAreNotFixed) {
    Grid grid = ThreeTags();
    EXPECT_EQ(Column(grid, 0), (std::vector<std::string>{"Tag Name", "a", "b", "c"}));

    grid.AddItem("first\tx", 1);
    // An index equal to the row count appends. The insertion before it made five rows, so this one
    // lands in row 5.
    grid.AddItem("last\ty", grid.Rows());
    EXPECT_EQ(Column(grid, 0),
              (std::vector<std::string>{"Tag Name", "first", "a", "b", "c", "last"}));
    EXPECT_EQ(RowCells(grid, 5), (std::vector<std::string>{"last", "y"}));

    // Rows go until one that is not fixed remains; that one stays.
    while (grid.Rows() > 2) {
        grid.RemoveItem(1);
    }
    EXPECT_EQ(Column(grid, 0), (std::vector<std::string>{"Tag Name", "last"}));
    EXPECT_ZELVO_ERROR(grid.RemoveItem(1), zelvo::ctlerr::CannotRemoveLastNonFixedRow, "Zlv32");
    EXPECT_EQ(grid.Rows(), 2);
}

TEST(GridTest, RowsAndColsGrowAndShrinkAtTheEnd) {
    Grid grid = ThreeTags();
    grid.Cols(3);
    EXPECT_EQ(RowCells(grid, 1), (std::vector<std::string>{"a", "1", ""}));
    EXPECT_EQ(grid.ColWidth(2), Grid::DefaultColWidth);
    grid.Rows(6);
    EXPECT_EQ(RowCells(grid, 5), (std::vector<std::string>{"", "", ""}));
    // Cutting from the end drops rows 2 to 5 and then the second and third columns, which leaves
    // the header and a.
    grid.Rows(2);
    grid.Cols(1);
    EXPECT_EQ(Column(grid, 0), (std::vector<std::string>{"Tag Name", "a"}));
    EXPECT_EQ(grid.Cols(), 1);
}

TEST(GridTest, TheCurrentCellAndTheSelection) {
    Grid grid = ThreeTags();
    grid.Row(2);
    grid.Col(1);
    EXPECT_EQ(grid.Text(), "2");
    grid.Text("two");
    EXPECT_EQ(grid.TextMatrix(2, 1), "two");

    // A range, as the user drags it: bound by bound, in either direction.
    grid.SelStartRow(3);
    grid.SelEndRow(1);
    grid.SelStartCol(0);
    grid.SelEndCol(1);
    // The bounds are not put in order: a drag upwards keeps its start of 3 and its end of 1.
    EXPECT_EQ(grid.SelStartRow(), 3);
    EXPECT_EQ(grid.SelEndRow(), 1);
    EXPECT_EQ(grid.SelStartCol(), 0);
    EXPECT_EQ(grid.SelEndCol(), 1);
    // Changing the selection has left the current cell in row 2.
    EXPECT_EQ(grid.Row(), 2);

    // Moving the current cell makes it the whole selection again.
    grid.Row(1);
    EXPECT_EQ(grid.SelStartRow(), 1);
    EXPECT_EQ(grid.SelEndRow(), 1);
    EXPECT_EQ(grid.SelStartCol(), 1);
    EXPECT_EQ(grid.SelEndCol(), 1);
    grid.Col(0);
    EXPECT_EQ(grid.SelStartCol(), 0);
    EXPECT_EQ(grid.SelEndCol(), 0);
    // A new column alone also resets the selection, and the row stays that of the current cell.
    EXPECT_EQ(grid.SelStartRow(), 1);
}

TEST(GridTest, ACurrentCellBeyondTheLastRowStopsAtTheLast) {
    Grid grid = ThreeTags();
    grid.Row(3);
    // The selection now runs from row 1 to row 3, while the current cell is still in row 3.
    // Removing that row leaves 2 as the last, so the current row and the end bound both drop to 2
    // and the start bound stays.
    grid.SelStartRow(1);
    grid.RemoveItem(3);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.SelStartRow(), 1);
    EXPECT_EQ(grid.SelEndRow(), 2);
    EXPECT_EQ(grid.Text(), "b");

    grid.Col(1);
    grid.Cols(1);
    EXPECT_EQ(grid.Col(), 0);
    EXPECT_EQ(grid.SelEndCol(), 0);
}

TEST(GridTest, ColumnWidthsAreTwips) {
    Grid grid(2, 2, 1, 0);
    grid.Width = 4001;
    for (std::int16_t col = 0; col < grid.Cols(); ++col) {
        // Half of 4001 loses its fraction, so each column gets 2000 and one twip is left over.
        grid.ColWidth(col, grid.Width / 2);
    }
    EXPECT_EQ(grid.ColWidth(0), 2000);
    EXPECT_EQ(grid.ColWidth(1), 2000);
    // Zero is a valid width; a negative one is refused, as the error table below shows.
    grid.ColWidth(1, 0);
    EXPECT_EQ(grid.ColWidth(1), 0);
}

// Four rows make 4 the first bad row, but AddItem takes 4 as the end of the grid, so its case has
// to go to 5.
TEST(GridTest, BadRowsAndColumnsRaiseThePlatformsErrors) {
    using namespace zelvo::ctlerr;
    struct Case {
        const char* name;
        std::function<void(Grid&)> act;
        std::int32_t number;
    };
    // ThreeTags: rows 0 (fixed) to 3, columns 0 and 1, none fixed.
    const Case cases[] = {
        {"Row past the end", [](Grid& g) { g.Row(4); }, InvalidRowValue},
        {"Row negative", [](Grid& g) { g.Row(-1); }, InvalidRowValue},
        {"Col past the end", [](Grid& g) { g.Col(2); }, InvalidColValue},
        {"Col negative", [](Grid& g) { g.Col(-1); }, InvalidColValue},
        {"SelStartRow", [](Grid& g) { g.SelStartRow(4); }, InvalidRowValue},
        {"SelEndRow", [](Grid& g) { g.SelEndRow(-1); }, InvalidRowValue},
        {"SelStartCol", [](Grid& g) { g.SelStartCol(2); }, InvalidColValue},
        {"SelEndCol", [](Grid& g) { g.SelEndCol(-1); }, InvalidColValue},
        {"AddItem into the fixed rows", [](Grid& g) { g.AddItem("x", 0); }, InvalidRowValue},
        {"AddItem past the end", [](Grid& g) { g.AddItem("x", 5); }, InvalidRowValue},
        {"RemoveItem of a fixed row", [](Grid& g) { g.RemoveItem(0); }, InvalidRowValue},
        {"RemoveItem past the end", [](Grid& g) { g.RemoveItem(4); }, InvalidRowValue},
        {"TextMatrix row", [](Grid& g) { (void)g.TextMatrix(4, 0); }, InvalidPropertyArrayIndex},
        {"TextMatrix col", [](Grid& g) { (void)g.TextMatrix(0, 2); }, InvalidPropertyArrayIndex},
        {"set TextMatrix", [](Grid& g) { g.TextMatrix(-1, 0, "x"); }, InvalidPropertyArrayIndex},
        {"ColWidth", [](Grid& g) { (void)g.ColWidth(2); }, InvalidPropertyArrayIndex},
        {"negative ColWidth", [](Grid& g) { g.ColWidth(0, -1); }, InvalidPropertyValue},
        // Every count leaves a row and a column that is not fixed.
        {"Rows down to the fixed", [](Grid& g) { g.Rows(1); }, InvalidPropertyValue},
        {"no Cols", [](Grid& g) { g.Cols(0); }, InvalidPropertyValue},
        {"FixedRows all rows", [](Grid& g) { g.FixedRows(4); }, InvalidPropertyValue},
        {"FixedRows negative", [](Grid& g) { g.FixedRows(-1); }, InvalidPropertyValue},
        {"FixedCols all columns", [](Grid& g) { g.FixedCols(2); }, InvalidPropertyValue},
        {"created all fixed", [](Grid&) { (void)Grid(1, 1, 1, 0); }, InvalidPropertyValue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grid grid = ThreeTags();
        EXPECT_ZELVO_ERROR(c.act(grid), c.number, "Zlv32");
        // The error has to come before a change to the cells, or this column would differ.
        EXPECT_EQ(Column(grid, 0), (std::vector<std::string>{"Tag Name", "a", "b", "c"}));
    }
}

TEST(GridTest, HoldsAtMost32767Rows) {
    Grid grid(std::numeric_limits<std::int16_t>::max(), 1, 1, 0);
    // The row count is a signed 16-bit number and already at its limit: one more row would make
    // 32768, so the error is Overflow and not one of the control errors.
    EXPECT_ZELVO_ERROR(grid.AddItem("x"), zelvo::vbrt::err::Overflow, "Zlv32");
    EXPECT_EQ(grid.Rows(), 32767);
}

} // namespace

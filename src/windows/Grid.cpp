/*
 * Keeps the grid's cells as a vector of rows, each as long as colWidths_, so the size of one
 * vector is the row count and that of the other the column count. Setters check their arguments
 * before they change anything, so a raised error leaves the grid as it was. Changes that can drop
 * rows or columns end in ClampToGrid, which brings the current cell and the selection back inside.
 */
#include "windows/Grid.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <limits>

#include "vbrt/Error.h"
#include "windows/ControlErrors.h"

namespace zelvo {

namespace {

constexpr std::int16_t MaxCount = std::numeric_limits<std::int16_t>::max();

std::size_t At(std::int16_t index) {
    return static_cast<std::size_t>(index);
}

} // namespace

Grid::Grid(std::int16_t rows, std::int16_t cols, std::int16_t fixedRows, std::int16_t fixedCols)
    : fixedRows_(0), fixedCols_(0), row_(0), col_(0), selStartRow_(0), selEndRow_(0),
      selStartCol_(0), selEndCol_(0) {
    // Stopping at MaxCount - 1 leaves room for the one row that must not be fixed: 32766 fixed
    // rows still allow 32767 rows.
    ctlerr::CheckRange(fixedRows, 0, MaxCount - 1, ctlerr::InvalidPropertyValue);
    ctlerr::CheckRange(fixedCols, 0, MaxCount - 1, ctlerr::InvalidPropertyValue);
    ctlerr::CheckRange(rows, fixedRows + 1, MaxCount, ctlerr::InvalidPropertyValue);
    ctlerr::CheckRange(cols, fixedCols + 1, MaxCount, ctlerr::InvalidPropertyValue);
    // Rows() and Cols() read the sizes of these vectors, so both must be filled before Row and Col
    // below check against them.
    colWidths_.assign(At(cols), DefaultColWidth);
    cells_.assign(At(rows), std::vector<std::string>(At(cols)));
    fixedRows_ = fixedRows;
    fixedCols_ = fixedCols;
    // The platform starts on the first cell that is not fixed.
    Row(fixedRows);
    Col(fixedCols);
}

void Grid::Rows(std::int16_t rows) {
    ctlerr::CheckRange(rows, fixedRows_ + 1, MaxCount, ctlerr::InvalidPropertyValue);
    // Added rows get Cols() empty cells, which keeps them as long as colWidths_.
    cells_.resize(At(rows), std::vector<std::string>(At(Cols())));
    ClampToGrid();
}

void Grid::Cols(std::int16_t cols) {
    ctlerr::CheckRange(cols, fixedCols_ + 1, MaxCount, ctlerr::InvalidPropertyValue);
    colWidths_.resize(At(cols), DefaultColWidth);
    for (auto& cells : cells_) {
        cells.resize(At(cols));
    }
    ClampToGrid();
}

void Grid::FixedRows(std::int16_t fixedRows) {
    ctlerr::CheckRange(fixedRows, 0, Rows() - 1, ctlerr::InvalidPropertyValue);
    fixedRows_ = fixedRows;
}

void Grid::FixedCols(std::int16_t fixedCols) {
    ctlerr::CheckRange(fixedCols, 0, Cols() - 1, ctlerr::InvalidPropertyValue);
    fixedCols_ = fixedCols;
}

void Grid::Row(std::int16_t row) {
    ctlerr::CheckRange(row, 0, Rows() - 1, ctlerr::InvalidRowValue);
    row_ = selStartRow_ = selEndRow_ = row;
    // The column bounds collapse as well, so a selection of several columns shrinks to the one
    // cell (row_, col_).
    selStartCol_ = selEndCol_ = col_;
}

void Grid::Col(std::int16_t col) {
    ctlerr::CheckRange(col, 0, Cols() - 1, ctlerr::InvalidColValue);
    col_ = selStartCol_ = selEndCol_ = col;
    selStartRow_ = selEndRow_ = row_;
}

void Grid::SelStartRow(std::int16_t row) {
    ctlerr::CheckRange(row, 0, Rows() - 1, ctlerr::InvalidRowValue);
    selStartRow_ = row;
}

void Grid::SelEndRow(std::int16_t row) {
    ctlerr::CheckRange(row, 0, Rows() - 1, ctlerr::InvalidRowValue);
    selEndRow_ = row;
}

void Grid::SelStartCol(std::int16_t col) {
    ctlerr::CheckRange(col, 0, Cols() - 1, ctlerr::InvalidColValue);
    selStartCol_ = col;
}

void Grid::SelEndCol(std::int16_t col) {
    ctlerr::CheckRange(col, 0, Cols() - 1, ctlerr::InvalidColValue);
    selEndCol_ = col;
}

const std::string& Grid::TextMatrix(std::int16_t row, std::int16_t col) const {
    ctlerr::CheckRange(row, 0, Rows() - 1, ctlerr::InvalidPropertyArrayIndex);
    ctlerr::CheckRange(col, 0, Cols() - 1, ctlerr::InvalidPropertyArrayIndex);
    return cells_[At(row)][At(col)];
}

void Grid::TextMatrix(std::int16_t row, std::int16_t col, std::string_view text) {
    ctlerr::CheckRange(row, 0, Rows() - 1, ctlerr::InvalidPropertyArrayIndex);
    ctlerr::CheckRange(col, 0, Cols() - 1, ctlerr::InvalidPropertyArrayIndex);
    cells_[At(row)][At(col)] = std::string(text);
}

std::int32_t Grid::ColWidth(std::int16_t col) const {
    ctlerr::CheckRange(col, 0, Cols() - 1, ctlerr::InvalidPropertyArrayIndex);
    return colWidths_[At(col)];
}

void Grid::ColWidth(std::int16_t col, std::int32_t width) {
    ctlerr::CheckRange(col, 0, Cols() - 1, ctlerr::InvalidPropertyArrayIndex);
    ctlerr::CheckRange(width, 0, std::numeric_limits<std::int32_t>::max(),
                       ctlerr::InvalidPropertyValue);
    colWidths_[At(col)] = width;
}

void Grid::AddItem(std::string_view item) {
    InsertRow(cells_.size(), item);
}

void Grid::AddItem(std::string_view item, std::int16_t index) {
    // An index equal to Rows() is allowed and appends; one below fixedRows_ is refused, so no row
    // enters among the fixed ones.
    ctlerr::CheckRange(index, fixedRows_, Rows(), ctlerr::InvalidRowValue);
    InsertRow(At(index), item);
}

void Grid::InsertRow(std::size_t at, std::string_view item) {
    // Rows() is 16-bit, so a 32768th row could not be counted.
    if (Rows() == MaxCount) {
        vbrt::Raise(vbrt::err::Overflow);
    }
    std::vector<std::string> cells(At(Cols()));
    std::size_t from = 0;
    for (std::string& cell : cells) {
        const std::size_t tab = item.find('\t', from);
        // For the last field tab is npos, and substr cuts the huge length down to the rest of the
        // text. In a grid of two columns "a\tb\tc" gives "a" and "b"; in one of four it gives "a",
        // "b", "c" and an empty cell.
        cell = std::string(item.substr(from, tab - from));
        if (tab == std::string_view::npos) {
            break;
        }
        from = tab + 1;
    }
    cells_.insert(cells_.begin() + static_cast<std::ptrdiff_t>(at), std::move(cells));
}

void Grid::RemoveItem(std::int16_t index) {
    ctlerr::CheckRange(index, fixedRows_, Rows() - 1, ctlerr::InvalidRowValue);
    // With 3 rows, 2 of them fixed, row 2 passes the range check but has to stay, so that Rows()
    // remains above fixedRows_.
    if (Rows() == fixedRows_ + 1) {
        vbrt::Raise(ctlerr::CannotRemoveLastNonFixedRow);
    }
    cells_.erase(cells_.begin() + index);
    ClampToGrid();
}

// Positions are cut, not shifted: with current row 4 of 5 rows, removing row 1 leaves row_ at 3,
// the new last row, while a current row 2 stays 2. No lower bound is needed, as a grid keeps at
// least one row and one column.
void Grid::ClampToGrid() {
    const auto lastRow = static_cast<std::int16_t>(Rows() - 1);
    const auto lastCol = static_cast<std::int16_t>(Cols() - 1);
    for (std::int16_t* row : {&row_, &selStartRow_, &selEndRow_}) {
        *row = std::min(*row, lastRow);
    }
    for (std::int16_t* col : {&col_, &selStartCol_, &selEndCol_}) {
        *col = std::min(*col, lastCol);
    }
}

} // namespace zelvo

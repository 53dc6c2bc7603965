#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zelvo {

// The platform's grid control: a table of text cells whose first FixedRows rows and FixedCols
// columns are fixed (headers), a current cell (Row, Col) and a selected range of cells. Rows and
// columns count from 0 and are 16-bit.
//
// Error rules, the same for every member: a current row, a selection row or a row to insert or
// remove that is out of range raises 30009, a current or selection column 30010; an index into
// a property array (TextMatrix, ColWidth) raises 381; a count or width the grid cannot take
// raises 380; removing the last row that is not fixed raises 30015; a row more than 32767
// raises overflow (6).
class Grid {
public:
    // The new column width of a column, in twips.
    static constexpr std::int32_t DefaultColWidth = 600;

    // The platform's defaults: two rows and two columns, one of each fixed.
    Grid() : Grid(2, 2, 1, 1) {}
    Grid(std::int16_t rows, std::int16_t cols, std::int16_t fixedRows, std::int16_t fixedCols);

    bool Enabled = true;
    bool Visible = true;
    // Place and size in twips.
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;

    // There is always a row and a column that is not fixed: Rows > FixedRows, Cols > FixedCols.
    // Fewer rows or columns drop those at the end; more add empty ones.
    std::int16_t Rows() const { return static_cast<std::int16_t>(cells_.size()); }
    void Rows(std::int16_t rows);
    std::int16_t Cols() const { return static_cast<std::int16_t>(colWidths_.size()); }
    void Cols(std::int16_t cols);
    std::int16_t FixedRows() const { return fixedRows_; }
    void FixedRows(std::int16_t fixedRows);
    std::int16_t FixedCols() const { return fixedCols_; }
    void FixedCols(std::int16_t fixedCols);

    // The current cell, any cell of the grid. Setting either makes the current cell the whole
    // selection. Adding or removing rows leaves these numbers as they are, except that a row or
    // column beyond the last stops at the last.
    std::int16_t Row() const { return row_; }
    void Row(std::int16_t row);
    std::int16_t Col() const { return col_; }
    void Col(std::int16_t col);

    // The selected range, set bound by bound; a start may lie after its end as the user
    // dragged it.
    std::int16_t SelStartRow() const { return selStartRow_; }
    void SelStartRow(std::int16_t row);
    std::int16_t SelEndRow() const { return selEndRow_; }
    void SelEndRow(std::int16_t row);
    std::int16_t SelStartCol() const { return selStartCol_; }
    void SelStartCol(std::int16_t col);
    std::int16_t SelEndCol() const { return selEndCol_; }
    void SelEndCol(std::int16_t col);

    const std::string& TextMatrix(std::int16_t row, std::int16_t col) const;
    void TextMatrix(std::int16_t row, std::int16_t col, std::string_view text);
    // The current cell's text.
    const std::string& Text() const { return TextMatrix(row_, col_); }
    void Text(std::string_view text) { TextMatrix(row_, col_, text); }

    std::int32_t ColWidth(std::int16_t col) const;
    void ColWidth(std::int16_t col, std::int32_t width);

    // Adds a row at the end (or before the row at `index`, FixedRows to Rows) with the cells
    // of `item` from column 0, separated by tabs; cells beyond the last column are dropped.
    void AddItem(std::string_view item);
    void AddItem(std::string_view item, std::int16_t index);
    // Removes a row that is not fixed.
    void RemoveItem(std::int16_t index);

private:
    void InsertRow(std::size_t at, std::string_view item);
    void ClampToGrid();

    std::vector<std::vector<std::string>> cells_;
    std::vector<std::int32_t> colWidths_;
    std::int16_t fixedRows_;
    std::int16_t fixedCols_;
    std::int16_t row_;
    std::int16_t col_;
    std::int16_t selStartRow_;
    std::int16_t selEndRow_;
    std::int16_t selStartCol_;
    std::int16_t selEndCol_;
};

} // namespace zelvo

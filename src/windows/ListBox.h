#pragma once

#include <cstdint>
#include <string>

#include "windows/ListControl.h"

namespace zelvo {

// The platform's MultiSelect values.
enum class MultiSelectMode : std::int16_t { None = 0, Simple = 1, Extended = 2 };

// A list box. Without multi-selection the selected item is the ListIndex item; with it, each
// item is selected or not on its own and ListIndex is the item that has the focus.
class ListBox : public ListControl {
public:
    explicit ListBox(bool sorted = false, MultiSelectMode multiSelect = MultiSelectMode::None)
        : ListControl(sorted), multiSelect_(multiSelect) {}

    // Fixed at creation.
    MultiSelectMode MultiSelect() const { return multiSelect_; }

    bool Selected(std::int16_t index) const;
    // With multi-selection, selecting an item also gives it the focus (ListIndex); deselecting
    // leaves the focus where it is. Without it, selecting an item makes it the ListIndex item
    // and deselecting the ListIndex item leaves none.
    void Selected(std::int16_t index, bool value);
    // How many items are selected.
    std::int16_t SelCount() const;

    // The ListIndex item's text; "" when there is none.
    std::string Text() const;

private:
    MultiSelectMode multiSelect_;
};

} // namespace zelvo

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "windows/ListControl.h"

namespace zelvo {

// The platform's Style values of a combo box.
enum class ComboStyle : std::int16_t { DropdownCombo = 0, SimpleCombo = 1, DropdownList = 2 };

// A combo box: a list and, for the two editable styles, an edit text of its own. A drop-down
// list shows only its items: its Text is the ListIndex item's.
class ComboBox : public ListControl {
public:
    explicit ComboBox(bool sorted = false, ComboStyle style = ComboStyle::DropdownCombo)
        : ListControl(sorted), style_(style) {}

    // Fixed at creation.
    ComboStyle Style() const { return style_; }

    using ListControl::ListIndex;
    // Also puts the item's text (or "" for -1) into the edit text.
    void ListIndex(std::int16_t index);

    // Also empties the edit text.
    void Clear();

    // The edit text; for a drop-down list the ListIndex item's text, "" when there is none.
    std::string Text() const;
    // Makes the first item that equals `text` without regard to case the ListIndex item. An
    // editable combo takes any text (ListIndex -1 when no item matches); a drop-down list raises
    // 383 for a text that is none of its items.
    void Text(std::string_view text);

private:
    ComboStyle style_;
    std::string text_;
};

} // namespace zelvo

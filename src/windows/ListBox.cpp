/*
 * Builds a list box's selection on the Selected flags of the inherited entries, and lets the
 * multi-selection mode decide whether setting one flag touches the others.
 */
#include "windows/ListBox.h"

#include <algorithm>

namespace zelvo {

bool ListBox::Selected(std::int16_t index) const {
    return At(index).Selected;
}

void ListBox::Selected(std::int16_t index, bool value) {
    Entry& entry = At(index);
    if (multiSelect_ != MultiSelectMode::None) {
        entry.Selected = value;
        if (value) {
            MoveCurrent(index);
        }
    } else if (value) {
        SelectOnly(index);
    } else if (index == ListIndex()) {
        // Only the current item can be selected in this mode, so deselecting another one changes
        // nothing.
        SelectOnly(-1);
    }
}

std::int16_t ListBox::SelCount() const {
    const auto& entries = Entries();
    return static_cast<std::int16_t>(
        std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return e.Selected; }));
}

std::string ListBox::Text() const {
    return ListIndex() < 0 ? std::string() : List(ListIndex());
}

} // namespace zelvo

/*
 * Keeps the items of a list together with two positions in them, the current item and the one
 * added last. Both ways of adding end in Insert, which enforces the size limit and corrects the
 * positions. The property arrays reach their items through At, so a bad index raises before an
 * item is touched.
 */
#include "windows/ListControl.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "vbrt/Error.h"
#include "windows/ControlErrors.h"
#include "windows/ListOrder.h"

namespace zelvo {

namespace {
constexpr std::size_t MaxItems = std::numeric_limits<std::int16_t>::max();
}

void ListControl::AddItem(std::string_view item) {
    std::size_t at = items_.size();
    if (sorted_) {
        // After the last item that does not sort after the new one: equal items keep the order
        // in which they were added.
        const auto place = std::upper_bound(
            items_.begin(), items_.end(), item,
            [](std::string_view a, const Entry& b) { return CompareListText(a, b.Text) < 0; });
        at = static_cast<std::size_t>(place - items_.begin());
    }
    Insert(at, item);
}

void ListControl::AddItem(std::string_view item, std::int16_t index) {
    ctlerr::CheckRange(index, 0, ListCount(), vbrt::err::InvalidArgument);
    Insert(static_cast<std::size_t>(index), item);
}

void ListControl::Insert(std::size_t at, std::string_view item) {
    // Checked before the insertion, so a full list is left unchanged and each position fits in 16
    // bits.
    if (items_.size() >= MaxItems) {
        vbrt::Raise(vbrt::err::Overflow);
    }
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), Entry{std::string(item)});
    const auto index = static_cast<std::int16_t>(at);
    // Items from the insertion point on move up by one: with listIndex_ 2, inserting at 2 makes it
    // 3, while inserting at 3 leaves it at 2. A listIndex_ of -1 is below any position and stays.
    if (listIndex_ >= index) {
        ++listIndex_;
    }
    newIndex_ = index;
}

void ListControl::RemoveItem(std::int16_t index) {
    // In an empty list the range is 0 to -1, so every index is refused.
    ctlerr::CheckRange(index, 0, ListCount() - 1, vbrt::err::InvalidArgument);
    items_.erase(items_.begin() + index);
    if (listIndex_ == index) {
        listIndex_ = -1;
    } else if (listIndex_ > index) {
        // With listIndex_ 4, removing item 1 gives 3, which is still the same item.
        --listIndex_;
    }
    newIndex_ = -1;
}

void ListControl::Clear() {
    items_.clear();
    listIndex_ = -1;
    newIndex_ = -1;
}

void ListControl::ListIndex(std::int16_t index) {
    ctlerr::CheckRange(index, -1, ListCount() - 1, ctlerr::InvalidPropertyValue);
    SelectOnly(index);
}

void ListControl::SelectOnly(std::int16_t index) {
    // Clears every flag, not just the current item's, because a multi-selection can have set
    // several.
    for (Entry& entry : items_) {
        entry.Selected = false;
    }
    if (index >= 0) {
        items_[static_cast<std::size_t>(index)].Selected = true;
    }
    listIndex_ = index;
}

const std::string& ListControl::List(std::int16_t index) const {
    return At(index).Text;
}

void ListControl::List(std::int16_t index, std::string_view text) {
    At(index).Text = std::string(text);
}

std::int32_t ListControl::ItemData(std::int16_t index) const {
    return At(index).ItemData;
}

void ListControl::ItemData(std::int16_t index, std::int32_t value) {
    At(index).ItemData = value;
}

ListControl::Entry& ListControl::At(std::int16_t index) {
    ctlerr::CheckRange(index, 0, ListCount() - 1, ctlerr::InvalidPropertyArrayIndex);
    return items_[static_cast<std::size_t>(index)];
}

const ListControl::Entry& ListControl::At(std::int16_t index) const {
    ctlerr::CheckRange(index, 0, ListCount() - 1, ctlerr::InvalidPropertyArrayIndex);
    return items_[static_cast<std::size_t>(index)];
}

} // namespace zelvo

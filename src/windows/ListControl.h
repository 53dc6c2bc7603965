#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zelvo {

// What a list box and a combo box share: items with their ItemData, sorted insertion,
// NewIndex and ListIndex. Indexes count from 0 and are 16-bit, as the platform's are.
//
// Index rules, the same for every member: AddItem and RemoveItem take a position and raise
// invalid argument (5) outside it; the property arrays List and ItemData raise invalid property
// array index (381); ListIndex takes -1 (none) to ListCount - 1 and raises invalid property
// value (380) otherwise. A list holds at most 32767 items; one more raises overflow (6).
class ListControl {
public:
    bool Enabled = true;
    bool Visible = true;

    // Fixed at creation: a sorted list places each item added without an index in the order
    // of CompareListText, after the items that compare equal to it.
    bool Sorted() const { return sorted_; }

    // Adds at the sorted place (or the end); the index that it gets becomes NewIndex.
    void AddItem(std::string_view item);
    // Adds at `index` (0 to ListCount), even in a sorted list.
    void AddItem(std::string_view item, std::int16_t index);
    // Removing the ListIndex item leaves no ListIndex (-1); NewIndex becomes -1.
    void RemoveItem(std::int16_t index);
    // Removes every item; ListIndex and NewIndex become -1.
    void Clear();

    std::int16_t ListCount() const { return static_cast<std::int16_t>(items_.size()); }
    // The index of the item added last; -1 when none was, or one was removed or cleared since.
    std::int16_t NewIndex() const { return newIndex_; }

    // The current item, -1 for none. Items added or removed before it move it along, so it
    // stays on the same item. Setting it selects that item alone.
    std::int16_t ListIndex() const { return listIndex_; }
    void ListIndex(std::int16_t index);

    const std::string& List(std::int16_t index) const;
    // Changes the item's text in place; a sorted list is not re-sorted.
    void List(std::int16_t index, std::string_view text);

    std::int32_t ItemData(std::int16_t index) const;
    void ItemData(std::int16_t index, std::int32_t value);

protected:
    explicit ListControl(bool sorted) : sorted_(sorted) {}
    ListControl(const ListControl&) = default;
    ListControl& operator=(const ListControl&) = default;
    ~ListControl() = default;

    struct Entry {
        std::string Text;
        std::int32_t ItemData = 0;
        bool Selected = false;
    };

    // The item at an index of a property array (381 when there is none).
    Entry& At(std::int16_t index);
    const Entry& At(std::int16_t index) const;
    // Selects the item at `index` (or none for -1) and no other; `index` is valid.
    void SelectOnly(std::int16_t index);
    // Makes `index` the current item without changing what is selected.
    void MoveCurrent(std::int16_t index) { listIndex_ = index; }
    const std::vector<Entry>& Entries() const { return items_; }

private:
    void Insert(std::size_t at, std::string_view item);

    bool sorted_;
    std::vector<Entry> items_;
    std::int16_t listIndex_ = -1;
    std::int16_t newIndex_ = -1;
};

} // namespace zelvo

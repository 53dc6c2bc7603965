#pragma once

#include "vbrt/Error.h"
#include "vbrt/Index.h"
#include "vbrt/Text.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace zelvo::vbrt {

// The environment's ordered collection: positions from 1, optional text keys compared without
// regard to case. A bad position raises 9, an unknown key 5, a duplicate key 457. Items are
// shared references; the collection holds the same objects its callers hold.
template <class T> class Collection {
public:
    using Item = std::shared_ptr<T>;
    using const_iterator = typename std::vector<Item>::const_iterator;

    std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }
    bool empty() const { return items_.empty(); }

    // Inserts before the item at `before`, else after the item at `after`, else at the end.
    void Add(Item item, const std::optional<std::string>& key = std::nullopt,
             std::optional<std::int64_t> before = std::nullopt,
             std::optional<std::int64_t> after = std::nullopt) {
        std::size_t at = items_.size();
        if (before) {
            at = Offset(*before);
        } else if (after) {
            at = Offset(*after) + 1;
        }
        // Unkeyed collections, the many, pass by the key index entirely.
        if (key || keys_) {
            EnterIndex(item, key, at);
        }
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
    }

    const Item& operator[](const Index& index) const {
        if (index.IsPosition()) {
            return items_[Offset(index.Position())];
        }
        return KeyedEntry(index.Key())->second.item;
    }
    const Item& At(std::size_t offset) const { return items_[offset]; }
    // Puts `item` in the place at `offset` that an unkeyed Add of no object left empty, for a
    // collection whose objects are made on first sight.
    void Fill(std::size_t offset, Item item) { items_[offset] = std::move(item); }

    void Remove(const Index& index) {
        const std::size_t at = Find(index);
        if (keys_) {
            if (const auto keyed = keys_->keyOf.find(items_[at].get());
                keyed != keys_->keyOf.end()) {
                keys_->items.erase(keyed->second->first);
                keys_->keyOf.erase(keyed);
            }
            keys_->orders.erase(keys_->orders.begin() + static_cast<std::ptrdiff_t>(at));
        }
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(at));
    }

    // Moves this very object to the end under `key`; nothing when it is not in the collection.
    // A key held by another item is refused (457) before anything moves, so nothing is lost.
    void ChangeKey(const Item& object, std::string_view key) {
        const auto position = PositionOf(object.get());
        if (!position) {
            return;
        }
        if (ContainsKey(key) && KeyedEntry(std::string(key))->second.item != object) {
            Raise(err::DuplicateKey);
        }
        Remove(*position);
        Add(object, std::string(key));
    }

    void Clear() {
        items_.clear();
        keys_.reset();
    }

    // The position (from 1) of this very object, or none. A keyed object is found through its
    // key's order number; only an unkeyed one is looked for item by item.
    std::optional<std::int64_t> PositionOf(const T* object) const {
        if (keys_) {
            if (const auto keyed = keys_->keyOf.find(object); keyed != keys_->keyOf.end()) {
                return static_cast<std::int64_t>(OffsetOf(keyed->second->second.order) + 1);
            }
        }
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (items_[i].get() == object) {
                return static_cast<std::int64_t>(i + 1);
            }
        }
        return std::nullopt;
    }

    bool ContainsKey(std::string_view key) const {
        return keys_ && keys_->items.contains(FoldCase(key));
    }
    // The item of that key; none, raising nothing, without one.
    Item ItemOfKey(std::string_view key) const {
        if (!keys_) {
            return {};
        }
        const auto found = keys_->items.find(FoldCase(key));
        return found == keys_->items.end() ? Item() : found->second.item;
    }

    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

    void Reserve(std::size_t n) {
        items_.reserve(n);
        if (keys_) {
            keys_->orders.reserve(n);
        }
    }

private:
    // Enters an item that goes in at offset `at` into the key index: its order number, and its
    // key when it has one (a taken key is refused before anything changes).
    void EnterIndex(const Item& item, const std::optional<std::string>& key, std::size_t at) {
        std::string folded;
        if (key) {
            folded = FoldCase(*key);
            if (!keys_) {
                keys_ = std::make_unique<Keys>(items_.size());
            }
            if (keys_->items.contains(folded)) {
                Raise(err::DuplicateKey);
            }
        }
        const std::uint64_t order = NewOrder(at);
        keys_->orders.insert(keys_->orders.begin() + static_cast<std::ptrdiff_t>(at), order);
        if (key) {
            auto& entry = *keys_->items.emplace(std::move(folded), Keyed{item, order}).first;
            keys_->keyOf.emplace(item.get(), &entry);
        }
    }

    std::size_t Offset(std::int64_t position) const {
        if (position < 1 || position > static_cast<std::int64_t>(items_.size())) {
            Raise(err::SubscriptOutOfRange);
        }
        return static_cast<std::size_t>(position - 1);
    }

    auto KeyedEntry(const std::string& key) const {
        if (!keys_) {
            Raise(err::InvalidArgument);
        }
        const auto found = keys_->items.find(FoldCase(key));
        if (found == keys_->items.end()) {
            Raise(err::InvalidArgument);
        }
        return found;
    }

    std::size_t Find(const Index& index) const {
        if (index.IsPosition()) {
            return Offset(index.Position());
        }
        return OffsetOf(KeyedEntry(index.Key())->second.order);
    }

    // Order numbers are spread this far apart, so many inserts at one spot fit between two.
    static constexpr std::uint64_t Gap = std::uint64_t{1} << 32;
    static constexpr std::uint64_t Spread(std::size_t offset) { return (offset + 1) * Gap; }

    // The offset of the item with this order number: the numbers increase with the offsets.
    std::size_t OffsetOf(std::uint64_t order) const {
        const auto& orders = keys_->orders;
        return static_cast<std::size_t>(std::lower_bound(orders.begin(), orders.end(), order) -
                                        orders.begin());
    }

    // A number between the order numbers of the items on either side of offset `at`.
    std::uint64_t NewOrder(std::size_t at) {
        const auto& orders = keys_->orders;
        const std::uint64_t low = at == 0 ? 0 : orders[at - 1];
        std::uint64_t high = low;
        if (at < orders.size()) {
            high = orders[at];
        } else if (low <= std::numeric_limits<std::uint64_t>::max() - 2 * Gap) {
            high = low + 2 * Gap; // past the last item: a gap's width beyond it
        }
        if (high - low >= 2) {
            return low + (high - low) / 2;
        }
        Renumber(); // the neighbours are adjacent: spread all numbers apart again
        return NewOrder(at);
    }

    void Renumber() {
        // The keys first, as finding a key's item searches the old numbers.
        for (auto& entry : keys_->items) {
            entry.second.order = Spread(OffsetOf(entry.second.order));
        }
        for (std::size_t i = 0; i < keys_->orders.size(); ++i) {
            keys_->orders[i] = Spread(i);
        }
    }

    struct Keyed {
        Item item;
        std::uint64_t order; // the item's order number, found in Keys::orders
    };
    using Entry = typename std::unordered_map<std::string, Keyed>::value_type;

    struct Keys {
        explicit Keys(std::size_t count) : orders(count) {
            for (std::size_t i = 0; i < count; ++i) {
                orders[i] = Spread(i);
            }
        }
        std::unordered_map<std::string, Keyed> items; // folded key -> item
        // Item -> its key's entry; entries keep their address when the map grows.
        std::unordered_map<const T*, Entry*> keyOf;
        // One strictly increasing order number per item, beside the items: a key's item is
        // found by a binary search for its number instead of a scan for its object.
        std::vector<std::uint64_t> orders;
    };

    // Items in order. Keys live beside them, made on the first keyed Add: a module holds many
    // small unkeyed collections (one per procedure, argument list and continued statement).
    std::vector<Item> items_;
    std::unique_ptr<Keys> keys_;
};

} // namespace zelvo::vbrt

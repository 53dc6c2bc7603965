#pragma once

#include "vbrt/Error.h"
#include "vbrt/Index.h"
#include "vbrt/Text.h"

#include <cstdint>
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
        if (key) {
            std::string folded = FoldCase(*key);
            if (!keys_) {
                keys_ = std::make_unique<Keys>();
            }
            if (keys_->items.contains(folded)) {
                Raise(err::DuplicateKey);
            }
            keys_->keyOf.emplace(item.get(), folded);
            keys_->items.emplace(std::move(folded), item);
        }
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
    }

    const Item& operator[](const Index& index) const {
        if (index.IsPosition()) {
            return items_[Offset(index.Position())];
        }
        return KeyedEntry(index.Key())->second;
    }
    const Item& At(std::size_t offset) const { return items_[offset]; }

    void Remove(const Index& index) {
        const std::size_t at = Find(index);
        if (keys_) {
            if (const auto keyed = keys_->keyOf.find(items_[at].get());
                keyed != keys_->keyOf.end()) {
                keys_->items.erase(keyed->second);
                keys_->keyOf.erase(keyed);
            }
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
        if (ContainsKey(key) && KeyedEntry(std::string(key))->second != object) {
            Raise(err::DuplicateKey);
        }
        Remove(*position);
        Add(object, std::string(key));
    }

    void Clear() {
        items_.clear();
        keys_.reset();
    }

    // The position (from 1) of this very object, or none.
    std::optional<std::int64_t> PositionOf(const T* object) const {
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

    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

    void Reserve(std::size_t n) { items_.reserve(n); }

private:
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
        return static_cast<std::size_t>(*PositionOf(KeyedEntry(index.Key())->second.get()) - 1);
    }

    struct Keys {
        std::unordered_map<std::string, Item> items;     // folded key -> item
        std::unordered_map<const T*, std::string> keyOf; // item -> its folded key
    };

    // Items in order. Keys live beside them, made on the first keyed Add: a module holds many
    // small unkeyed collections (one per procedure, argument list and continued statement).
    std::vector<Item> items_;
    std::unique_ptr<Keys> keys_;
};

} // namespace zelvo::vbrt

/*
 * Keeps a menu as one ordered list of submenus and clickable lines. Adding builds the item, hands
 * it this menu's connection table and appends it, so ids stay unique through the whole tree.
 * Lookups by position go through one bounds-checked accessor.
 */
#include "headless/HostMenu.h"

#include "vbrt/Error.h"

#include <algorithm>
#include <utility>

namespace zelvo::headless {

HostMenu::HostMenu(std::string caption, std::shared_ptr<MenuConnections> connections)
    : caption_(std::move(caption)), connections_(std::move(connections)) {}

std::string HostMenu::Caption() const {
    return caption_;
}

std::shared_ptr<Menu> HostMenu::AddMenu(std::string_view caption) {
    auto submenu = std::make_shared<HostMenu>(std::string(caption), connections_);
    entries_.push_back(Entry{submenu, nullptr});
    return submenu;
}

std::shared_ptr<MenuLine> HostMenu::Add(std::string_view caption) {
    auto line = std::make_shared<HostMenuLine>(std::string(caption), connections_);
    entries_.push_back(Entry{nullptr, line});
    return line;
}

// Items are matched by object identity, not caption, so of two lines with the same caption only
// the one passed in goes. Later items move down one position.
void HostMenu::Remove(const std::shared_ptr<MenuItem>& item) {
    const MenuItem* wanted = &vbrt::Required(item);
    const auto found = std::find_if(entries_.begin(), entries_.end(), [wanted](const Entry& e) {
        return e.submenu ? e.submenu.get() == wanted : e.line.get() == wanted;
    });
    if (found == entries_.end()) {
        vbrt::Raise(vbrt::err::InvalidArgument);
    }
    entries_.erase(found);
}

// Returns a new list sharing the items, so the caller may remove items from the menu while walking
// it.
std::vector<std::shared_ptr<MenuItem>> HostMenu::Items() const {
    std::vector<std::shared_ptr<MenuItem>> items;
    items.reserve(entries_.size());
    for (const auto& entry : entries_) {
        items.push_back(entry.submenu ? std::shared_ptr<MenuItem>(entry.submenu)
                                      : std::shared_ptr<MenuItem>(entry.line));
    }
    return items;
}

HostMenu::ItemKind HostMenu::Kind(std::size_t index) const {
    return At(index).submenu ? ItemKind::Submenu : ItemKind::Line;
}

std::shared_ptr<HostMenu> HostMenu::SubmenuAt(std::size_t index) const {
    return At(index).submenu;
}

std::shared_ptr<HostMenuLine> HostMenu::LineAt(std::size_t index) const {
    return At(index).line;
}

// With two entries, positions 0 and 1 are valid and 2 raises. The reference lasts only until the
// entries change.
const HostMenu::Entry& HostMenu::At(std::size_t index) const {
    if (index >= entries_.size()) {
        vbrt::Raise(vbrt::err::SubscriptOutOfRange);
    }
    return entries_[index];
}

} // namespace zelvo::headless

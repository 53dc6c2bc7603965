#pragma once

#include "headless/HostMenuLine.h"
#include "platform/Environment.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zelvo::headless {

// A menu of the environment: the Add-Ins menu or a submenu of it. Its items keep the order they
// were added in; the host shows them and clicks the lines.
class HostMenu : public Menu {
public:
    enum class ItemKind { Submenu, Line };

    HostMenu(std::string caption, std::shared_ptr<MenuConnections> connections);

    std::string Caption() const override;
    std::shared_ptr<Menu> AddMenu(std::string_view caption) override;
    std::shared_ptr<MenuLine> Add(std::string_view caption) override;
    // Only an item of this very menu (not of a submenu of it); any other raises 5, an empty one 91.
    // The lines taken out keep their connections until they are disconnected.
    void Remove(const std::shared_ptr<MenuItem>& item) override;

    std::vector<std::shared_ptr<MenuItem>> Items() const;
    // By position from 0; past the last item raises 9.
    ItemKind Kind(std::size_t index) const;
    // Empty when the item at that position is of the other kind.
    std::shared_ptr<HostMenu> SubmenuAt(std::size_t index) const;
    std::shared_ptr<HostMenuLine> LineAt(std::size_t index) const;

private:
    // Exactly one of the two is set.
    struct Entry {
        std::shared_ptr<HostMenu> submenu;
        std::shared_ptr<HostMenuLine> line;
    };
    const Entry& At(std::size_t index) const;

    std::string caption_;
    std::shared_ptr<MenuConnections> connections_;
    std::vector<Entry> entries_;
};

} // namespace zelvo::headless

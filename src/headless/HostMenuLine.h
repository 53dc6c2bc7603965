#pragma once

#include "headless/MenuConnections.h"
#include "platform/Environment.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zelvo::headless {

// A line of a menu, which the host clicks for the user.
class HostMenuLine : public MenuLine {
public:
    HostMenuLine(std::string caption, std::shared_ptr<MenuConnections> connections);

    std::string Caption() const override;
    std::int32_t ConnectEvents(std::shared_ptr<MenuHandler> handler) override;

    // Calls AfterClick of each handler connected to this line, in the order connected, skipping
    // any disconnected meanwhile (even by an earlier handler of the same click). A handler's
    // error ends the click and passes on.
    void Click();

private:
    std::string caption_;
    std::shared_ptr<MenuConnections> connections_;
    std::vector<std::int32_t> connectionIds_;
};

} // namespace zelvo::headless

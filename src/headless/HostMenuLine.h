#pragma once

#include "platform/Environment.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zelvo::headless {

// The connections of one application's menu lines: every line of the application shares it, so
// the ids are issued by the application (from 1, increasing) and disconnecting needs no line.
class MenuConnections {
public:
    // Keeps the handler for as long as it is connected; an empty one raises 91.
    std::int32_t Connect(std::shared_ptr<MenuHandler> handler);
    // An id that is not connected (never issued, or disconnected already) raises 5.
    void Disconnect(std::int32_t connectionId);
    // Empty when that id is not connected.
    std::shared_ptr<MenuHandler> Handler(std::int32_t connectionId) const;

private:
    std::int32_t lastId_ = 0;
    std::map<std::int32_t, std::shared_ptr<MenuHandler>> handlers_;
};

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

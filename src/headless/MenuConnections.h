#pragma once

#include "platform/Environment.h"

#include <cstdint>
#include <map>
#include <memory>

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

} // namespace zelvo::headless

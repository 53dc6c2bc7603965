/*
 * Issues connection ids and holds the handler behind each until it is disconnected. Ids only count
 * upward, so a stale id finds nothing rather than a newer handler.
 */
#include "headless/MenuConnections.h"

#include "vbrt/Error.h"

#include <limits>
#include <utility>

namespace zelvo::headless {

std::int32_t MenuConnections::Connect(std::shared_ptr<MenuHandler> handler) {
    if (!handler) {
        vbrt::Raise(vbrt::err::ObjectNotSet);
    }
    // Tested before the increment, because signed overflow is undefined; 2147483647 is the last id
    // issued.
    if (lastId_ == std::numeric_limits<std::int32_t>::max()) {
        vbrt::Raise(vbrt::err::Overflow);
    }
    ++lastId_;
    handlers_.emplace(lastId_, std::move(handler));
    return lastId_;
}

void MenuConnections::Disconnect(std::int32_t connectionId) {
    if (handlers_.erase(connectionId) == 0) {
        vbrt::Raise(vbrt::err::InvalidArgument);
    }
}

std::shared_ptr<MenuHandler> MenuConnections::Handler(std::int32_t connectionId) const {
    const auto found = handlers_.find(connectionId);
    return found == handlers_.end() ? nullptr : found->second;
}

} // namespace zelvo::headless

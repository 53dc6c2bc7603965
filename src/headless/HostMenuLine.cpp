#include "headless/HostMenuLine.h"

#include <algorithm>
#include <utility>

namespace zelvo::headless {

HostMenuLine::HostMenuLine(std::string caption, std::shared_ptr<MenuConnections> connections)
    : caption_(std::move(caption)), connections_(std::move(connections)) {}

std::string HostMenuLine::Caption() const {
    return caption_;
}

std::int32_t HostMenuLine::ConnectEvents(std::shared_ptr<MenuHandler> handler) {
    const auto id = connections_->Connect(std::move(handler));
    connectionIds_.push_back(id);
    return id;
}

void HostMenuLine::Click() {
    // Forget the ids disconnected since the last click, then call through a copy: a handler may
    // connect or disconnect lines while it runs.
    std::erase_if(connectionIds_, [this](std::int32_t id) { return !connections_->Handler(id); });
    const auto ids = connectionIds_;
    for (const auto id : ids) {
        if (const auto handler = connections_->Handler(id)) {
            handler->AfterClick();
        }
    }
}

} // namespace zelvo::headless

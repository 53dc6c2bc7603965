#include "platform/Toolkit.h"

#include <utility>

#include "vbrt/Error.h"

namespace zelvo {

namespace {

// One per process: everything modal runs on the one user-interface thread.
std::shared_ptr<Toolkit>& Installed() {
    static std::shared_ptr<Toolkit> toolkit;
    return toolkit;
}

} // namespace

Toolkit& CurrentToolkit() {
    return vbrt::Required(Installed());
}

std::shared_ptr<Toolkit> InstallToolkit(std::shared_ptr<Toolkit> toolkit) {
    return std::exchange(Installed(), std::move(toolkit));
}

} // namespace zelvo

/*
 * Finds a control's place by a linear search for its exact name; the result refers into the
 * caller's layout, which must outlive it.
 */
#include "windows/Placement.h"

#include <algorithm>

#include "vbrt/Error.h"

namespace zelvo {

const Placement& PlacementIn(std::span<const Placement> layout, std::string_view name) {
    const auto found =
        std::ranges::find_if(layout, [name](const Placement& at) { return at.Name == name; });
    if (found == layout.end()) {
        vbrt::Raise(vbrt::err::SubscriptOutOfRange);
    }
    return *found;
}

} // namespace zelvo

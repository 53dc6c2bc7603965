#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace zelvo {

// Where a control of a window lies, in twips, inside its container (the window itself when
// Container is ""). A line lies from (Left, Top) to (Left + Width, Top + Height).
struct Placement {
    std::string_view Name;
    std::string_view Container;
    std::int32_t Left;
    std::int32_t Top;
    std::int32_t Width;
    std::int32_t Height;
};

// The place of the control of that name in a window's layout; a name the layout lacks raises
// subscript out of range (9).
const Placement& PlacementIn(std::span<const Placement> layout, std::string_view name);

} // namespace zelvo

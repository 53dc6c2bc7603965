#pragma once

#include <cstdint>

// The window toolkit's own error numbers, as its controls raise them. The runtime's numbers
// (5 invalid argument, 6 overflow) come from vbrt/Error.h.
namespace zelvo::ctlerr {

// A control array has no element at that index.
inline constexpr std::int32_t ControlArrayElement = 340;
// A property was given a value it does not take (a list's ListIndex, a line's BorderWidth, a
// grid's row or column count).
inline constexpr std::int32_t InvalidPropertyValue = 380;
// An index into a property array (List, ItemData, Selected, TextMatrix, ColWidth) is out of range.
inline constexpr std::int32_t InvalidPropertyArrayIndex = 381;
// A drop-down list combo's Text can only name one of its items.
inline constexpr std::int32_t TextReadOnly = 383;
// The grid's current row or column, a selection bound or an inserted/removed row is out of range.
inline constexpr std::int32_t InvalidRowValue = 30009;
inline constexpr std::int32_t InvalidColValue = 30010;
inline constexpr std::int32_t CannotRemoveLastNonFixedRow = 30015;

// Raises `number` unless low <= value <= high.
void CheckRange(std::int64_t value, std::int64_t low, std::int64_t high, std::int32_t number);

} // namespace zelvo::ctlerr

#include "vbrt/ErrorDescriptions.h"

#include <algorithm>
#include <array>
#include <utility>

namespace zelvo::vbrt {

namespace {

// Sorted by number.
constexpr std::array<std::pair<std::int32_t, std::string_view>, 53> Descriptions{{
    {3, "Return without GoSub"},
    {5, "Invalid procedure call"},
    {6, "Overflow"},
    {7, "Out of memory"},
    {9, "Subscript out of range"},
    {10, "Duplicate definition"},
    {11, "Division by zero"},
    {13, "Type mismatch"},
    {14, "Out of string space"},
    {16, "String formula too complex"},
    {17, "Can't perform requested operation"},
    {18, "User interrupt occurred"},
    {20, "Resume without error"},
    {28, "Out of stack space"},
    {35, "Sub, Function, or Property not defined"},
    {47, "Too many DLL application clients"},
    {48, "Error in loading DLL"},
    {49, "Bad DLL calling convention"},
    {51, "Internal error"},
    {52, "Bad file name or number"},
    {53, "File not found"},
    {54, "Bad file mode"},
    {55, "File already open"},
    {57, "Device I/O error"},
    {58, "File already exists"},
    {59, "Bad record length"},
    {61, "Disk full"},
    {62, "Input past end of file"},
    {63, "Bad record number"},
    {67, "Too many files"},
    {68, "Device unavailable"},
    {70, "Permission denied"},
    {71, "Disk not ready"},
    {74, "Can't rename with different drive"},
    {75, "Path/File access error"},
    {76, "Path not found"},
    {91, "Object variable or With block variable not set"},
    {92, "For loop not initialized"},
    {93, "Invalid pattern string"},
    {94, "Invalid use of Null"},
    {321, "Invalid file format"},
    {340, "Control array element doesn't exist"},
    {380, "Invalid property value"},
    {381, "Invalid property array index"},
    {383, "Property is read-only"},
    {424, "Object required"},
    {429, "ActiveX component can't create object"},
    {438, "Object doesn't support this property or method"},
    {457, "This key is already associated with an element of this collection"},
    {30009, "Invalid Row value"},
    {30010, "Invalid Col value"},
    {30015, "Cannot remove last non-fixed row"},
    {32755, "Cancel was selected."},
}};

} // namespace

std::string_view StandardDescription(std::int32_t number) {
    const auto found =
        std::lower_bound(Descriptions.begin(), Descriptions.end(), number,
                         [](const auto& entry, std::int32_t n) { return entry.first < n; });
    if (found != Descriptions.end() && found->first == number) {
        return found->second;
    }
    return "Application-defined or object-defined error";
}

} // namespace zelvo::vbrt

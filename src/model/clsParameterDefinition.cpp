/*
 * Stores array bounds in two fixed arrays, lower and upper, and sends each read and write through
 * one index check, so a bad index raises before either array is touched.
 */
#include "model/clsParameterDefinition.h"

#include "vbrt/Error.h"

namespace zelvo {

namespace {

std::size_t Entry(std::int16_t nIndex) {
    // Both arrays hold 61 entries, so 60 is still valid. Negative values must be refused before
    // the cast, which would turn -1 into a huge index.
    if (nIndex < 0 || nIndex > clsParameterDefinition::MaxDimension) {
        vbrt::Raise(vbrt::err::SubscriptOutOfRange);
    }
    return static_cast<std::size_t>(nIndex);
}

} // namespace

std::int32_t clsParameterDefinition::ArrayLower(std::int16_t nIndex) const {
    return vbrt::Reraise("Zelvo.clsParameterDefinition.ArrayLower",
                         [&] { return lower_[Entry(nIndex)]; });
}

void clsParameterDefinition::ArrayLower(std::int16_t nIndex, std::int32_t value) {
    vbrt::Reraise("Zelvo.clsParameterDefinition.ArrayLower",
                  [&] { lower_[Entry(nIndex)] = value; });
}

std::int32_t clsParameterDefinition::ArrayUpper(std::int16_t nIndex) const {
    return vbrt::Reraise("Zelvo.clsParameterDefinition.ArrayUpper",
                         [&] { return upper_[Entry(nIndex)]; });
}

void clsParameterDefinition::ArrayUpper(std::int16_t nIndex, std::int32_t value) {
    vbrt::Reraise("Zelvo.clsParameterDefinition.ArrayUpper",
                  [&] { upper_[Entry(nIndex)] = value; });
}

} // namespace zelvo

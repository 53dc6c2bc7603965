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

std::int32_t BoundAt(const std::vector<std::int32_t>& bounds, std::int16_t nIndex) {
    const std::size_t entry = Entry(nIndex);
    return entry < bounds.size() ? bounds[entry] : 0;
}

void SetBound(std::vector<std::int32_t>& bounds, std::int16_t nIndex, std::int32_t value) {
    const std::size_t entry = Entry(nIndex);
    if (entry >= bounds.size()) {
        bounds.resize(entry + 1);
    }
    bounds[entry] = value;
}

} // namespace

std::int32_t clsParameterDefinition::ArrayLower(std::int16_t nIndex) const {
    return vbrt::Reraise("Zelvo.clsParameterDefinition.ArrayLower",
                         [&] { return BoundAt(lower_, nIndex); });
}

void clsParameterDefinition::ArrayLower(std::int16_t nIndex, std::int32_t value) {
    vbrt::Reraise("Zelvo.clsParameterDefinition.ArrayLower",
                  [&] { SetBound(lower_, nIndex, value); });
}

std::int32_t clsParameterDefinition::ArrayUpper(std::int16_t nIndex) const {
    return vbrt::Reraise("Zelvo.clsParameterDefinition.ArrayUpper",
                         [&] { return BoundAt(upper_, nIndex); });
}

void clsParameterDefinition::ArrayUpper(std::int16_t nIndex, std::int32_t value) {
    vbrt::Reraise("Zelvo.clsParameterDefinition.ArrayUpper",
                  [&] { SetBound(upper_, nIndex, value); });
}

} // namespace zelvo

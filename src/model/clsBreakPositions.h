#pragma once

#include "model/clsBreakPosition.h"
#include "vbrt/Collection.h"

#include <cstdint>
#include <memory>

namespace zelvo {

// The continuation breaks of one logical line, in increasing order of Position.
class clsBreakPositions {
public:
    // Appends a break with both fields 0; none when that fails.
    std::shared_ptr<clsBreakPosition> Add();
    // A position that does not exist raises 9.
    void Remove(std::int64_t nIndex);
    // None when there is no such break.
    std::shared_ptr<clsBreakPosition> BreakPosition(std::int64_t nIndex) const;
    std::int32_t Count() const;
    // Appends a copy of each of gWork's breaks; the existing ones stay.
    void CopyBP(const clsBreakPositions& gWork);

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    vbrt::Collection<clsBreakPosition> items_;
};

} // namespace zelvo

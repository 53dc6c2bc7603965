/*
 * Keeps a line's breaks as shared objects in a collection. Adding and looking up swallow errors,
 * so callers must test the result, while removing, counting and copying raise them again under the
 * method's name.
 */
#include "model/clsBreakPositions.h"

#include "vbrt/Error.h"

namespace zelvo {

std::shared_ptr<clsBreakPosition> clsBreakPositions::Add() {
    return vbrt::Swallow([&] {
        auto position = std::make_shared<clsBreakPosition>();
        // The caller fills in the fields through the returned pointer, which shares the object
        // stored here.
        items_.Add(position);
        return position;
    });
}

void clsBreakPositions::Remove(std::int64_t nIndex) {
    vbrt::Reraise("Zelvo.clsBreakPositions.Remove", [&] { items_.Remove(nIndex); });
}

std::shared_ptr<clsBreakPosition> clsBreakPositions::BreakPosition(std::int64_t nIndex) const {
    return vbrt::Swallow([&] { return items_[nIndex]; });
}

std::int32_t clsBreakPositions::Count() const {
    return vbrt::Reraise("Zelvo.clsBreakPositions.Count", [&] { return items_.Count(); });
}

void clsBreakPositions::CopyBP(const clsBreakPositions& gWork) {
    vbrt::Reraise("Zelvo.clsBreakPositions.CopyBP", [&] {
        // Counted first, so that copying a collection onto itself doubles it and ends.
        const auto count = static_cast<std::size_t>(gWork.items_.Count());
        items_.Reserve(static_cast<std::size_t>(items_.Count()) + count);
        for (std::size_t i = 0; i < count; ++i) {
            // Each break becomes a new object, so later changes to one collection's breaks leave
            // the other's alone. Positions are copied unshifted.
            items_.Add(std::make_shared<clsBreakPosition>(*gWork.items_.At(i)));
        }
    });
}

} // namespace zelvo

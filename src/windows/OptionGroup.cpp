/*
 * Builds a fixed set of option buttons that point back to their group, so that a button being
 * turned on can have the group clear them all.
 */
#include "windows/OptionGroup.h"

#include <cstddef>
#include <limits>
#include <utility>

#include "vbrt/Error.h"
#include "windows/ControlErrors.h"

namespace zelvo {

OptionGroup::OptionGroup(const std::vector<std::string>& captions) {
    if (captions.size() > static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max())) {
        vbrt::Raise(vbrt::err::Overflow);
    }
    buttons_.reserve(captions.size());
    for (const std::string& caption : captions) {
        // Made here and moved in, because the constructor that takes the group is private: this
        // class is its friend, the vector is not.
        OptionButton button(this);
        button.Caption = caption;
        buttons_.push_back(std::move(button));
    }
}

OptionButton& OptionGroup::operator()(std::int16_t index) {
    ctlerr::CheckRange(index, 0, Count() - 1, ctlerr::ControlArrayElement);
    return buttons_[static_cast<std::size_t>(index)];
}

const OptionButton& OptionGroup::operator()(std::int16_t index) const {
    ctlerr::CheckRange(index, 0, Count() - 1, ctlerr::ControlArrayElement);
    return buttons_[static_cast<std::size_t>(index)];
}

void OptionGroup::Clear() {
    for (OptionButton& button : buttons_) {
        button.value_ = false;
    }
}

} // namespace zelvo

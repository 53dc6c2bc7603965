/*
 * Turns an option button on or off; turning it on first clears its whole group, itself included,
 * so the assignment must come last.
 */
#include "windows/OptionButton.h"

#include "windows/OptionGroup.h"

namespace zelvo {

void OptionButton::Value(bool value) {
    if (value && group_ != nullptr) {
        group_->Clear();
    }
    value_ = value;
}

} // namespace zelvo

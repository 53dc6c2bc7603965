#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "windows/OptionButton.h"

namespace zelvo {

// A control array of option buttons that form one group (the buttons of one container): at
// most one of them has Value true. Its buttons refer to it, so it neither copies nor moves.
class OptionGroup {
public:
    // One button per caption, at indexes from 0; none selected.
    explicit OptionGroup(const std::vector<std::string>& captions);
    OptionGroup(const OptionGroup&) = delete;
    OptionGroup& operator=(const OptionGroup&) = delete;

    std::int16_t Count() const { return static_cast<std::int16_t>(buttons_.size()); }
    // The button at `index`; raises 340 when the array has no such element.
    OptionButton& operator()(std::int16_t index);
    const OptionButton& operator()(std::int16_t index) const;

private:
    friend class OptionButton;
    void Clear();

    std::vector<OptionButton> buttons_;
};

} // namespace zelvo

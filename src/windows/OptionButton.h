#pragma once

#include <string>

namespace zelvo {

class OptionGroup;

// An option button. In an OptionGroup, setting one button's Value clears the others'; on its
// own it is only itself.
class OptionButton {
public:
    OptionButton() = default;

    std::string Caption;
    bool Enabled = true;
    bool Visible = true;

    bool Value() const { return value_; }
    // A disabled button can still be set from code, as on the platform.
    void Value(bool value);

private:
    friend class OptionGroup;
    explicit OptionButton(OptionGroup* group) : group_(group) {}

    OptionGroup* group_ = nullptr; // the group it belongs to, which outlives it
    bool value_ = false;
};

} // namespace zelvo

/*
 * Keeps a combo box's own edit text in step with the current item of the list it inherits; both
 * setters update the list first, so an index it refuses leaves text_ as it was.
 */
#include "windows/ComboBox.h"

#include "vbrt/Error.h"
#include "vbrt/Text.h"
#include "windows/ControlErrors.h"

namespace zelvo {

void ComboBox::ListIndex(std::int16_t index) {
    ListControl::ListIndex(index);
    text_ = index < 0 ? std::string() : List(index);
}

void ComboBox::Clear() {
    ListControl::Clear();
    text_.clear();
}

std::string ComboBox::Text() const {
    if (style_ == ComboStyle::DropdownList) {
        return ListIndex() < 0 ? std::string() : List(ListIndex());
    }
    return text_;
}

void ComboBox::Text(std::string_view text) {
    for (std::int16_t i = 0; i < ListCount(); ++i) {
        if (vbrt::EqualsAnyCase(List(i), text)) {
            ListControl::ListIndex(i);
            // Keeps the caller's letter case: with an item "Apple", setting "APPLE" makes Text
            // answer "APPLE" in an editable combo but "Apple" in a drop-down list.
            text_ = std::string(text);
            return;
        }
    }
    if (style_ == ComboStyle::DropdownList) {
        vbrt::Raise(ctlerr::TextReadOnly);
    }
    ListControl::ListIndex(-1);
    text_ = std::string(text);
}

} // namespace zelvo

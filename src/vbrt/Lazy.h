#pragma once

#include <memory>

namespace zelvo::vbrt {

// A reference that is created empty on its first read: the object, made now if there is none.
template <class T> const std::shared_ptr<T>& MadeOnFirstUse(std::shared_ptr<T>& reference) {
    if (!reference) {
        reference = std::make_shared<T>();
    }
    return reference;
}

} // namespace zelvo::vbrt

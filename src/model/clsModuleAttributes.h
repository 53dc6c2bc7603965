#pragma once

#include "model/clsModuleAttribute.h"
#include "vbrt/Collection.h"
#include "vbrt/Index.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zelvo {

// A module's attributes in file order, optionally keyed.
class clsModuleAttributes {
public:
    // Appends a new attribute; none when vKey is already taken.
    std::shared_ptr<clsModuleAttribute> Add(std::optional<std::string> vKey = std::nullopt);
    // Does nothing when there is no such attribute.
    void Remove(const vbrt::Index& vIndex);
    // None when there is no such attribute.
    std::shared_ptr<clsModuleAttribute> ModuleAttribute(const vbrt::Index& vIndex) const;
    std::int32_t Count() const;
    // Moves gObject to the end under szKey. A key held by another attribute raises 457 and
    // leaves gObject where it was; an object not in the collection changes nothing.
    void ChangeKey(const std::shared_ptr<clsModuleAttribute>& gObject, std::string_view szKey);

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    vbrt::Collection<clsModuleAttribute> items_;
};

} // namespace zelvo

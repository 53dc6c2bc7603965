#pragma once

#include "model/clsProcedure.h"
#include "vbrt/Collection.h"
#include "vbrt/Index.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zelvo {

// A module's procedures in file order, optionally keyed.
class clsProcedures {
public:
    // Parses every procedure, its arguments and its statements (no public variables).
    void Parse();
    // Rebuilds every procedure's arguments, statements and declaration line.
    void Build();
    // Appends a new procedure; none when vKey is already taken.
    std::shared_ptr<clsProcedure> Add(std::optional<std::string> vKey = std::nullopt);
    // Does nothing when there is no such procedure.
    void Remove(const vbrt::Index& vIndex);
    // None when there is no such procedure.
    std::shared_ptr<clsProcedure> Procedure(const vbrt::Index& vIndex) const;
    std::int32_t Count() const;
    // Moves gObject to the end under szKey. A key held by another procedure raises 457 and
    // leaves gObject where it was; an object not in the collection changes nothing.
    void ChangeKey(const std::shared_ptr<clsProcedure>& gObject, std::string_view szKey);

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    vbrt::Collection<clsProcedure> items_;
};

} // namespace zelvo

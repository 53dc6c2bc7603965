#pragma once

#include "model/clsStatement.h"
#include "vbrt/Collection.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace zelvo {

// An ordered sequence of statements without keys.
class clsStatements {
public:
    // Inserts a new statement before vBefore, else after vAfter, else at the end. None, and
    // nothing inserted, when the position given does not exist.
    std::shared_ptr<clsStatement> Add(std::optional<std::int64_t> vBefore = std::nullopt,
                                      std::optional<std::int64_t> vAfter = std::nullopt);
    // Does nothing when there is no such statement.
    void Remove(std::int64_t nIndex);
    // None when there is no such statement.
    std::shared_ptr<clsStatement> Statement(std::int64_t nIndex) const;
    std::int32_t Count() const;
    // Parses each statement in order.
    void Parse(bool ParsePublic = true);
    // Rebuilds each statement in order.
    void Build();

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    vbrt::Collection<clsStatement> items_;
};

} // namespace zelvo

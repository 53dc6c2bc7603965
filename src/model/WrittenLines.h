#pragma once

#include "model/ModuleLayout.h"

#include <cstdint>
#include <unordered_map>

namespace zelvo {

class clsModule;
class clsProcedure;
class clsStatement;

// The line (from 1) on which each part of a module stands in the text that writing it in a
// layout gives: its declarations statements, its procedures' declaration lines and their body
// statements. Found by reading that text again, whose parts come in the same order.
class WrittenLines {
public:
    WrittenLines(clsModule& module, ModuleLayout layout);

    // 0 for a part the module does not hold, and for a procedure still lines when the lines were
    // found (and its statements).
    std::int64_t Of(const clsStatement& statement) const;
    std::int64_t Of(const clsProcedure& procedure) const;

private:
    std::unordered_map<const void*, std::int64_t> lines_;
};

} // namespace zelvo

#pragma once

#include "model/LineNumbers.h"
#include "model/ModuleLayout.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace zelvo {

class clsModule;
class clsProcedure;
class clsStatement;

// The line (from 1) on which each part of a module stands in the text that writing it in a
// layout gives: its declarations statements, its procedures' declaration lines and their body
// statements. Found by reading that text again, whose parts come in the same order. The
// declarations of both stay lines: a statement among them is found when it is asked about.
class WrittenLines {
public:
    WrittenLines(clsModule& module, ModuleLayout layout);
    ~WrittenLines();

    // 0 for a part the module does not hold, and for a procedure still lines when the lines were
    // found (and its statements).
    std::int64_t Of(const clsStatement& statement) const;
    std::int64_t Of(const clsProcedure& procedure) const;

private:
    const clsModule& module_;
    std::unique_ptr<clsModule> read_;
    LineNumbers lines_;
    // The procedures made objects and their statements.
    std::unordered_map<const void*, std::int64_t> inProcedures_;
};

} // namespace zelvo

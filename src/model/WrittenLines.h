#pragma once

#include "model/ModuleLayout.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace zelvo {

class clsModule;
class clsProcedure;
class clsStatement;

// The line (from 1) on which parts of a module stand in the text that writing it in a layout
// gives: its declarations statements, its procedures' declaration lines and their body
// statements. The module is written once, as a save writes it (with a save's effects on the
// model), into a count of its line ends that keeps none of the text; the writer tells where each
// part asked about begins. Parts still lines stay lines.
class WrittenLines {
public:
    // `asked`: the parts whose lines are wanted, each with a Statement, else a Declaration (a
    // procedure whose declaration line is meant).
    template <class Places>
    WrittenLines(clsModule& module, ModuleLayout layout, const Places& asked)
        : WrittenLines(module, layout, PartsOf(asked)) {}

    // 0 for a part the module does not hold, and for one not asked about.
    std::int64_t Of(const clsStatement& statement) const { return Of(PartOf(statement)); }
    std::int64_t Of(const clsProcedure& procedure) const { return Of(PartOf(procedure)); }

private:
    WrittenLines(clsModule& module, ModuleLayout layout, const std::vector<const void*>& asked);
    static const void* PartOf(const clsStatement& statement) { return &statement; }
    static const void* PartOf(const clsProcedure& procedure) { return &procedure; }
    template <class Places> static std::vector<const void*> PartsOf(const Places& asked) {
        std::vector<const void*> parts;
        for (const auto& place : asked) {
            parts.push_back(place.Statement ? PartOf(*place.Statement)
                                            : PartOf(*place.Declaration));
        }
        return parts;
    }
    std::int64_t Of(const void* part) const;

    std::unordered_map<const void*, std::int64_t> lines_;
};

} // namespace zelvo

#include "model/WrittenLines.h"

#include "model/LineNumbers.h"
#include "model/clsModule.h"
#include "model/clsProcedure.h"
#include "model/clsProcedures.h"
#include "model/clsStatement.h"
#include "model/clsStatements.h"
#include "vbrt/TextFile.h"

namespace zelvo {

namespace {

// The statements of two lists that stand in the same place, side by side.
template <class Visit>
void Pair(const clsStatements& module, const clsStatements& read, Visit&& visit) {
    auto there = read.begin();
    for (const auto& statement : module) {
        if (there == read.end()) {
            return;
        }
        visit(*statement, **there++);
    }
}

} // namespace

WrittenLines::WrittenLines(clsModule& module, ModuleLayout layout) {
    vbrt::LineSource source(module.SaveText(layout));
    clsModule read;
    read.Read(source);
    const LineNumbers lines(read.Text());
    const auto note = [&](const clsStatement& part, const clsStatement& written) {
        lines_[&part] = lines.Of(written.Span);
    };
    Pair(*module.Declarations, *read.Declarations, note);
    // Only a procedure made an object can be asked about; those still lines stay lines in both.
    module.Procedures->ForEachMade([&](std::int64_t position, const clsProcedure& procedure) {
        const auto written = read.Procedures->Procedure(position);
        if (!written) {
            return;
        }
        lines_[&procedure] = lines.Of(written->HeaderSpan);
        Pair(*procedure.Statements, *written->Statements, note);
    });
}

std::int64_t WrittenLines::Of(const clsStatement& statement) const {
    const auto found = lines_.find(&statement);
    return found == lines_.end() ? 0 : found->second;
}

std::int64_t WrittenLines::Of(const clsProcedure& procedure) const {
    const auto found = lines_.find(&procedure);
    return found == lines_.end() ? 0 : found->second;
}

} // namespace zelvo

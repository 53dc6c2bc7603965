#include "model/WrittenLines.h"

#include "model/LineNumbers.h"
#include "model/clsModule.h"
#include "model/clsProcedure.h"
#include "model/clsProcedures.h"
#include "model/clsStatement.h"
#include "model/clsStatements.h"
#include "vbrt/TextFile.h"

#include <string>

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
    const std::string text = module.SaveText(layout);
    clsModule read;
    vbrt::LineSource source(text);
    read.Read(source);
    const LineNumbers lines(read.Text());
    const auto note = [&](const clsStatement& part, const clsStatement& written) {
        lines_[&part] = lines.Of(written.Span);
    };
    Pair(*module.Declarations, *read.Declarations, note);
    auto there = read.Procedures->begin();
    for (const auto& procedure : *module.Procedures) {
        if (there == read.Procedures->end()) {
            return;
        }
        const auto& written = *there++;
        lines_[procedure.get()] = lines.Of(written->HeaderSpan);
        Pair(*procedure->Statements, *written->Statements, note);
    }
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

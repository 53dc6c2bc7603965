#include "model/WrittenLines.h"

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

std::unique_ptr<clsModule> ReadBack(clsModule& module, ModuleLayout layout) {
    vbrt::LineSource source(module.SaveText(layout));
    auto read = std::make_unique<clsModule>();
    read->Read(source);
    return read;
}

} // namespace

WrittenLines::WrittenLines(clsModule& module, ModuleLayout layout)
    : module_(module), read_(ReadBack(module, layout)), lines_(read_->Text()) {
    const auto note = [&](const clsStatement& part, const clsStatement& written) {
        inProcedures_[&part] = lines_.Of(written.Span);
    };
    // Only a procedure made an object can be asked about; those still lines stay lines in both.
    module.Procedures->ForEachMade([&](std::int64_t position, const clsProcedure& procedure) {
        const auto written = read_->Procedures->Procedure(position);
        if (!written) {
            return;
        }
        inProcedures_[&procedure] = lines_.Of(written->HeaderSpan);
        Pair(*procedure.Statements, *written->Statements, note);
    });
}

WrittenLines::~WrittenLines() = default;

std::int64_t WrittenLines::Of(const clsStatement& statement) const {
    if (const auto found = inProcedures_.find(&statement); found != inProcedures_.end()) {
        return found->second;
    }
    std::int64_t position = 0;
    module_.Declarations->ForEachMade([&](std::int64_t at, const clsStatement& made) {
        if (&made == &statement) {
            position = at;
        }
    });
    const auto written = read_->Declarations->Statement(position);
    return written ? lines_.Of(written->Span) : 0;
}

std::int64_t WrittenLines::Of(const clsProcedure& procedure) const {
    const auto found = inProcedures_.find(&procedure);
    return found == inProcedures_.end() ? 0 : found->second;
}

} // namespace zelvo

// The line parsers on arbitrary lines: statements (with and without public declarations),
// procedure declaration lines and their argument lists, and public variable lists; each is
// parsed and rebuilt. None may crash, hang or fail other than with the system's own errors.
#include "FuzzSupport.h"
#include "model/clsParameterDefinitions.h"
#include "model/clsProcedure.h"
#include "model/clsStatement.h"
#include "vbrt/TextFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

void ParseStatement(std::string_view line, bool parsePublic) {
    zelvo::clsStatement statement;
    statement.StatementText = line;
    if (fuzz::Refused([&] { statement.Parse(parsePublic); })) {
        return;
    }
    if (statement.StatementText != line) {
        fuzz::Fail("parsing a statement changed its text");
    }
    fuzz::Refused([&] { statement.Build(); });
}

void ParseProcedure(std::string_view line) {
    zelvo::clsProcedure procedure;
    procedure.DeclarationText = line;
    if (fuzz::Refused([&] { procedure.Parse(); })) {
        return;
    }
    fuzz::Refused([&] {
        procedure.Arguments->Parse();
        procedure.Arguments->Build();
    });
    fuzz::Refused([&] { procedure.Build(); });
}

void ParseList(std::string_view line) {
    zelvo::clsParameterDefinitions list;
    list.DeclarationText = line;
    fuzz::Refused([&] {
        list.Parse();
        list.Build();
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zelvo::vbrt::LineSource source(std::string(reinterpret_cast<const char*>(data), size));
    while (!source.AtEnd()) {
        const auto line = source.ReadLine();
        ParseStatement(line, true);
        ParseStatement(line, false);
        ParseProcedure(line);
        ParseList(line);
    }
    return 0;
}

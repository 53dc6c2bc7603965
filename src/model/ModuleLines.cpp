#include "model/ModuleLines.h"

#include "model/LineContinuation.h"
#include "model/ProcedureKinds.h"
#include "model/clsBreakPositions.h"
#include "model/clsProcedure.h"
#include "model/clsStatement.h"
#include "model/clsStatements.h"
#include "vbrt/Error.h"
#include "vbrt/Text.h"
#include "vbrt/TextFile.h"

#include <utility>

namespace zelvo {

namespace {

// The one walk over a procedure's lines, whether they go into a procedure or are only passed
// over: the header (continuation lines joined), the body statements up to the End line. Both
// ways stop at the same line by construction.
template <class Target>
bool TakeProcedure(std::string_view& line, vbrt::LineSource& source, Target& target) {
    // `line` is a header and not the source's last line.
    if (vbrt::EndsWith(line, '_')) {
        target.ContinuedHeader(line, source);
        // A header continued to the end of the file is a procedure without a body.
        if (source.AtEnd()) {
            return false;
        }
    } else {
        target.Header(line, source);
    }
    line = source.ReadLine();
    while (!procedurekind::IsEndLine(line)) {
        if (source.AtEnd()) {
            // A body line that ends the file is kept, even right after the header. Unlike the
            // declarations' last line it is followed by the End line the writer adds: one that
            // ends in "_" is read as continued, else that End line would be joined to it when
            // the module is read again.
            target.Statement(line, source);
            return false;
        }
        if (target.Statement(line, source)) {
            return false;
        }
        line = source.ReadLine();
    }
    target.Closing(line, source);
    return !source.AtEnd();
}

class Filling {
public:
    explicit Filling(clsProcedure& procedure) : procedure_(procedure) {}

    void ContinuedHeader(std::string_view line, vbrt::LineSource& source) {
        auto combined = CombineBreakLines(line, source);
        procedure_.DeclarationText = std::move(combined.Text);
        procedure_.BreakPositions = std::move(combined.BreakPositions);
    }
    void Header(std::string_view line, const vbrt::LineSource&) {
        procedure_.DeclarationText = line;
    }
    bool Statement(std::string_view line, vbrt::LineSource& source) {
        return FillStatement(*procedure_.Statements, line, source);
    }
    // Kept for a kind that gives no End line of its own.
    void Closing(std::string_view line, const vbrt::LineSource&) { procedure_.ClosingLine = line; }

private:
    clsProcedure& procedure_;
};

class Passing {
public:
    Passing(ProcedureLines& lines, const vbrt::LineSource& source)
        : lines_(lines), otherLineEnds_(source.OtherLineEndsBefore()) {}

    // Continuation lines are walked as they are joined, which raises their errors.
    void ContinuedHeader(std::string_view line, vbrt::LineSource& source) {
        std::string joined;
        unchanged_ = JoinBreakLines(line, source, joined);
        Header(joined, source);
    }
    void Header(std::string_view text, const vbrt::LineSource& source) {
        lines_.Kind = procedurekind::OfDeclaration(text);
        // A comment beyond a 16-bit position makes the header's parse fail when it is written.
        unchanged_ = unchanged_ && source.Offset() - lines_.Header <= ShortHeader;
    }
    bool Statement(std::string_view line, vbrt::LineSource& source) {
        if (!vbrt::EndsWith(line, '_')) {
            return false;
        }
        unchanged_ = PassBreakLines(line, source) && unchanged_;
        return source.AtEnd();
    }
    void Closing(std::string_view, const vbrt::LineSource& source) {
        lines_.Closing = source.LineStart();
        lines_.Verbatim = unchanged_ && source.OtherLineEndsBefore() == otherLineEnds_;
    }

private:
    static constexpr std::size_t ShortHeader = 30000;
    ProcedureLines& lines_;
    std::size_t otherLineEnds_;
    bool unchanged_ = true;
};

} // namespace

bool IsBlankLine(std::string_view line) {
    return vbrt::TrimBlanks(line).empty();
}

bool FillStatement(clsStatements& statements, std::string_view line, vbrt::LineSource& source) {
    auto& statement = vbrt::Required(statements.Add());
    if (!vbrt::EndsWith(line, '_')) {
        statement.StatementText = line;
        return false;
    }
    auto combined = CombineBreakLines(line, source);
    statement.StatementText = std::move(combined.Text);
    statement.BreakPositions(std::move(combined.BreakPositions));
    return source.AtEnd();
}

void WriteStatement(clsStatement& statement, vbrt::LineSink& sink) {
    if (!statement.HasBreaks()) {
        sink.WriteLine(statement.StatementText);
        return;
    }
    SplitBreakLines(statement.StatementText, *statement.BreakPositions(), sink);
}

bool ReadProcedure(clsProcedure& procedure, std::string_view& line, vbrt::LineSource& source) {
    Filling filling(procedure);
    return TakeProcedure(line, source, filling);
}

bool PassProcedure(std::string_view& line, vbrt::LineSource& source, ProcedureLines& lines) {
    lines.Header = source.LineStart();
    lines.Closing = std::string_view::npos;
    lines.Kind = procedurekind::None;
    lines.Verbatim = false;
    Passing passing(lines, source);
    const bool more = TakeProcedure(line, source, passing);
    lines.End = source.Offset();
    return more;
}

std::vector<std::string> NonBlankLines(const std::shared_ptr<const std::string>& text,
                                       std::size_t from, std::size_t to) {
    std::vector<std::string> lines;
    vbrt::LineSource source(text, from, to);
    while (!source.AtEnd()) {
        if (const auto line = source.ReadLine(); !IsBlankLine(line)) {
            lines.emplace_back(line);
        }
    }
    return lines;
}

namespace {

// The End line and the separator after a procedure of this kind: the kind's End line, unindented,
// with the comment that followed the End line read; the line read as it stood for a kind that
// gives none. Nothing when neither the kind nor the file gave an End line: nothing would end the
// body when the file is read again, and a separator there would come back as two new body lines
// on every save.
void WriteEnd(std::int16_t kind, std::string_view closingLine, vbrt::LineSink& sink) {
    const std::string_view endLine = procedurekind::EndLine(kind);
    if (const auto comment = procedurekind::CommentAfterEnd(closingLine);
        !endLine.empty() && !comment.empty()) {
        sink.WriteLine(std::string(endLine) + std::string(comment));
    } else if (!endLine.empty()) {
        sink.WriteLine(endLine);
    } else if (!closingLine.empty()) {
        sink.WriteLine(closingLine);
    } else {
        return;
    }
    // The separator: a lone carriage return, which reads back as two empty lines.
    sink.WriteLine("\r");
}

} // namespace

void WriteProcedure(clsProcedure& procedure, vbrt::LineSink& sink) {
    for (const auto& line : procedure.LeadingLines) {
        sink.WriteLine(line);
    }
    procedure.Parse();
    if (procedure.BreakPositions->Count() == 0) {
        sink.WriteLine(procedure.DeclarationText);
    } else {
        SplitBreakLines(procedure.DeclarationText, *procedure.BreakPositions, sink);
    }
    for (const auto& statement : *procedure.Statements) {
        WriteStatement(*statement, sink);
    }
    WriteEnd(procedure.ProcedureType, procedure.ClosingLine, sink);
}

void WriteProcedureLines(const std::shared_ptr<const std::string>& text,
                         const ProcedureLines& lines, clsProcedure& parser, vbrt::LineSink& sink) {
    for (const auto& line : NonBlankLines(text, lines.Leading, lines.Header)) {
        sink.WriteLine(line);
    }
    vbrt::LineSource closing(text, lines.Closing, lines.End);
    if (lines.Verbatim) {
        sink.WriteLines(std::string_view(*text).substr(lines.Header, lines.Closing - lines.Header));
        WriteEnd(lines.Kind, closing.ReadLine(), sink);
        return;
    }
    vbrt::LineSource source(text, lines.Header, lines.Closing);
    const auto header = source.ReadLine();
    if (!vbrt::EndsWith(header, '_')) {
        parser.DeclarationText = header;
        parser.Parse();
        sink.WriteLine(header);
    } else {
        JoinBreakLines(header, source, parser.DeclarationText);
        parser.Parse();
        vbrt::LineSource headerLines(text, lines.Header, source.Offset());
        CopyBreakLines(headerLines.ReadLine(), headerLines, sink);
    }
    // Each statement as its statement object would be written.
    while (!source.AtEnd()) {
        const auto line = source.ReadLine();
        if (vbrt::EndsWith(line, '_')) {
            CopyBreakLines(line, source, sink);
        } else {
            sink.WriteLine(line);
        }
    }
    WriteEnd(parser.ProcedureType, closing.ReadLine(), sink);
}

} // namespace zelvo

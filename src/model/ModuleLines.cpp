#include "model/ModuleLines.h"

#include "model/LineContinuation.h"
#include "model/ModuleWriter.h"
#include "model/ProcedureKinds.h"
#include "model/clsBreakPositions.h"
#include "model/clsProcedure.h"
#include "model/clsStatement.h"
#include "model/clsStatements.h"
#include "vbrt/Error.h"
#include "vbrt/Text.h"
#include "vbrt/TextFile.h"

#include <algorithm>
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
        const std::size_t start = source.LineStart();
        auto combined = CombineBreakLines(line, source);
        procedure_.DeclarationText = std::move(combined.Text);
        procedure_.BreakPositions = std::move(combined.BreakPositions);
        procedure_.HeaderSpan = TextSpan::Of(start, source.Offset());
    }
    void Header(std::string_view line, const vbrt::LineSource& source) {
        procedure_.DeclarationText = line;
        procedure_.HeaderSpan = TextSpan::Of(source.LineStart(), source.Offset());
    }
    bool Statement(std::string_view line, vbrt::LineSource& source) {
        return FillStatement(*procedure_.Statements, line, source);
    }
    // Kept for a kind that gives no End line of its own.
    void Closing(std::string_view line, const vbrt::LineSource& source) {
        procedure_.ClosingLine = line;
        procedure_.ClosingSpan = TextSpan::Of(source.LineStart(), source.Offset());
    }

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
        lines_.Verbatim = unchanged_;
        lines_.CrlfEnds = source.OtherLineEndsBefore() == otherLineEnds_;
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

bool IsBlankText(std::string_view bytes) {
    return std::ranges::all_of(bytes,
                               [](char c) { return c == vbrt::Blank || c == '\r' || c == '\n'; });
}

std::string_view WithoutLineEnd(std::string_view bytes) {
    if (bytes.ends_with("\r\n")) {
        return bytes.substr(0, bytes.size() - 2);
    }
    return bytes.ends_with('\r') || bytes.ends_with('\n') ? bytes.substr(0, bytes.size() - 1)
                                                          : bytes;
}

bool FillStatement(clsStatements& statements, std::string_view line, vbrt::LineSource& source) {
    return FillStatement(vbrt::Required(statements.Add()), line, source);
}

bool FillStatement(clsStatement& statement, std::string_view line, vbrt::LineSource& source) {
    const std::size_t start = source.LineStart();
    if (!vbrt::EndsWith(line, '_')) {
        statement.StatementText = line;
        statement.Span = TextSpan::Of(start, source.Offset());
        return false;
    }
    auto combined = CombineBreakLines(line, source);
    statement.StatementText = std::move(combined.Text);
    statement.BreakPositions(std::move(combined.BreakPositions));
    statement.Span = TextSpan::Of(start, source.Offset());
    return source.AtEnd();
}

void FillLastStatement(clsStatement& statement, std::string_view line,
                       const vbrt::LineSource& source) {
    statement.StatementText = line;
    statement.Span = TextSpan::Of(source.LineStart(), source.Offset());
}

namespace {

bool SameBreaks(const clsBreakPositions& a, const clsBreakPositions& b) {
    return std::ranges::equal(a, b, [](const auto& x, const auto& y) {
        return x->Position == y->Position && x->Spaces == y->Spaces;
    });
}

// Whether kept lines read as this logical line (`breaks` none: no breaks), as the reader reads
// them: a line that does not end in "_" stands alone, and so may the file's last line, which
// nothing can continue.
bool ReadsAs(vbrt::LineSource& lines, std::string_view text, const clsBreakPositions* breaks) {
    const auto first = lines.ReadLine();
    const bool alone = breaks == nullptr && lines.AtEnd() && first == text;
    if (alone || !vbrt::EndsWith(first, '_')) {
        return alone;
    }
    const auto combined = CombineBreakLines(first, lines);
    const bool sameBreaks = breaks == nullptr ? combined.BreakPositions->Count() == 0
                                              : SameBreaks(*combined.BreakPositions, *breaks);
    return lines.AtEnd() && combined.Text == text && sameBreaks;
}

// Keeps a logical line's lines when they still read as it; false when it is to be written anew.
bool KeepLogicalLine(ModuleWriter& out, TextSpan span, std::string_view text,
                     const clsBreakPositions* breaks) {
    auto kept = out.KeptLines(span);
    return kept && ReadsAs(*kept, text, breaks) && out.Keep(span);
}

} // namespace

void WriteStatement(clsStatement& statement, ModuleWriter& out) {
    out.Begins(&statement);
    const clsBreakPositions* breaks =
        statement.HasBreaks() ? statement.BreakPositions().get() : nullptr;
    if (KeepLogicalLine(out, statement.Span, statement.StatementText, breaks)) {
        return;
    }
    if (breaks == nullptr) {
        out.Described().WriteLine(statement.StatementText);
        return;
    }
    SplitBreakLines(statement.StatementText, *statement.BreakPositions(), out.Described());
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
    lines.CrlfEnds = false;
    Passing passing(lines, source);
    const bool more = TakeProcedure(line, source, passing);
    lines.End = source.Offset();
    return more;
}

namespace {

std::vector<std::string> NonBlankLines(vbrt::LineSource& source) {
    std::vector<std::string> lines;
    while (!source.AtEnd()) {
        if (const auto line = source.ReadLine(); !IsBlankLine(line)) {
            lines.emplace_back(line);
        }
    }
    return lines;
}

} // namespace

std::string DeclarationLineOf(const std::shared_ptr<const std::string>& text,
                              const ProcedureLines& lines) {
    vbrt::LineSource source(text, lines.Header, lines.End);
    const auto line = source.ReadLine();
    if (!vbrt::EndsWith(line, '_')) {
        return std::string(line);
    }
    std::string joined;
    JoinBreakLines(line, source, joined);
    return joined;
}

std::vector<std::string> NonBlankLines(const std::shared_ptr<const std::string>& text,
                                       std::size_t from, std::size_t to) {
    vbrt::LineSource source(text, from, to);
    return NonBlankLines(source);
}

namespace {

// The End line and the separator after a procedure of this kind: the kind's End line, unindented,
// with the comment that followed the End line read; the line read as it stood for a kind that
// gives none. Nothing when neither the kind nor the file gave an End line: nothing would end the
// body when the file is read again, and a separator there would come back as two new body lines
// on every save.
void WriteEnd(std::int16_t kind, std::string_view closingLine, vbrt::LineSink& sink,
              ModuleLayout layout) {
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
    // The separator: a lone carriage return, which reads back as two empty lines. The kept
    // layout keeps the file's own separators, which stand before the next header.
    if (layout == ModuleLayout::Described) {
        sink.WriteLine("\r");
    }
}

void WriteLeadingLines(const clsProcedure& procedure, ModuleWriter& out) {
    if (out.KeepsLayout()) {
        if (auto kept = out.KeptLines(procedure.LeadingSpan);
            kept && NonBlankLines(*kept) == procedure.LeadingLines) {
            out.Keep(procedure.LeadingSpan);
            return;
        }
        if (procedure.HeaderSpan.Empty()) {
            out.Described().WriteLine({});
        }
    }
    for (const auto& line : procedure.LeadingLines) {
        out.Described().WriteLine(line);
    }
}

// A header kept is not parsed: the kept layout parses only what it writes anew. True when kept.
bool WriteHeader(clsProcedure& procedure, ModuleWriter& out) {
    out.Begins(&procedure);
    const bool continued = procedure.BreakPositions->Count() != 0;
    if (KeepLogicalLine(out, procedure.HeaderSpan, procedure.DeclarationText,
                        continued ? procedure.BreakPositions.get() : nullptr)) {
        return true;
    }
    // Parsed again first, as the End line follows its kind.
    procedure.Parse();
    if (procedure.BreakPositions->Count() == 0) {
        out.Described().WriteLine(procedure.DeclarationText);
    } else {
        SplitBreakLines(procedure.DeclarationText, *procedure.BreakPositions, out.Described());
    }
    return false;
}

// An End line is kept while it still ends the procedure's kind (as it does below a header kept);
// a procedure that the file ended before its End line keeps having none. One written anew
// follows the kind, which a header kept was not parsed for yet.
void WriteClosing(clsProcedure& procedure, bool headerKept, ModuleWriter& out) {
    if (out.KeepsLayout() && !procedure.HeaderSpan.Empty() && procedure.ClosingSpan.Empty()) {
        return;
    }
    if (const auto line = out.KeptLine(procedure.ClosingSpan);
        line && *line == procedure.ClosingLine &&
        (headerKept || procedurekind::EndsKind(*line, procedure.ProcedureType))) {
        out.Keep(procedure.ClosingSpan);
        return;
    }
    if (headerKept) {
        procedure.Parse();
    }
    WriteEnd(procedure.ProcedureType, procedure.ClosingLine, out.Described(),
             out.KeepsLayout() ? ModuleLayout::Kept : ModuleLayout::Described);
}

} // namespace

void WriteProcedure(clsProcedure& procedure, ModuleWriter& out) {
    const bool isNew = procedure.HeaderSpan.Empty();
    if (!isNew) {
        out.SetOffFromNewPart(procedure.LeadingSpan.Empty() ? procedure.HeaderSpan
                                                            : procedure.LeadingSpan);
    }
    WriteLeadingLines(procedure, out);
    const bool headerKept = WriteHeader(procedure, out);
    for (const auto& statement : *procedure.Statements) {
        WriteStatement(*statement, out);
    }
    WriteClosing(procedure, headerKept, out);
    if (isNew) {
        out.EndNewPart();
    }
}

bool WriteProcedureAsRead(const std::shared_ptr<const std::string>& text,
                          const ProcedureLines& lines, vbrt::LineSink& sink) {
    if (!lines.Verbatim || lines.Closing == std::string_view::npos) {
        return false;
    }
    // Most procedures have only the separator before them, and read and write nothing else.
    const std::string_view whole(*text);
    if (!IsBlankText(whole.substr(lines.Leading, lines.Header - lines.Leading))) {
        for (const auto& line : NonBlankLines(text, lines.Leading, lines.Header)) {
            sink.WriteLine(line);
        }
    }
    if (lines.CrlfEnds) {
        sink.WriteLines(whole.substr(lines.Header, lines.Closing - lines.Header));
    } else {
        vbrt::LineSource body(text, lines.Header, lines.Closing);
        while (!body.AtEnd()) {
            sink.WriteLine(body.ReadLine());
        }
    }
    // The End line alone is left from the Closing on.
    WriteEnd(lines.Kind, WithoutLineEnd(whole.substr(lines.Closing, lines.End - lines.Closing)),
             sink, ModuleLayout::Described);
    return true;
}

} // namespace zelvo

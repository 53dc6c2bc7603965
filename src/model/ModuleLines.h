#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zelvo::vbrt {
class LineSource;
class LineSink;
} // namespace zelvo::vbrt

namespace zelvo {

class ModuleWriter;
class clsProcedure;
class clsStatement;
class clsStatements;

// How a module's statements and procedures are taken from its lines and written back as lines.
// The reader and the writer of clsModule use these, and so do the procedures a module holds as
// lines of its file until they are looked at.

// Lines made of blanks only carry nothing: they are dropped between procedures and inside the
// header blocks, where they would otherwise come back as empty "=" property lines.
bool IsBlankLine(std::string_view line);
// Whether bytes of a text are blank lines alone: blanks and line ends.
bool IsBlankText(std::string_view bytes);
// One line of a text read, without its line end.
std::string_view WithoutLineEnd(std::string_view bytes);

// Fills a new statement of the collection, or the statement given, from the line just read,
// joining its continuation lines, and notes where its lines are. Returns true when the continuation
// took the source's last line, which ends the reading.
bool FillStatement(clsStatements& statements, std::string_view line, vbrt::LineSource& source);
bool FillStatement(clsStatement& statement, std::string_view line, vbrt::LineSource& source);
// The file's last line, which nothing follows that could continue it: a statement as it stands.
void FillLastStatement(clsStatement& statement, std::string_view line,
                       const vbrt::LineSource& source);
// A statement kept, or its physical lines in the described layout.
void WriteStatement(clsStatement& statement, ModuleWriter& out);

// Where a procedure's lines are in the text a module was read from (offsets into that text): the
// lines kept before its header (those after the previous End line; none for the first procedure,
// which follows the declarations), its header line, its End line and the end of that line. A
// procedure that the text ends before its End line has no Closing (npos) and ends with the text.
struct ProcedureLines {
    std::size_t Leading = 0;
    std::size_t Header = 0;
    std::size_t Closing = 0;
    std::size_t End = 0;
    // The kind its header declares; whether the described layout gives back its lines up to
    // the End line as they stand, each ended with CRLF (continuations that keep their breaks, a
    // header too short for its parse to fail); and whether they end in CRLF already, so that
    // their bytes are what it writes.
    std::int16_t Kind = 0;
    bool Verbatim = false;
    bool CrlfEnds = false;
};

// Reads a procedure from `line`, its header (the line last read from source, not its last line),
// up to and with its End line into `procedure` (all but LeadingLines). Returns true when an End
// line closed it and further lines follow, with `line` at that End line.
bool ReadProcedure(clsProcedure& procedure, std::string_view& line, vbrt::LineSource& source);
// Takes the same lines as ReadProcedure, with the same errors, without building anything: only
// where they are (all but Leading), the header's kind and whether they come back as they stand.
// Returns what ReadProcedure returns.
bool PassProcedure(std::string_view& line, vbrt::LineSource& source, ProcedureLines& lines);

// The declaration line of the procedure at `lines` of `text`, continuations joined, as
// ReadProcedure gives it, building nothing else.
std::string DeclarationLineOf(const std::shared_ptr<const std::string>& text,
                              const ProcedureLines& lines);

// The lines from `from` to `to` in text that are not blank: the lines kept before a header.
std::vector<std::string> NonBlankLines(const std::shared_ptr<const std::string>& text,
                                       std::size_t from, std::size_t to);

// Writes a procedure: the lines before its header, the header (parsed again first, as the End line
// follows its kind), the body, the End line and, in the described layout, the separator line.
// In the kept layout each of these that is unchanged goes out as it was read (a header kept is
// not parsed); a new procedure is set off from what stands before it by one empty line.
void WriteProcedure(clsProcedure& procedure, ModuleWriter& out);
// Writes the procedure that ReadProcedure would read from `lines` of `text` in the described
// layout, straight from the text, when its lines come back as they stand (Verbatim, with an End
// line); false, writing nothing, for any other, which only its object can write. The leading
// lines and the End line go out as WriteProcedure writes them.
bool WriteProcedureAsRead(const std::shared_ptr<const std::string>& text,
                          const ProcedureLines& lines, vbrt::LineSink& sink);

} // namespace zelvo

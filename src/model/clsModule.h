#pragma once

#include "model/ModuleLayout.h"
#include "vbrt/CodePage.h"
#include "vbrt/Index.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvo::vbrt {
class LineSource;
class LineSink;
class ByteSink;
} // namespace zelvo::vbrt

namespace zelvo {

class ModuleWriter;
class PartStarts;
class clsControl;
class clsModuleAttributes;
class clsProcedure;
class clsProcedures;
class clsStatement;
class clsStatements;

// A line of a version 5.00 form that names a control library the form uses, as read without the
// blanks around it, and where the reader found it (empty in a line made or copied in memory).
struct FormObjectLine {
    std::string Text;
    TextSpan Span;
};

// The form versions read and written: the environment's fourth version writes the first, its
// fifth and sixth the second, which adds the Object lines.
inline constexpr std::string_view FourthVersionForm = "4.00";
inline constexpr std::string_view FifthVersionForm = "5.00";

// One form module (.frm), class module (.cls) or standard module (.bas) held in memory: its
// attribute lines, its control tree, its declarations section and its procedures.
class clsModule {
public:
    clsModule();

    // The file last opened successfully or saved; empty in a new module.
    std::string FileName;
    bool IsClassModule = true;
    // A standard module: no header block and no control tree, its first line the attribute that
    // names it. A module that is also a class module is written as a class module.
    bool IsStandardModule = false;
    std::shared_ptr<clsModuleAttributes> Attributes;
    // A form's own block; for a class module the holder of its header property lines.
    std::shared_ptr<clsControl> Control;
    std::shared_ptr<clsStatements> Declarations;
    std::shared_ptr<clsProcedures> Procedures;
    // The version a form module is written in, as its first line said; a form made in memory is
    // of the fourth version's, which every later version reads.
    std::string FormVersion{FourthVersionForm};
    // A version 5.00 form's Object lines, in file order; a form of another version has none.
    std::vector<FormObjectLine> ObjectLines;
    // The code page the module's text is in, chosen as it was read (CodePageChoice.h); text
    // given to the module from outside converts into it.
    vbrt::CodePage TextCodePage = vbrt::DefaultCodePage();

    // Whether the form's version has Object lines.
    bool HasObjectLines() const { return FormVersion == FifthVersionForm; }
    // Appends the Object lines of `from` whose library the module has none for, without their
    // spans. A line names its library by what stands before its first "#" (the class identifier of
    // `Object = "{GUID}#2.0#0"; ...`), any case: another version of a library held is not added.
    void AddObjectLines(const std::vector<FormObjectLine>& from);

    // The directory part of FileName (before its last "\" or "/"); empty when it has none.
    std::string Path() const;
    // The declaration statement at a position from 1; none when there is no such statement.
    std::shared_ptr<clsStatement> Statement(std::int16_t nIndex) const;
    // The procedure at a position or with a key; none when there is no such procedure.
    std::shared_ptr<clsProcedure> Procedure(const vbrt::Index& vIndex) const;
    std::string ClassName() const;
    // Neither a class module nor a standard module: a module with a control tree.
    bool IsFormModule() const;

    // True once a file has been read as a module; callers that build a module in memory set it.
    bool Initialized() const;
    void Initialized(bool value);

    // Reads the file into new parts. An empty file, or one that does not go on as its first line
    // announces, leaves the module uninitialised; a first line that announces no kind of module
    // (a class's version line, a form's of a version read, a standard module's name attribute)
    // raises 1003.
    void OpenFile(const std::string& szFileName);
    // Writes the module to FileName (after setting it to szNewName when given) in that layout,
    // replacing the old file only once the new one is complete. Re-parses every procedure whose
    // header it writes anew, as writing needs: in the described layout, every procedure.
    bool SaveFile(std::optional<std::string> szNewName = std::nullopt,
                  ModuleLayout layout = ModuleLayout::Described);
    // The bytes SaveFile writes, without touching any file (same effects on the model).
    std::string SaveText(ModuleLayout layout = ModuleLayout::Described);
    // The same bytes passed on to `bytes` in blocks as they are made, never held whole;
    // `starts`, when given, is told where the parts it wants begin among them.
    void SaveText(vbrt::ByteSink& bytes, ModuleLayout layout = ModuleLayout::Described,
                  PartStarts* starts = nullptr);

    // What OpenFile and SaveFile do, over lines from anywhere (a text in memory, a file) and to
    // any sink; Read leaves FileName as it is.
    void Read(vbrt::LineSource& source);
    void Write(vbrt::LineSink& sink, ModuleLayout layout = ModuleLayout::Described);

    // The text the module was last read from, which the spans of its parts point into; none
    // for a module made in memory.
    const std::shared_ptr<const std::string>& Text() const { return text_; }

    // Parses the declarations (public variables recognised) and every procedure.
    void Parse();
    // Rebuilds the declarations' and procedures' texts from what the last Parse found.
    void Build();

private:
    void Reset();
    bool ReadClass(vbrt::LineSource& source);
    bool ReadForm(vbrt::LineSource& source);
    void ReadControl(vbrt::LineSource& source);
    void ReadAttributesAndProcedures(std::string_view first, vbrt::LineSource& source);
    bool ReadAttributes(std::string_view& line, vbrt::LineSource& source);
    bool ReadDeclarations(std::string_view& line, vbrt::LineSource& source);
    // False when `line` is the file's last line, which is then stored as a declaration as it
    // stands (nothing follows that could continue it); true when the reading goes on.
    bool GoesOnAfter(std::string_view line, vbrt::LineSource& source);
    bool ReadProcedure(std::string_view& line, vbrt::LineSource& source, std::size_t& leading);
    bool ReadBetweenProcedures(std::string_view& line, vbrt::LineSource& source, std::size_t from);
    // Read and Write of a reset module, without error sources of their own: OpenFile and SaveFile
    // name theirs.
    bool ReadModule(vbrt::LineSource& source);
    void WriteModule(vbrt::LineSink& sink, ModuleLayout layout, PartStarts* starts = nullptr);
    void SaveHeader(ModuleWriter& out) const;
    void SaveControl(ModuleWriter& out) const;
    void SaveAttributesAndProcedures(ModuleWriter& out);

    bool initialized_ = false;
    std::size_t sizeRead_ = 0;
    // Non-blank lines after the last procedure's End line, and where they stand with the blank
    // lines among them.
    std::vector<std::string> trailingLines_;
    TextSpan trailingSpan_;
    // The text read, which the parts' spans point into; none in a module made in memory.
    std::shared_ptr<const std::string> text_;
    // The lines that say which kind of module was read (VERSION, and a class's BEGIN and END).
    bool readAsClass_ = true;
    // The file ends in the control tree or the class header (with blank lines, maybe).
    bool endsInHeader_ = false;
    TextSpan versionSpan_;
    TextSpan beginSpan_;
    TextSpan endSpan_;
};

} // namespace zelvo

#include "model/clsModule.h"

#include "model/ControlBlockLines.h"
#include "model/FontCharset.h"
#include "model/ModuleLines.h"
#include "model/ModuleName.h"
#include "model/ModuleWriter.h"
#include "model/ProcedureKinds.h"
#include "model/clsControl.h"
#include "model/clsControlProperty.h"
#include "model/clsModuleAttribute.h"
#include "model/clsModuleAttributes.h"
#include "model/clsProcedure.h"
#include "model/clsProcedures.h"
#include "model/clsStatement.h"
#include "model/clsStatements.h"
#include "vbrt/CodePageChoice.h"
#include "vbrt/Error.h"
#include "vbrt/Path.h"
#include "vbrt/Text.h"
#include "vbrt/TextFile.h"

#include <algorithm>
#include <utility>

namespace zelvo {

namespace {

using vbrt::Required;

// The parts of the header blocks come back with the blank lines among them.
constexpr auto HeaderBlanks = ModuleWriter::BlankLinesBefore::Kept;

// The form version a module's first line announces; none for a line that announces no form.
std::optional<std::string_view> FormVersionOf(std::string_view first) {
    for (const std::string_view version : {FourthVersionForm, FifthVersionForm}) {
        if (vbrt::FindAnyCase(first, "version " + std::string(version)) != vbrt::npos) {
            return version;
        }
    }
    return std::nullopt;
}

// What names an Object line's library: the line up to its first "#".
std::string_view LibraryOf(const FormObjectLine& line) {
    const std::string_view text = line.Text;
    return text.substr(0, text.find('#'));
}

std::string_view NextLine(vbrt::LineSource& source) {
    return source.AtEnd() ? std::string_view() : source.ReadLine();
}

TextSpan LineRead(const vbrt::LineSource& source) {
    return TextSpan::Of(source.LineStart(), source.Offset());
}

// A part of one line is kept while its line, read again into a new part of its class, gives
// what `same` finds equal to the part as it is now.
template <class Part, class Same> auto ReadsBackAs(const Part& part, Same same) {
    return [&part, same](std::string_view line) {
        Part read;
        read.FileText(line);
        return same(read, part);
    };
}

void WriteProperty(const clsControlProperty& property, std::size_t level, ModuleWriter& out) {
    const auto same = [](const clsControlProperty& a, const clsControlProperty& b) {
        return a.PropertyName == b.PropertyName && a.PropertyValue == b.PropertyValue;
    };
    out.WriteLine(
        property.Span, ReadsBackAs(property, same),
        [&](vbrt::LineSink& sink) { sink.WriteIndented(IndentStep * level, property.FileText()); },
        HeaderBlanks);
}

void WriteBlockOpening(const clsControl& control, std::size_t level, ModuleWriter& out) {
    const auto same = [](const clsControl& a, const clsControl& b) {
        return a.ControlType == b.ControlType && a.ControlName == b.ControlName;
    };
    out.WriteLine(
        control.OpeningSpan, ReadsBackAs(control, same),
        [&](vbrt::LineSink& sink) { sink.WriteIndented(IndentStep * level, control.FileText()); },
        HeaderBlanks);
}

// A closing line says nothing but that a block ends. A block that the file ended before its
// closing line keeps having none in the kept layout.
void WriteBlockEnd(const clsControl& control, std::size_t level, ModuleWriter& out) {
    if (out.KeepsLayout() && !control.OpeningSpan.Empty() && control.ClosingSpan.Empty()) {
        return;
    }
    out.WriteLine(
        control.ClosingSpan, IsClosingLine,
        [&](vbrt::LineSink& sink) {
            sink.WriteIndented(IndentStep * level,
                               IsPropertyGroup(control) ? "EndProperty" : "End");
        },
        HeaderBlanks);
}

void WriteObjectLine(const FormObjectLine& object, ModuleWriter& out) {
    out.WriteLine(
        object.Span, [&](std::string_view kept) { return vbrt::TrimBlanks(kept) == object.Text; },
        [&](vbrt::LineSink& sink) { sink.WriteLine(object.Text); }, HeaderBlanks);
}

void WriteAttribute(const clsModuleAttribute& attribute, ModuleWriter& out) {
    const auto same = [](const clsModuleAttribute& a, const clsModuleAttribute& b) {
        return a.FileText() == b.FileText();
    };
    out.WriteLine(attribute.Span, ReadsBackAs(attribute, same),
                  [&](vbrt::LineSink& sink) { sink.WriteLine(attribute.FileText()); });
}

} // namespace

clsModule::clsModule() {
    vbrt::Reraise("Zelvo.clsModule.Class_Initialize", [&] { Reset(); });
}

void clsModule::Reset() {
    initialized_ = false;
    IsClassModule = true;
    IsStandardModule = false;
    Attributes = std::make_shared<clsModuleAttributes>();
    Control = std::make_shared<clsControl>();
    Declarations = std::make_shared<clsStatements>();
    Procedures = std::make_shared<clsProcedures>();
    trailingLines_.clear();
    trailingSpan_ = {};
    text_.reset();
    versionSpan_ = beginSpan_ = endSpan_ = {};
    endsInHeader_ = false;
    FormVersion = FourthVersionForm;
    ObjectLines.clear();
    TextCodePage = vbrt::ModuleCodePage(std::nullopt);
}

void clsModule::AddObjectLines(const std::vector<FormObjectLine>& from) {
    vbrt::Reraise("Zelvo.clsModule.AddObjectLines", [&] {
        for (const auto& line : from) {
            const bool lacked =
                std::none_of(ObjectLines.begin(), ObjectLines.end(), [&](const auto& held) {
                    return vbrt::EqualsAnyCase(LibraryOf(held), LibraryOf(line));
                });
            if (lacked) {
                ObjectLines.push_back({line.Text, {}});
            }
        }
    });
}

std::string clsModule::Path() const {
    return vbrt::Reraise("Zelvo.clsModule.Path",
                         [&] { return std::string(vbrt::FolderOf(FileName)); });
}

std::shared_ptr<clsStatement> clsModule::Statement(std::int16_t nIndex) const {
    return vbrt::Reraise("Zelvo.clsModule.Statement",
                         [&] { return Declarations->Statement(nIndex); });
}

std::shared_ptr<clsProcedure> clsModule::Procedure(const vbrt::Index& vIndex) const {
    return vbrt::Reraise("Zelvo.clsModule.Procedure",
                         [&] { return Procedures->Procedure(vIndex); });
}

std::string clsModule::ClassName() const {
    return vbrt::Reraise("Zelvo.clsModule.ClassName", [] { return std::string("clsModule"); });
}

bool clsModule::IsFormModule() const {
    return !IsClassModule && !IsStandardModule;
}

bool clsModule::Initialized() const {
    return vbrt::Reraise("Zelvo.clsModule.Initialized", [&] { return initialized_; });
}

void clsModule::Initialized(bool value) {
    vbrt::Reraise("Zelvo.clsModule.Initialized", [&] { initialized_ = value; });
}

void clsModule::OpenFile(const std::string& szFileName) {
    vbrt::Reraise("Zelvo.clsModule.OpenFile", [&] {
        Reset();
        auto source = vbrt::LineSource::OpenFile(szFileName);
        if (ReadModule(source)) {
            FileName = szFileName;
        }
    });
}

void clsModule::Read(vbrt::LineSource& source) {
    vbrt::Reraise("Zelvo.clsModule.Read", [&] {
        Reset();
        ReadModule(source);
    });
}

bool clsModule::ReadModule(vbrt::LineSource& source) {
    sizeRead_ = source.Size();
    if (source.AtEnd()) {
        return false;
    }
    text_ = source.Text();
    TextCodePage = CodePageOfText(text_);
    // Continuations, names and keywords are found in the module's own code page.
    const vbrt::CodePageScope scanned(TextCodePage);
    const auto first = source.ReadLine();
    versionSpan_ = LineRead(source);
    if (vbrt::FindAnyCase(first, "version 1.0 class") != vbrt::npos) {
        IsClassModule = true;
        readAsClass_ = true;
        initialized_ = ReadClass(source);
    } else if (const auto version = FormVersionOf(first)) {
        IsClassModule = false;
        readAsClass_ = false;
        FormVersion = *version;
        initialized_ = ReadForm(source);
    } else if (IsModuleNameLine(first)) {
        // A standard module starts with its attributes: its first line is no header of its own.
        IsClassModule = false;
        IsStandardModule = true;
        versionSpan_ = {};
        ReadAttributesAndProcedures(first, source);
        initialized_ = true;
    } else {
        vbrt::Raise(vbrt::err::NotAModule);
    }
    return initialized_;
}

bool clsModule::ReadClass(vbrt::LineSource& source) {
    return vbrt::Reraise("Zelvo.clsModule.ReadClass", [&] {
        if (source.AtEnd()) {
            return true;
        }
        if (vbrt::FindAnyCase(source.ReadLine(), "begin") == vbrt::npos) {
            return false;
        }
        beginSpan_ = LineRead(source);
        // A header that the file ends before its END keeps its last line too.
        while (!source.AtEnd()) {
            const auto line = source.ReadLine();
            if (vbrt::EqualsAnyCase(line, "end")) {
                endSpan_ = LineRead(source);
                break;
            }
            if (!IsBlankLine(line)) {
                auto& property = Required(Control->AddControlProperty());
                property.FileText(line);
                property.Span = LineRead(source);
            }
        }
        endsInHeader_ = source.AtEnd();
        if (!endsInHeader_) {
            ReadAttributesAndProcedures(source.ReadLine(), source);
        }
        return true;
    });
}

bool clsModule::ReadForm(vbrt::LineSource& source) {
    return vbrt::Reraise("Zelvo.clsModule.ReadForm", [&] {
        auto line = NextLine(source);
        while (HasObjectLines() && IsObjectLine(line)) {
            ObjectLines.push_back({std::string(vbrt::TrimBlanks(line)), LineRead(source)});
            line = NextLine(source);
        }
        if (vbrt::FindAnyCase(line, "begin") == vbrt::npos) {
            return false;
        }
        Control->FileText(line);
        Control->OpeningSpan = LineRead(source);
        ReadControl(source);
        // A form that ends with its control tree has no declarations: no empty statement is made
        // up for the line that is not there.
        endsInHeader_ = source.AtEnd();
        if (!endsInHeader_) {
            ReadAttributesAndProcedures(source.ReadLine(), source);
        }
        return true;
    });
}

// The tree stays lines of the text while the file holds it whole: it is passed over, and read
// into blocks at once only when the text ends inside it.
void clsModule::ReadControl(vbrt::LineSource& source) {
    const std::size_t from = source.Offset();
    const BlockBodyLines lines = PassBlockBody(source);
    if (lines.Closing != std::string_view::npos) {
        Control->ClosingSpan = TextSpan::Of(lines.Closing, source.Offset());
        Control->ReadLater(source.Text(), from, lines.Closing, lines.AsDescribed);
        return;
    }
    vbrt::LineSource whole(source.Text(), from, source.Offset());
    ReadBlockBody(*Control, whole);
}

// Each reading step below starts at the current `line` (at first `first`: the line after the
// header, or a standard module's first line), which the previous step read and did not take. It
// answers false once the file has ended (the reading is over), else true with `line` at the first
// line it did not take.
void clsModule::ReadAttributesAndProcedures(std::string_view first, vbrt::LineSource& source) {
    vbrt::Reraise("Zelvo.clsModule.ReadAttributesAndProcedures", [&] {
        auto line = first;
        if (!ReadAttributes(line, source) || !ReadDeclarations(line, source)) {
            return;
        }
        // The first procedure follows the declarations, which keep every line before it.
        std::size_t leading = source.LineStart();
        while (ReadProcedure(line, source, leading) &&
               ReadBetweenProcedures(line, source, leading)) {
        }
    });
}

bool clsModule::ReadAttributes(std::string_view& line, vbrt::LineSource& source) {
    // Attribute lines come first, in file order, up to the first line that is none.
    while (IsAttributeLine(line)) {
        auto& attribute = Required(Attributes->Add());
        attribute.FileText(line);
        attribute.Span = LineRead(source);
        if (source.AtEnd()) {
            return false;
        }
        line = source.ReadLine();
    }
    // A last line that is no attribute is the one declaration.
    return GoesOnAfter(line, source);
}

bool clsModule::ReadDeclarations(std::string_view& line, vbrt::LineSource& source) {
    // Every line up to the first procedure header is a declaration; a continued one takes its
    // continuation lines with it.
    while (!procedurekind::IsHeader(line) && !source.AtEnd()) {
        if (Declarations->AddRead(line, source)) {
            return false;
        }
        line = source.ReadLine();
    }
    // Even a header: no body can follow it.
    return GoesOnAfter(line, source);
}

bool clsModule::GoesOnAfter(std::string_view line, vbrt::LineSource& source) {
    if (!source.AtEnd()) {
        return true;
    }
    Declarations->AddLastRead(line, source);
    return false;
}

bool clsModule::ReadProcedure(std::string_view& line, vbrt::LineSource& source,
                              std::size_t& leading) {
    // `line` is a header and not the file's last line. The procedure is kept as its place in the
    // text; the lines kept before it are found there again, from `leading` on, and those of the
    // next procedure after its End line.
    ProcedureLines lines;
    lines.Leading = leading;
    const bool more = PassProcedure(line, source, lines);
    Procedures->AddRead(source.Text(), lines);
    leading = lines.End;
    return more;
}

bool clsModule::ReadBetweenProcedures(std::string_view& line, vbrt::LineSource& source,
                                      std::size_t from) {
    // After an End line, up to the next header: the lines that are not blank are kept for the next
    // procedure (written before its header, found again in the text from `from`) or, after the
    // last one, for the end of the module.
    for (;;) {
        line = source.ReadLine();
        if (source.AtEnd()) {
            trailingLines_ = NonBlankLines(source.Text(), from, source.Offset());
            trailingSpan_ = TextSpan::Of(from, source.Offset());
            return false;
        }
        if (procedurekind::IsHeader(line)) {
            return true;
        }
    }
}

void clsModule::WriteModule(vbrt::LineSink& sink, ModuleLayout layout, PartStarts* starts) {
    ModuleWriter out(sink, layout, text_, starts);
    SaveHeader(out);
    if (IsFormModule()) {
        SaveControl(out);
    }
    if (endsInHeader_) {
        out.KeepBlankLinesToEnd();
    }
    SaveAttributesAndProcedures(out);
}

// The lines that say which kind of module this is are kept while it stays the kind it was read as.
void clsModule::SaveHeader(ModuleWriter& out) const {
    const bool sameKind = IsClassModule == readAsClass_;
    const auto line = [&](TextSpan span, std::string_view described) {
        // A line that the file ended before (a class's BEGIN or END) stays missing.
        if (out.KeepsLayout() && sameKind && !versionSpan_.Empty() && span.Empty()) {
            return;
        }
        out.WriteLine(
            span, [sameKind](std::string_view) { return sameKind; },
            [described](vbrt::LineSink& sink) { sink.WriteLine(described); }, HeaderBlanks);
    };
    if (IsFormModule()) {
        // The form's version line is kept while it announces the version the form has now.
        out.WriteLine(
            versionSpan_,
            [&](std::string_view kept) { return sameKind && FormVersionOf(kept) == FormVersion; },
            [&](vbrt::LineSink& sink) { sink.WriteLine("VERSION " + FormVersion); }, HeaderBlanks);
        if (HasObjectLines()) {
            for (const auto& object : ObjectLines) {
                WriteObjectLine(object, out);
            }
        }
        return;
    }
    // A standard module has no header lines.
    if (!IsClassModule) {
        return;
    }
    line(versionSpan_, "VERSION 1.0 CLASS");
    line(beginSpan_, "BEGIN");
    const std::int16_t properties = Control->ControlPropertyCount();
    for (std::int16_t i = 1; i <= properties; ++i) {
        WriteProperty(Required(Control->ControlProperty(i)), 1, out);
    }
    line(endSpan_, "END");
}

std::string clsModule::SaveText(ModuleLayout layout) {
    return vbrt::Reraise("Zelvo.clsModule.SaveFile", [&] {
        vbrt::LineSink sink;
        // The output is about the size of the file read; one buffer, grown rarely.
        sink.Reserve(sizeRead_ + sizeRead_ / 16 + 256);
        WriteModule(sink, layout);
        return sink.TakeText();
    });
}

void clsModule::SaveText(vbrt::ByteSink& bytes, ModuleLayout layout, PartStarts* starts) {
    vbrt::Reraise("Zelvo.clsModule.SaveFile", [&] {
        vbrt::LineSink sink(bytes);
        WriteModule(sink, layout, starts);
        sink.Flush();
    });
}

void clsModule::Write(vbrt::LineSink& sink, ModuleLayout layout) {
    vbrt::Reraise("Zelvo.clsModule.Write", [&] { WriteModule(sink, layout); });
}

bool clsModule::SaveFile(std::optional<std::string> szNewName, ModuleLayout layout) {
    return vbrt::Reraise("Zelvo.clsModule.SaveFile", [&] {
        if (szNewName) {
            FileName = std::move(*szNewName);
        }
        // Written in large blocks as it is made: the module's text is never held whole.
        vbrt::FileReplacement file(FileName);
        vbrt::LineSink sink(file);
        WriteModule(sink, layout);
        sink.Flush();
        file.Commit();
        return true;
    });
}

// Written with an explicit stack of (block, next child, next property) so that no depth of tree
// built in memory can exhaust the program's own stack. The described layout writes a block's
// property lines before its children; the kept layout keeps property lines that the file has
// after a child (after a property group, say) there.
void clsModule::SaveControl(ModuleWriter& out) const {
    vbrt::Reraise("Zelvo.clsModule.SaveControl", [&] {
        struct Open {
            std::shared_ptr<clsControl> Block;
            std::int32_t NextChild = 1;
            std::int32_t NextProperty = 1;
        };
        const auto childFirst = [&out](const clsControl& child, const clsControlProperty& next) {
            return out.KeepsLayout() && !child.OpeningSpan.Empty() && !next.Span.Empty() &&
                   child.OpeningSpan.Start < next.Span.Start;
        };
        WriteBlockOpening(*Control, 0, out);
        if (Control->WriteUnreadBody(out)) {
            WriteBlockEnd(*Control, 0, out);
            return;
        }
        std::vector<Open> open{{Control}};
        while (!open.empty()) {
            const std::size_t level = open.size() - 1;
            Open& top = open.back();
            const clsControl& block = *top.Block;
            const auto child = top.NextChild <= block.ControlCount()
                                   ? block.Control(static_cast<std::int16_t>(top.NextChild))
                                   : nullptr;
            if (top.NextProperty <= block.ControlPropertyCount()) {
                const auto& property =
                    Required(block.ControlProperty(static_cast<std::int16_t>(top.NextProperty)));
                if (!child || !childFirst(*child, property)) {
                    ++top.NextProperty;
                    WriteProperty(property, level + 1, out);
                    continue;
                }
            }
            if (child) {
                ++top.NextChild;
                WriteBlockOpening(*child, level + 1, out);
                open.push_back({child});
            } else {
                WriteBlockEnd(block, level, out);
                open.pop_back();
            }
        }
    });
}

void clsModule::SaveAttributesAndProcedures(ModuleWriter& out) {
    vbrt::Reraise("Zelvo.clsModule.SaveAttributesAndProcedures", [&] {
        for (const auto& attribute : *Attributes) {
            WriteAttribute(*attribute, out);
        }
        Declarations->Write(out);
        Procedures->Write(out);
        out.SetOffFromNewPart(trailingSpan_);
        if (out.Keep(trailingSpan_)) {
            return;
        }
        for (const auto& line : trailingLines_) {
            out.Described().WriteLine(line);
        }
    });
}

void clsModule::Parse() {
    vbrt::Reraise("Zelvo.clsModule.Parse", [&] {
        Declarations->Parse(true);
        Procedures->Parse();
    });
}

void clsModule::Build() {
    vbrt::Reraise("Zelvo.clsModule.Build", [&] {
        Declarations->Build();
        Procedures->Build();
    });
}

} // namespace zelvo

#include "model/clsModule.h"

#include "model/ControlBlockLines.h"
#include "model/ModuleLines.h"
#include "model/ProcedureKinds.h"
#include "model/clsControl.h"
#include "model/clsControlProperty.h"
#include "model/clsModuleAttribute.h"
#include "model/clsModuleAttributes.h"
#include "model/clsProcedure.h"
#include "model/clsProcedures.h"
#include "model/clsStatement.h"
#include "model/clsStatements.h"
#include "vbrt/Error.h"
#include "vbrt/Path.h"
#include "vbrt/Text.h"
#include "vbrt/TextFile.h"

#include <utility>

namespace zelvo {

namespace {

using vbrt::Required;

constexpr std::size_t IndentStep = 3;

// Each level of the control tree indents its lines three blanks further, so the text written for
// a chain of nested blocks grows with the square of its depth. Forms the environment saves nest a
// handful of levels; a file nested deeper than this is refused as the environment's recursive
// reader would refuse it, before it can blow up the output.
constexpr std::size_t MaxControlNesting = 100;

// A file's last line is stored as it stands: nothing follows that could continue it.
void AddLastStatement(clsStatements& statements, std::string_view line) {
    Required(statements.Add()).StatementText = line;
}

// The opening line and the property lines of a block; its children and closing line follow.
void WriteBlockHead(const clsControl& control, std::size_t level, vbrt::LineSink& sink) {
    sink.WriteIndented(IndentStep * level, control.FileText());
    const std::int16_t properties = control.ControlPropertyCount();
    for (std::int16_t i = 1; i <= properties; ++i) {
        sink.WriteIndented(IndentStep * (level + 1),
                           Required(control.ControlProperty(i)).FileText());
    }
}

// Children read from a file keep their file order. A new child normally goes before a run of
// menu items that ends the list, and its type is not known yet when it is added; so after a menu
// item the child is placed explicitly at the end.
std::shared_ptr<clsControl> AddChildInFileOrder(clsControl& parent, std::string_view line) {
    const std::int16_t count = parent.ControlCount();
    if (count == 0 || !IsMenu(Required(parent.Control(count)))) {
        auto child = parent.AddControl();
        Required(child).FileText(line);
        return child;
    }
    auto opened = std::make_shared<clsControl>();
    opened->FileText(line);
    return parent.InsertControl(opened, false, true);
}

} // namespace

clsModule::clsModule() {
    vbrt::Reraise("Zelvo.clsModule.Class_Initialize", [&] { Reset(); });
}

void clsModule::Reset() {
    initialized_ = false;
    IsClassModule = true;
    Attributes = std::make_shared<clsModuleAttributes>();
    Control = std::make_shared<clsControl>();
    Declarations = std::make_shared<clsStatements>();
    Procedures = std::make_shared<clsProcedures>();
    trailingLines_.clear();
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
    const auto first = source.ReadLine();
    if (vbrt::FindAnyCase(first, "version 1.0 class") != vbrt::npos) {
        IsClassModule = true;
        initialized_ = ReadClass(source);
    } else if (vbrt::FindAnyCase(first, "version 4.00") != vbrt::npos) {
        IsClassModule = false;
        initialized_ = ReadForm(source);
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
        // A header that the file ends before its END keeps its last line too.
        while (!source.AtEnd()) {
            const auto line = source.ReadLine();
            if (vbrt::EqualsAnyCase(line, "end")) {
                break;
            }
            if (!IsBlankLine(line)) {
                Required(Control->AddControlProperty()).FileText(line);
            }
        }
        if (!source.AtEnd()) {
            ReadAttributesAndProcedures(source);
        }
        return true;
    });
}

bool clsModule::ReadForm(vbrt::LineSource& source) {
    return vbrt::Reraise("Zelvo.clsModule.ReadForm", [&] {
        const auto line = source.AtEnd() ? std::string_view() : source.ReadLine();
        if (vbrt::FindAnyCase(line, "begin") == vbrt::npos) {
            return false;
        }
        Control->FileText(line);
        ReadControl(source);
        // A form that ends with its control tree has no declarations: no empty statement is made
        // up for the line that is not there.
        if (!source.AtEnd()) {
            ReadAttributesAndProcedures(source);
        }
        return true;
    });
}

// The tree is read with an explicit stack of the open blocks, so the depth of a file cannot
// exhaust the program's own stack.
void clsModule::ReadControl(vbrt::LineSource& source) {
    vbrt::Reraise("Zelvo.clsModule.ReadControl", [&] {
        std::vector<std::shared_ptr<clsControl>> open{Control};
        while (!open.empty() && !source.AtEnd()) {
            const auto line = source.ReadLine();
            if (IsClosingLine(line)) {
                open.pop_back();
            } else if (IsOpeningLine(line)) {
                if (open.size() > MaxControlNesting) {
                    vbrt::Raise(vbrt::err::OutOfStackSpace);
                }
                open.push_back(AddChildInFileOrder(*open.back(), line));
            } else if (!IsBlankLine(line)) {
                Required(open.back()->AddControlProperty()).FileText(line);
            }
        }
    });
}

// Each reading step below starts at the current `line`, which the previous step read and did
// not take. It answers false once the file has ended (the reading is over), else true with `line`
// at the first line it did not take.
void clsModule::ReadAttributesAndProcedures(vbrt::LineSource& source) {
    vbrt::Reraise("Zelvo.clsModule.ReadAttributesAndProcedures", [&] {
        auto line = source.ReadLine();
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
        Required(Attributes->Add()).FileText(line);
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
        if (FillStatement(*Declarations, line, source)) {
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
    AddLastStatement(*Declarations, line);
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
            return false;
        }
        if (procedurekind::IsHeader(line)) {
            return true;
        }
    }
}

void clsModule::WriteModule(vbrt::LineSink& sink) {
    if (IsClassModule) {
        sink.WriteLine("VERSION 1.0 CLASS");
        sink.WriteLine("BEGIN");
        const std::int16_t properties = Control->ControlPropertyCount();
        for (std::int16_t i = 1; i <= properties; ++i) {
            sink.WriteIndented(IndentStep, Required(Control->ControlProperty(i)).FileText());
        }
        sink.WriteLine("END");
    } else {
        sink.WriteLine("VERSION 4.00");
        SaveControl(sink);
    }
    SaveAttributesAndProcedures(sink);
}

std::string clsModule::SaveText() {
    return vbrt::Reraise("Zelvo.clsModule.SaveFile", [&] {
        vbrt::LineSink sink;
        // The output is about the size of the file read; one buffer, grown rarely.
        sink.Reserve(sizeRead_ + sizeRead_ / 16 + 256);
        WriteModule(sink);
        return sink.TakeText();
    });
}

void clsModule::Write(vbrt::LineSink& sink) {
    vbrt::Reraise("Zelvo.clsModule.Write", [&] { WriteModule(sink); });
}

bool clsModule::SaveFile(std::optional<std::string> szNewName) {
    return vbrt::Reraise("Zelvo.clsModule.SaveFile", [&] {
        if (szNewName) {
            FileName = std::move(*szNewName);
        }
        // Written in large blocks as it is made: the module's text is never held whole.
        vbrt::FileReplacement file(FileName);
        vbrt::LineSink sink(file);
        WriteModule(sink);
        sink.Flush();
        file.Commit();
        return true;
    });
}

// Written with an explicit stack of (block, next child) so that no depth of tree built in memory
// can exhaust the program's own stack.
void clsModule::SaveControl(vbrt::LineSink& sink) const {
    vbrt::Reraise("Zelvo.clsModule.SaveControl", [&] {
        struct Open {
            std::shared_ptr<clsControl> Block;
            std::int32_t NextChild;
        };
        std::vector<Open> open{{Control, 1}};
        WriteBlockHead(*Control, 0, sink);
        while (!open.empty()) {
            const std::size_t level = open.size() - 1;
            auto block = open.back().Block;
            const std::int32_t next = open.back().NextChild;
            if (next <= block->ControlCount()) {
                ++open.back().NextChild;
                auto child = block->Control(static_cast<std::int16_t>(next));
                WriteBlockHead(Required(child), level + 1, sink);
                open.push_back({std::move(child), 1});
            } else {
                sink.WriteIndented(IndentStep * level,
                                   IsPropertyGroup(*block) ? "EndProperty" : "End");
                open.pop_back();
            }
        }
    });
}

void clsModule::SaveAttributesAndProcedures(vbrt::LineSink& sink) {
    vbrt::Reraise("Zelvo.clsModule.SaveAttributesAndProcedures", [&] {
        for (const auto& attribute : *Attributes) {
            sink.WriteLine(attribute->FileText());
        }
        for (const auto& statement : *Declarations) {
            WriteStatement(*statement, sink);
        }
        Procedures->Write(sink);
        for (const auto& line : trailingLines_) {
            sink.WriteLine(line);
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

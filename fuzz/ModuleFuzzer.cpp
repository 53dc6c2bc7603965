// The module reader and writer on arbitrary bytes: reading never crashes or hangs, procedures,
// declarations and a form's control tree written straight from the file's lines give the bytes
// their objects give, in both layouts,
// what is written for a module that was read is a fixed point: read and written again, it gives
// the same bytes, and the kept layout gives back the bytes of a module read and left unchanged.
#include "FuzzSupport.h"
#include "model/clsControl.h"
#include "model/clsModule.h"
#include "model/clsProcedure.h"
#include "model/clsProcedures.h"
#include "model/clsStatement.h"
#include "model/clsStatements.h"
#include "vbrt/Text.h"
#include "vbrt/TextFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// A logical line whose text itself ends in "_" (the file's last line ended in "__") has no
// faithful layout: whatever line is written after it, the reader joins to it. The format cannot
// hold it, so such a module is no test of the writer.
bool HoldsUnwritableLine(const zelvo::clsModule& module) {
    const auto unwritable = [](const zelvo::clsStatements& statements) {
        for (const auto& statement : statements) {
            if (zelvo::vbrt::EndsWith(statement->StatementText, '_')) {
                return true;
            }
        }
        return false;
    };
    if (unwritable(*module.Declarations)) {
        return true;
    }
    for (const auto& procedure : *module.Procedures) {
        if (zelvo::vbrt::EndsWith(procedure->DeclarationText, '_') ||
            unwritable(*procedure->Statements)) {
            return true;
        }
    }
    return false;
}

// Makes every part kept as lines of the file objects: the procedures, the declarations and the
// form's control tree.
void LookAtEveryPart(const zelvo::clsModule& module) {
    for (const auto& procedure : *module.Procedures) {
        static_cast<void>(procedure);
    }
    for (const auto& statement : *module.Declarations) {
        static_cast<void>(statement);
    }
    module.Control->ControlCount();
}

// The declarations as ForEachObject gives them: each one's text and where its lines are.
std::string SeenStatements(const zelvo::clsStatements& statements) {
    std::string seen;
    statements.ForEachObject([&](const zelvo::clsStatement& statement) {
        seen += std::to_string(statement.Span.Start) + "+" + std::to_string(statement.Span.Length) +
                "[" + statement.StatementText + "]\n";
    });
    return seen;
}

// Looks at the last and the middle declaration, making those two objects only.
void LookAtTwoStatements(const zelvo::clsModule& module) {
    const auto count = module.Declarations->Count();
    module.Declarations->Statement(count);
    module.Declarations->Statement((count + 1) / 2);
}

// Reads the bytes into both modules; false when the reader refused them or left the module
// uninitialised.
bool ReadTwice(std::string_view bytes, zelvo::clsModule& one, zelvo::clsModule& other) {
    return !fuzz::Refused([&] {
        zelvo::vbrt::LineSource source{std::string(bytes)};
        one.Read(source);
        zelvo::vbrt::LineSource again{std::string(bytes)};
        other.Read(again);
    }) && other.Initialized();
}

// The bytes written for the module read from `bytes`; false when the reader refused the file,
// left the module uninitialised (nothing the tools would go on to save), or the writer refused
// it with a clear error (a header whose comment lies beyond a 16-bit position, for one). The
// module is read twice: once written as it was read, its procedures, declarations and control
// tree still lines of the file, and once after looking at them; both must give the same bytes,
// and so must the first written again once its last procedure is looked at, once two of its
// declarations are, and again once all its parts are.
bool ReadAndWrite(std::string_view bytes, std::string& written) {
    zelvo::clsModule asRead;
    zelvo::clsModule looked;
    if (!ReadTwice(bytes, asRead, looked) || HoldsUnwritableLine(looked)) {
        return false;
    }
    LookAtEveryPart(looked);
    if (SeenStatements(*asRead.Declarations) != SeenStatements(*looked.Declarations)) {
        fuzz::Fail("declarations seen from their lines differ from their objects");
    }
    std::string fromObjects;
    const bool refused = fuzz::Refused([&] { written = asRead.SaveText(); });
    if (refused != fuzz::Refused([&] { fromObjects = looked.SaveText(); })) {
        fuzz::Fail("parts written from their lines and from their objects differ in failing");
    }
    if (refused) {
        return false;
    }
    if (written != fromObjects) {
        fuzz::Fail("parts written from their lines differ from their objects' text");
    }
    asRead.Procedure(asRead.Procedures->Count());
    if (asRead.SaveText() != written) {
        fuzz::Fail("one procedure looked at after a write writes differently");
    }
    LookAtTwoStatements(asRead);
    if (asRead.SaveText() != written) {
        fuzz::Fail("two declarations looked at after a write write differently");
    }
    LookAtEveryPart(asRead);
    if (asRead.SaveText() != written) {
        fuzz::Fail("parts looked at after a write write differently");
    }
    return true;
}

// The kept layout, once with the procedures, declarations and control tree still lines of the
// file and once with every one an object: neither refuses, both give back the very bytes read.
void CheckKeptLayout(std::string_view bytes) {
    zelvo::clsModule asRead;
    zelvo::clsModule looked;
    if (!ReadTwice(bytes, asRead, looked)) {
        return;
    }
    LookAtEveryPart(looked);
    std::string fromLines;
    std::string fromObjects;
    if (fuzz::Refused([&] { fromLines = asRead.SaveText(zelvo::ModuleLayout::Kept); }) ||
        fuzz::Refused([&] { fromObjects = looked.SaveText(zelvo::ModuleLayout::Kept); })) {
        fuzz::Fail("the kept layout refused a module that was read");
    }
    if (fromLines != fromObjects) {
        fuzz::Fail("the kept layout from the parts' lines differs from their objects'");
    }
    if (fromLines != bytes) {
        fuzz::Fail("the kept layout does not give back the bytes of a module left unchanged");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckKeptLayout(bytes);
    std::string first;
    if (!ReadAndWrite(bytes, first)) {
        return 0;
    }
    // What was written once reads and writes again, refused by neither side (it holds no
    // unwritable line either: the first write produced none).
    std::string second;
    if (!ReadAndWrite(first, second)) {
        fuzz::Fail("the written module does not read and write back");
    }
    if (second != first) {
        fuzz::Fail("writing the module read back changes its bytes");
    }
    return 0;
}

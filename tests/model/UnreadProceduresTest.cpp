// A module's procedures stay lines of its file until something looks at them, and are written
// straight from those lines: every byte written and every field seen afterwards must be what the
// procedure objects give.
#include "ModuleTestSupport.h"
#include "model/clsBreakPositions.h"
#include "model/clsModule.h"
#include "model/clsParameterDefinitions.h"
#include "model/clsProcedure.h"
#include "model/clsProcedures.h"
#include "model/clsStatement.h"
#include "model/clsStatements.h"
#include "vbrt/Error.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

using module_test::Crlf;
using module_test::ReadText;

namespace {

void DescribeBreaks(const zelvo::clsBreakPositions& breaks, std::string& out) {
    for (const auto& position : breaks) {
        out += " @" + std::to_string(position->Position) + "+" + std::to_string(position->Spaces);
    }
}

// Every field the reader and the writer set in a procedure, as one text.
std::string DescribeProcedure(const zelvo::clsProcedure& procedure) {
    std::string out = "[" + procedure.DeclarationText + "] " + procedure.ProcedureName + " kind " +
                      std::to_string(procedure.ProcedureType) + " returns " +
                      std::to_string(procedure.ReturnType) + " comment " +
                      std::to_string(procedure.CommentPosition) + " args [" +
                      procedure.Arguments->DeclarationText + "] closing [" + procedure.ClosingLine +
                      "]";
    DescribeBreaks(*procedure.BreakPositions, out);
    for (const auto& line : procedure.LeadingLines) {
        out += "\n  before: " + line;
    }
    for (const auto& statement : *procedure.Statements) {
        out += "\n  | " + statement->StatementText;
        if (statement->HasBreaks()) {
            DescribeBreaks(*statement->BreakPositions(), out);
        }
    }
    out += '\n';
    return out;
}

// Every field the reader and the writer set in a module's procedures, as one text.
std::string DescribeProcedures(const zelvo::clsModule& module) {
    std::string out;
    for (const auto& procedure : *module.Procedures) {
        out += DescribeProcedure(*procedure);
    }
    return out;
}

// Reads `bytes` three times: left as lines, with only its last procedure looked at, and made
// procedure objects at once; expects the same writes from all and the same fields after them.
void ExpectSameAsObjects(const std::string& bytes) {
    zelvo::clsModule lines;
    zelvo::clsModule lastOnly;
    zelvo::clsModule objects;
    ReadText(lines, bytes);
    ReadText(lastOnly, bytes);
    ReadText(objects, bytes);
    ASSERT_EQ(lines.Procedures->Count(), objects.Procedures->Count());
    const std::string before = DescribeProcedures(objects);
    lastOnly.Procedure(lastOnly.Procedures->Count());
    EXPECT_EQ(lastOnly.SaveText(zelvo::ModuleLayout::Kept),
              objects.SaveText(zelvo::ModuleLayout::Kept));
    const std::string written = objects.SaveText();
    EXPECT_EQ(lines.SaveText(), written);
    EXPECT_EQ(lastOnly.SaveText(), written);
    EXPECT_EQ(DescribeProcedures(lines), DescribeProcedures(objects));
    EXPECT_EQ(DescribeProcedures(lastOnly), DescribeProcedures(objects));
    // The breaks a write moved stay moved, so a second write gives the same bytes again.
    EXPECT_EQ(lines.SaveText(), written);
    EXPECT_EQ(objects.SaveText(), written);
    // Objects made before a write are the reader's, unparsed, as they always were.
    zelvo::clsModule fresh;
    ReadText(fresh, bytes);
    EXPECT_EQ(DescribeProcedures(fresh), before);
}

std::string ClassWith(std::initializer_list<std::string_view> lines) {
    return Crlf({"VERSION 1.0 CLASS", "BEGIN", "  MultiUse = -1  'True", "END",
                 "Attribute VB_Name = \"clsCase\"", "Option Explicit"}) +
           Crlf(lines);
}

// Looking at each procedure, at each header, at the one of a declaration line or at each parsed
// sees what the objects hold, and keeps the module writing what they write.
void ExpectLooksSeeTheObjects(const std::string& bytes) {
    zelvo::clsModule lines;
    zelvo::clsModule objects;
    ReadText(lines, bytes);
    ReadText(objects, bytes);
    std::string seen;
    lines.Procedures->ForEachObject(
        [&](const zelvo::clsProcedure& procedure) { seen += DescribeProcedure(procedure); });
    EXPECT_EQ(seen, DescribeProcedures(objects));
    std::string headers;
    lines.Procedures->ForEachNameAndKind([&](std::string_view name, std::int16_t kind) {
        headers += std::string(name) + " " + std::to_string(kind) + "\n";
    });
    std::string parsed;
    for (const auto& procedure : *objects.Procedures) {
        procedure->Parse();
        parsed += procedure->ProcedureName + " " + std::to_string(procedure->ProcedureType) + "\n";
        const auto found = lines.Procedures->Declared(procedure->DeclarationText);
        ASSERT_NE(found, nullptr) << procedure->DeclarationText;
        EXPECT_EQ(found->DeclarationText, procedure->DeclarationText);
    }
    EXPECT_EQ(headers, parsed);
    EXPECT_EQ(lines.Procedures->Declared("Sub Nowhere()"), nullptr);
    EXPECT_EQ(lines.SaveText(), objects.SaveText());
    // Each parsed (and rebuilt) for the moment is what Parse (and Build) make of every object,
    // and the module still writes what it read.
    for (const bool rebuilt : {false, true}) {
        zelvo::clsModule whole;
        ReadText(whole, bytes);
        whole.Procedures->Parse();
        if (rebuilt) {
            whole.Procedures->Build();
        }
        zelvo::clsModule unread;
        ReadText(unread, bytes);
        std::string parsedEach;
        unread.Procedures->ForEachParsed(rebuilt, [&](const zelvo::clsProcedure& procedure) {
            parsedEach += DescribeProcedure(procedure);
        });
        EXPECT_EQ(parsedEach, DescribeProcedures(whole));
        EXPECT_EQ(unread.SaveText(zelvo::ModuleLayout::Kept), bytes);
    }
}

struct Case {
    const char* name;
    std::string bytes;
};

TEST(UnreadProceduresTest, WriteWhatTheirObjectsWrite) {
    const std::vector<Case> cases = {
        {"comments and #If lines between procedures",
         ClassWith({"Public Sub A()", "    x = 1", "End Sub", "", "' about B", "#If Win32 Then",
                    "  ", "Private Function B(ByVal n As Long) As Long ' doubles", "B = n * 2",
                    "End Function", "#End If", "' the end"})},
        {"continued header, with and without a blank before the mark",
         ClassWith({"Public Function C(ByVal a As Long, _", "      ByVal b As Long,_",
                    "  c As String) As Double", "    C = a", "End Function"})},
        {"continued body statements, an empty part, a mark without a blank",
         ClassWith({"Sub D()", "    x = 1 + _", "        2 +_", "   _", "      3", "    y = _", "4",
                    "End Sub"})},
        {"a continuation that swallows an End line",
         ClassWith(
             {"Sub E()", "    x = 1 _", "End Sub", "    y = 2", "End Sub", "Sub F()", "End Sub"})},
        {"a Property header without Get, Let or Set",
         ClassWith({"Public Property Odd()", "    z = 1", "End Property", "Sub G()", "End Sub"})},
        {"End lines in another case, with a comment",
         ClassWith({"Sub S()", "end sub ' done", "Public Property Get T() As Long", "T = 1",
                    "END PROPERTY"})},
        {"indented End lines, one stray", ClassWith({"Sub H()", "  End Sub", "\tEnd Sub ' done",
                                                     "Function H2()", "\tEnd Function"})},
        {"the last procedure without an End line",
         ClassWith({"Sub I()", "End Sub", "Sub J()", "    x = 1"})},
        {"the file ends inside a continuation",
         ClassWith({"Sub K()", "End Sub", "Sub L()", "    x = 1 + _"})},
        {"the file ends inside a continued header",
         ClassWith({"Sub M()", "End Sub", "Sub N(a, _"})},
        {"a header as the file's last line", ClassWith({"Sub O()", "End Sub", "Sub P()"})},
        {"the writer's own separators",
         ClassWith({"Sub Q()", "End Sub", "\r", "Sub R()", "End Sub", "\r"})},
        {"lines of blanks alone before a procedure",
         ClassWith({"Sub U()", "End Sub", "   ", "", "  ", "Sub V()", "End Sub ' v"})},
        {"an End line that ends the file without a line end",
         [] {
             auto bytes = ClassWith({"Sub W()", "End Sub", "Function X()", "End Function ' x"});
             bytes.resize(bytes.size() - 2);
             return bytes;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto* ends : {"\r\n", "\n", "\r"}) {
            const auto bytes = module_test::WithLineEnds(c.bytes, ends);
            ExpectSameAsObjects(bytes);
            ExpectLooksSeeTheObjects(bytes);
        }
    }
}

TEST(UnreadProceduresTest, EveryFixtureWritesWhatItsObjectsWrite) {
    std::size_t modules = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(testing_support::DataPath(""))) {
        const auto extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".frm" && extension != ".cls")) {
            continue;
        }
        SCOPED_TRACE(entry.path().string());
        ExpectSameAsObjects(testing_support::ReadBytes(entry.path().string()));
        ++modules;
    }
    EXPECT_GT(modules, 20u) << "the fixtures were not found";
}

// A module that is only read may be looked at from several threads at once, each seeing every
// procedure once: the objects are made once, by whichever comes first.
TEST(UnreadProceduresTest, ThreadsLookingAtOnceSeeTheSameProcedures) {
    std::vector<std::string> names;
    for (int n = 0; n < 200; ++n) {
        names.push_back("Sub P" + std::to_string(n) + "()");
    }
    std::string bytes = ClassWith({});
    for (const auto& name : names) {
        bytes += Crlf({name, "    x = 1", "End Sub"});
    }
    zelvo::clsModule module;
    ReadText(module, bytes);
    std::vector<std::vector<std::string>> seen(4);
    std::vector<std::thread> threads;
    for (auto& list : seen) {
        threads.emplace_back([&module, &list] {
            for (const auto& procedure : *module.Procedures) {
                list.push_back(procedure->DeclarationText);
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    for (const auto& list : seen) {
        EXPECT_EQ(list, names);
    }
}

// A header whose comment lies beyond a 16-bit position cannot be parsed, which the write needs.
TEST(UnreadProceduresTest, AHeaderThatCannotBeParsedFailsTheWriteAsItsObjectDoes) {
    const auto bytes = ClassWith(
        {"Sub A()", "End Sub", "Sub B() " + std::string(40000, ' ') + "' far", "End Sub"});
    zelvo::clsModule lines;
    zelvo::clsModule objects;
    ReadText(lines, bytes);
    ReadText(objects, bytes);
    objects.Procedure(1);
    EXPECT_ZELVO_ERROR(lines.SaveText(), zelvo::vbrt::err::Overflow, "Zelvo.clsProcedure.Parse");
    EXPECT_ZELVO_ERROR(objects.SaveText(), zelvo::vbrt::err::Overflow, "Zelvo.clsProcedure.Parse");
}

// Asking for the count or writing leaves them lines; anything else sees the objects the reader
// would have made, in file order, and changes them as before.
TEST(UnreadProceduresTest, AnyOtherUseSeesTheProceduresInFileOrder) {
    zelvo::clsModule module;
    ReadText(module, ClassWith({"Sub A()", "End Sub", "Sub B()", "End Sub", "Sub C()", "End Sub"}));
    EXPECT_EQ(module.Procedures->Count(), 3);
    module.Procedures->Remove(2);
    ASSERT_EQ(module.Procedures->Count(), 2);
    EXPECT_EQ(module.Procedure(1)->DeclarationText, "Sub A()");
    EXPECT_EQ(module.Procedure(2)->DeclarationText, "Sub C()");
    module.Procedures->Add()->DeclarationText = "Sub D()";
    const auto written = module.SaveText();
    EXPECT_EQ(
        written.substr(written.find("Sub A")),
        Crlf({"Sub A()", "End Sub", "\r", "Sub C()", "End Sub", "\r", "Sub D()", "End Sub", "\r"}));
}

// Procedures added, moved and removed by key or position among ones still lines: each of the
// others keeps its own lines, wherever it now stands.
TEST(UnreadProceduresTest, ProceduresStillLinesKeepTheirPlacesAmongChanges) {
    zelvo::clsModule module;
    ReadText(module, ClassWith({"Sub A()", "End Sub", "Sub B()", "End Sub", "Sub C()", "End Sub",
                                "Sub D()", "End Sub"}));
    auto& procedures = *module.Procedures;
    procedures.Add("x", 2)->DeclarationText = "Sub X()";
    procedures.ChangeKey(procedures.Procedure(3), "b");
    procedures.Remove("x");
    procedures.Remove(1);
    EXPECT_EQ(procedures.Procedure("b")->DeclarationText, "Sub B()");
    EXPECT_EQ(procedures.Add("b"), nullptr);
    ASSERT_EQ(procedures.Count(), 3);
    const auto written = module.SaveText();
    EXPECT_EQ(
        written.substr(written.find("Sub C")),
        Crlf({"Sub C()", "End Sub", "\r", "Sub D()", "End Sub", "\r", "Sub B()", "End Sub", "\r"}));
}

// The names and kinds a walk remembers of procedures still lines follow each of them through
// procedures added, moved and removed, and a procedure made an object and changed is parsed anew.
TEST(UnreadProceduresTest, NamesWalkedFollowTheProceduresThroughChanges) {
    zelvo::clsModule module;
    ReadText(module, ClassWith({"Sub A()", "End Sub", "Function B() As Long", "End Function",
                                "Property Get C() As Long", "End Property", "Sub D _", "  ()",
                                "End Sub", "Sub E()", "End Sub", "Sub Sp _", "lit()", "End Sub"}));
    auto& procedures = *module.Procedures;
    const auto walked = [&] {
        std::string seen;
        procedures.ForEachNameAndKind([&](std::string_view name, std::int16_t kind) {
            seen += std::string(name) + " " + std::to_string(kind) + ";";
        });
        return seen;
    };
    EXPECT_EQ(walked(), "A 4;B 5;C 6;D  4;E 4;Sp lit 4;");
    procedures.Add("x", 2)->DeclarationText = "Sub X()";
    EXPECT_EQ(walked(), "A 4;X 4;B 5;C 6;D  4;E 4;Sp lit 4;");
    procedures.ChangeKey(procedures.Procedure(3), "b");
    procedures.Remove(1);
    procedures.Procedure(4)->DeclarationText = "Property Let E(n)";
    procedures.Add()->DeclarationText = "Function Y()";
    EXPECT_EQ(walked(), "X 4;C 6;D  4;E 7;Sp lit 4;B 5;Y 5;");
    EXPECT_EQ(module.Procedure(3)->DeclarationText, "Sub D ()");
}

} // namespace

// A module's declarations stay lines of its file until something looks at them, and are written
// straight from those lines: every byte written and every field seen afterwards must be what the
// statement objects give.
#include "ModuleTestSupport.h"
#include "model/ModuleLines.h"
#include "model/ModuleWriter.h"
#include "model/ProcedureKinds.h"
#include "model/clsBreakPositions.h"
#include "model/clsModule.h"
#include "model/clsParameterDefinitions.h"
#include "model/clsStatement.h"
#include "model/clsStatements.h"
#include "vbrt/Error.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using module_test::Crlf;
using module_test::ReadText;
using zelvo::ModuleLayout;

namespace {

// Every field the reader, the parse and the writer set in a statement, as one line.
std::string DescribeStatement(const zelvo::clsStatement& statement) {
    std::string out = "[" + statement.StatementText + "] @" + std::to_string(statement.Span.Start) +
                      "+" + std::to_string(statement.Span.Length) + " comment " +
                      std::to_string(statement.CommentPosition) + " [" + statement.CommentText +
                      "]" + (statement.IsLabel() ? " label" : "") +
                      (statement.Committed ? "" : " uncommitted");
    if (statement.HasPublicVariables) {
        out += " public [" + statement.PublicVariables()->DeclarationText + "]";
    }
    if (statement.HasBreaks()) {
        for (const auto& position : *statement.BreakPositions()) {
            out +=
                " @" + std::to_string(position->Position) + "+" + std::to_string(position->Spaces);
        }
    }
    return out + "\n";
}

// What ForEachObject gives, making none to keep.
std::string DescribeLooks(const zelvo::clsModule& module) {
    std::string out;
    module.Declarations->ForEachObject(
        [&](const zelvo::clsStatement& statement) { out += DescribeStatement(statement); });
    return out;
}

// What Statement gives for each position, and none past the ends.
std::string DescribeEach(const zelvo::clsModule& module) {
    std::string out;
    const auto count = module.Declarations->Count();
    EXPECT_EQ(module.Declarations->Statement(0), nullptr);
    EXPECT_EQ(module.Declarations->Statement(count + 1), nullptr);
    for (std::int32_t i = 1; i <= count; ++i) {
        out += DescribeStatement(*module.Declarations->Statement(i));
    }
    return out;
}

// The objects themselves, all made.
std::string DescribeObjects(const zelvo::clsModule& module) {
    std::string out;
    for (const auto& statement : *module.Declarations) {
        out += DescribeStatement(*statement);
    }
    return out;
}

using Use = std::function<void(zelvo::clsModule&)>;

// Statements added before the first, after the one added last, in the middle and at the end,
// and removed: one added, one read at the end, one in the middle of those read; none added or
// removed past the ends.
void AddAndRemove(zelvo::clsModule& module) {
    auto& declarations = *module.Declarations;
    const auto add = [&declarations](std::optional<std::int64_t> before,
                                     std::optional<std::int64_t> after, const char* text) {
        declarations.Add(before, after)->StatementText = text;
    };
    EXPECT_EQ(declarations.Add(declarations.Count() + 1), nullptr);
    EXPECT_EQ(declarations.Add(std::nullopt, 0), nullptr);
    add(1, std::nullopt, "Dim first");
    add(std::nullopt, 1, "Dim second");
    add(std::nullopt, 2, "Dim third");
    add(std::nullopt, (declarations.Count() + 1) / 2, "Dim middle ' note");
    add(std::nullopt, std::nullopt, "Dim last");
    declarations.Remove(2);
    declarations.Remove(declarations.Count() - 1);
    declarations.Remove(declarations.Count() / 2 + 1);
    declarations.Remove(declarations.Count() + 1);
    add(declarations.Count(), std::nullopt, "Dim before the last");
}

// What is done to a module before it is written.
const std::vector<std::pair<const char*, Use>> Uses = {
    {"nothing",
     [](zelvo::clsModule&) {
     }},
    {"parsed",
     [](zelvo::clsModule& module) {
         module.Parse();
     }},
    {"parsed and rebuilt",
     [](zelvo::clsModule& module) {
         module.Parse();
         module.Build();
     }},
    {"added to and removed from", AddAndRemove},
    {"parsed, added to, removed from and rebuilt",
     [](zelvo::clsModule& module) {
         module.Parse();
         AddAndRemove(module);
         module.Build();
     }},
};

// How the statements are looked at before the use: not at all, the first, middle and last one,
// or all made objects at once.
const std::vector<std::pair<const char*, Use>> Looks = {
    {"left as lines",
     [](zelvo::clsModule&) {
     }},
    {"three looked at",
     [](zelvo::clsModule& module) {
         const auto count = module.Declarations->Count();
         for (const auto i : {1, (count + 1) / 2, count}) {
             module.Declarations->Statement(i);
         }
     }},
    {"made objects",
     [](zelvo::clsModule& module) {
         DescribeObjects(module);
     }},
};

// The declarations as the reader made them, one object each, from `from` (the line after the
// attributes) on: every line up to a header, continued ones joined, the text's last line as it
// stands.
std::shared_ptr<zelvo::clsStatements> ReadAsObjects(const std::shared_ptr<const std::string>& text,
                                                    std::size_t from) {
    auto statements = std::make_shared<zelvo::clsStatements>();
    zelvo::vbrt::LineSource source(text, from, text->size());
    auto line = source.ReadLine();
    while (!zelvo::procedurekind::IsHeader(line) && !source.AtEnd()) {
        if (zelvo::FillStatement(*statements, line, source)) {
            return statements;
        }
        line = source.ReadLine();
    }
    if (source.AtEnd()) {
        zelvo::FillLastStatement(*statements->Add(), line, source);
    }
    return statements;
}

std::size_t AfterTheAttribute(const std::string& bytes) {
    const auto end = bytes.find_first_of("\r\n", bytes.find("Attribute VB_Name"));
    return bytes.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1;
}

// Writes each statement as the module's writer writes its declarations, in that layout.
void WriteEach(const zelvo::clsStatements& statements,
               const std::shared_ptr<const std::string>& text, ModuleLayout layout) {
    zelvo::vbrt::LineSink sink;
    zelvo::ModuleWriter out(sink, layout, text);
    for (const auto& statement : statements) {
        zelvo::WriteStatement(*statement, out);
    }
}

// Each statement given parsed (and rebuilt) for the moment is what Parse (and Build) make of
// it, with and without the public variable lists.
void ExpectParsedEachAsParsedAll(const std::string& bytes, const Use& look, const Use& use) {
    for (const bool parsePublic : {false, true}) {
        for (const bool rebuilt : {false, true}) {
            SCOPED_TRACE(std::string(parsePublic ? "publics" : "no publics") +
                         (rebuilt ? ", rebuilt" : ""));
            zelvo::clsModule whole;
            ReadText(whole, bytes);
            look(whole);
            use(whole);
            whole.Declarations->Parse(parsePublic);
            if (rebuilt) {
                whole.Declarations->Build();
            }
            zelvo::clsModule each;
            ReadText(each, bytes);
            look(each);
            use(each);
            std::string parsed;
            each.Declarations->ForEachParsed(parsePublic, rebuilt,
                                             [&](const zelvo::clsStatement& statement) {
                                                 parsed += DescribeStatement(statement);
                                             });
            EXPECT_EQ(parsed, DescribeObjects(whole));
        }
    }
}

// Reads `bytes` once for each way of looking and each use, and expects the writes of both
// layouts from all to be the same, and every field seen after them to be that of the
// statements the reader made objects of one by one, used and written the same way.
void ExpectSameAsObjects(const std::string& bytes) {
    const auto text = std::make_shared<const std::string>(bytes);
    for (const auto& [useName, use] : Uses) {
        SCOPED_TRACE(useName);
        zelvo::clsModule objects;
        ReadText(objects, bytes);
        DescribeObjects(objects);
        use(objects);
        const std::string kept = objects.SaveText(ModuleLayout::Kept);
        const std::string described = objects.SaveText();

        zelvo::clsModule read;
        read.Declarations = ReadAsObjects(text, AfterTheAttribute(bytes));
        use(read);
        WriteEach(*read.Declarations, text, ModuleLayout::Kept);
        WriteEach(*read.Declarations, text, ModuleLayout::Described);
        const std::string fields = DescribeObjects(read);
        EXPECT_EQ(DescribeObjects(objects), fields);
        for (const auto& [lookName, look] : Looks) {
            SCOPED_TRACE(lookName);
            zelvo::clsModule module;
            ReadText(module, bytes);
            look(module);
            use(module);
            ASSERT_EQ(module.Declarations->Count(), read.Declarations->Count());
            EXPECT_EQ(module.SaveText(ModuleLayout::Kept), kept);
            EXPECT_EQ(module.SaveText(), described);
            // The breaks a write moved stay moved, so a second write gives the same bytes again.
            EXPECT_EQ(module.SaveText(), described);
            EXPECT_EQ(DescribeLooks(module), fields);
            EXPECT_EQ(DescribeEach(module), fields);
            EXPECT_EQ(DescribeObjects(module), fields);
            ExpectParsedEachAsParsedAll(bytes, look, use);
        }
    }
}

std::string ClassWith(std::initializer_list<std::string_view> lines) {
    return Crlf({"VERSION 1.0 CLASS", "BEGIN", "  MultiUse = -1  'True", "END",
                 "Attribute VB_Name = \"clsCase\""}) +
           Crlf(lines);
}

// Many declarations, more than the reader notes the places of one by one, some continued.
std::string ManyDeclarations() {
    std::string bytes = ClassWith({"Option Explicit"});
    for (int n = 0; n < 300; ++n) {
        const auto name = std::to_string(n);
        bytes += n % 7 == 0 ? Crlf({"Private Const C" + name + " = 1 + _", "    " + name})
                            : Crlf({"Public v" + name + " As Long ' number " + name});
    }
    return bytes + Crlf({"Sub A()", "End Sub"});
}

struct Case {
    const char* name;
    std::string bytes;
};

TEST(UnreadStatementsTest, WriteWhatTheirObjectsWrite) {
    const std::string noLastLineEnd = ClassWith({"Dim a", "Dim b ' last"});
    const std::vector<Case> cases = {
        {"comments, public lists, labels and blank lines",
         ClassWith({"Option Explicit", "' a note", "Public a As Long, b  ' two", "Mark1: ' here",
                    "", "   Dim x As String", "Public Sub Go()", "End Sub"})},
        {"continued statements, a mark without a blank, an empty part",
         ClassWith({"Private Const G = \"a\" & _", "    \"b\" &_", "   _", "  \"c\"", "Dim y _",
                    "  As Long", "Dim z As Long", "Sub A()", "End Sub"})},
        {"a continuation that swallows a header",
         ClassWith({"Dim a _", "Sub X()", "Dim b", "Sub Y()", "End Sub"})},
        {"a continued last line", ClassWith({"Dim a", "Dim b _"})},
        {"the file ends inside a continuation", ClassWith({"Dim a _", "  , b _"})},
        {"a header as the file's last line", ClassWith({"Dim a", "Sub P()"})},
        {"lone CR lines", ClassWith({"\r\r\r", "Dim a", "\r", "Sub Q()", "End Sub"})},
        {"no line end after the last line", noLastLineEnd.substr(0, noLastLineEnd.size() - 2)},
        {"a standard module's one line after its attribute",
         Crlf({"Attribute VB_Name = \"modCase\"", "Dim a _"})},
        {"more declarations than one stride", ManyDeclarations()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto* ends : {"\r\n", "\n", "\r"}) {
            SCOPED_TRACE(ends[1] == 'n' ? "CRLF" : (ends[0] == '\n' ? "LF" : "CR"));
            ExpectSameAsObjects(module_test::WithLineEnds(c.bytes, ends));
        }
    }
}

// A statement that cannot be parsed fails the parse of the module as it did among objects,
// before anything is printed from them; given one at a time, the statements before it come
// first.
TEST(UnreadStatementsTest, AStatementThatCannotBeParsedFailsTheParse) {
    const auto bytes = ClassWith({"Dim a", "Dim b " + std::string(40000, ' ') + "' far", "Dim c"});
    zelvo::clsModule lines;
    ReadText(lines, bytes);
    zelvo::clsModule objects;
    ReadText(objects, bytes);
    DescribeObjects(objects);
    EXPECT_ZELVO_ERROR(objects.Parse(), zelvo::vbrt::err::Overflow, "Zelvo.clsStatement.Parse");
    EXPECT_ZELVO_ERROR(lines.Parse(), zelvo::vbrt::err::Overflow, "Zelvo.clsStatement.Parse");
    zelvo::clsModule shown;
    ReadText(shown, bytes);
    std::string before;
    EXPECT_ZELVO_ERROR(shown.Declarations->ForEachParsed(true, false,
                                                         [&](const zelvo::clsStatement& statement) {
                                                             before += statement.StatementText;
                                                         }),
                       zelvo::vbrt::err::Overflow, "Zelvo.clsStatement.Parse");
    EXPECT_EQ(before, "Dim a");
}

// Statements added, changed and removed among ones still lines: each of the others keeps its own
// lines, wherever it now stands.
TEST(UnreadStatementsTest, StatementsStillLinesKeepTheirPlacesAmongChanges) {
    zelvo::clsModule module;
    ReadText(module, ClassWith({"Dim a", "Dim b _", "  , c", "Dim d", "Sub A()", "End Sub"}));
    auto& declarations = *module.Declarations;
    EXPECT_EQ(declarations.Count(), 3);
    declarations.Statement(3)->StatementText = "Dim e";
    EXPECT_EQ(module.SaveText(ModuleLayout::Kept),
              ClassWith({"Dim a", "Dim b _", "  , c", "Dim e", "Sub A()", "End Sub"}));
    declarations.Add(1)->StatementText = "Option Explicit";
    declarations.Remove(2);
    ASSERT_EQ(declarations.Count(), 3);
    EXPECT_EQ(module.SaveText(ModuleLayout::Kept),
              ClassWith({"Option Explicit", "Dim b _", "  , c", "Dim e", "Sub A()", "End Sub"}));
}

// A module that is only read may be looked at from several threads at once, each seeing every
// statement: the objects are made once, by whichever comes first.
TEST(UnreadStatementsTest, ThreadsLookingAtOnceSeeTheSameStatements) {
    std::vector<std::string> texts;
    for (int n = 0; n < 500; ++n) {
        texts.push_back("Dim v" + std::to_string(n));
    }
    std::string bytes = ClassWith({});
    for (const auto& text : texts) {
        bytes += Crlf({text});
    }
    zelvo::clsModule module;
    ReadText(module, bytes + Crlf({"Sub A()", "End Sub"}));
    std::vector<std::vector<std::string>> seen(4);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < seen.size(); ++t) {
        threads.emplace_back([&module, &list = seen[t], t] {
            const auto count = module.Declarations->Count();
            for (std::int32_t i = 1; i <= count; ++i) {
                // Each thread starts somewhere else, so that they meet on statements being made.
                const auto at = (i - 1 + static_cast<std::int32_t>(t) * 100) % count + 1;
                list.push_back(std::to_string(at) +
                               module.Declarations->Statement(at)->StatementText);
            }
            std::sort(list.begin(), list.end());
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    for (const auto& list : seen) {
        EXPECT_EQ(list, seen[0]);
        EXPECT_EQ(list.size(), texts.size());
    }
    EXPECT_EQ(module.Statement(500)->StatementText, texts.back());
    EXPECT_EQ(module.Statement(7).get(), module.Statement(7).get());
}

} // namespace

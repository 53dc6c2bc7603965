// The roundtrip and show commands, run in process; the roundtrip also runs as both built
// programs, so each is exercised end to end.
#include "cli/Commands.h"
#include "cli/ProgramSupport.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using testing_support::DataPath;
using testing_support::ProgramRun;
using testing_support::ReadBytes;
using testing_support::RunInProcess;
using testing_support::RunProgram;
using testing_support::TempDir;
using testing_support::WriteBytes;

namespace {

// A copy of a fixture in a fresh folder, so that commands may rewrite it.
struct Copied {
    // Must stay declared before path: members are initialised in the order of their declaration,
    // and path is made by calling dir.File. The folder object lives as long as the copy, so the
    // path is good only while the Copied is.
    TempDir dir;
    std::string path;
    explicit Copied(const std::string& fixture) : path(dir.File(fixture)) {
        WriteBytes(path, ReadBytes(DataPath(fixture)));
    }
};

TEST(RoundtripCommandTest, WritesToAFileToStandardOutputOrInPlace) {
    for (const char* program : {ZELVO32_PROGRAM, ZELVO16_PROGRAM}) {
        SCOPED_TRACE(program);
        // A fresh copy for each program, since the last run of the loop body rewrites it in place.
        Copied form("Contacts.frm");
        const auto expected = ReadBytes(DataPath("Contacts.expected.frm"));

        const auto out = form.dir.File("Out.frm");
        auto run = RunProgram(program, {"roundtrip", form.path, "-o", out});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(ReadBytes(out), expected);
        EXPECT_EQ(ReadBytes(form.path), ReadBytes(DataPath("Contacts.frm"))) << "input changed";

        run = RunProgram(program, {"roundtrip", form.path, "-o", "-"});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // Compared through EXPECT_TRUE, so a mismatch reports only that the texts differ and does
        // not print both forms.
        EXPECT_TRUE(run.out == expected);

        // Without -o the input itself is rewritten. This run comes last so that the two before it
        // read the file as it was copied.
        run = RunProgram(program, {"roundtrip", form.path});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(ReadBytes(form.path), expected);
    }
}

TEST(RoundtripCommandTest, LeavesFilesThatDoNotReadAsModulesAlone) {
    TempDir dir;
    const struct {
        const char* name;
        std::string bytes;
        std::string reported; // what standard error must hold
    } cases[] = {
        {"uninitialised", "VERSION 4.00\r\nAttribute VB_Name = \"F\"\r\n", "nothing written"},
        {"not a module", "VERSION 6.00\r\nBegin VB.Form F\r\nEnd\r\n",
         "If you open a saved Form or Class"},
        {"a version line alone", "VERSION 4.00", "nothing written"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto in = dir.File(std::string(c.name) + ".frm");
        WriteBytes(in, c.bytes);
        // No -o is given, so anything written would land on the input. That is what makes the
        // comparison of its bytes below tell whether the command wrote.
        const auto run = RunInProcess({"roundtrip", in});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find(c.reported), std::string::npos) << run.err;
        EXPECT_EQ(ReadBytes(in), c.bytes);
    }
    // With standard output as the target, a failed read must leave it empty; the message and its
    // source go to standard error.
    const auto missing = RunInProcess({"roundtrip", dir.File("missing.frm"), "-o", "-"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_NE(missing.err.find("File not found"), std::string::npos) << missing.err;
    EXPECT_NE(missing.err.find("Zelvo.clsModule.OpenFile"), std::string::npos) << missing.err;
}

TEST(ModuleCommandsTest, UsageErrorsExitWithTwo) {
    // The test makes no a.frm. A command line that cannot be understood exits with 2, where a file
    // that is merely missing exits with 1.
    const std::vector<std::vector<std::string>> usages = {
        {"roundtrip"},
        {"roundtrip", "a.frm", "-o"},
        {"show"},
        {"show", "a.frm", "--no-such-flag"},
    };
    for (const auto& args : usages) {
        SCOPED_TRACE(args.back());
        EXPECT_EQ(RunInProcess(args).exitCode, 2);
    }
}

TEST(ShowCommandTest, PrintsTheModelAsJsonWithTheModelsNames) {
    const auto run = RunInProcess({"show", DataPath("Account.cls"), "--json"});
    // Stops the test here on a failure, since the output of a failed run need not hold the model
    // that the lines below index into.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto model = nlohmann::json::parse(run.out);
    EXPECT_EQ(model["FileName"], DataPath("Account.cls"));
    EXPECT_EQ(model["IsClassModule"], true);
    EXPECT_EQ(model["IsStandardModule"], false);
    EXPECT_EQ(model["Initialized"], true);
    // The sizes are asserted before elements are taken: the model is const, and indexing a const
    // JSON array past its end is undefined behaviour, not a failed expectation.
    ASSERT_EQ(model["Attributes"].size(), 3u);
    EXPECT_EQ(model["Attributes"][0]["AttributeName"], "VB_Name");
    // The value keeps the quotes it has in the file.
    EXPECT_EQ(model["Attributes"][0]["AttributeValue"], "\"Account\"");
    EXPECT_EQ(model["Control"]["Properties"][0]["PropertyName"], "MultiUse");
    EXPECT_EQ(model["Control"]["Controls"].size(), 0u);

    const auto& owner = model["Declarations"][3];
    EXPECT_EQ(owner["HasPublicVariables"], true);
    EXPECT_EQ(owner["CommentText"], " who and which");
    ASSERT_EQ(owner["PublicVariables"]["Items"].size(), 2u);
    EXPECT_EQ(owner["PublicVariables"]["Items"][1]["VariableName"], "Number");
    EXPECT_EQ(owner["PublicVariables"]["Items"][1]["VariableType"], 3);

    ASSERT_EQ(model["Procedures"].size(), 3u);
    const auto& deposit = model["Procedures"][2];
    EXPECT_EQ(deposit["ProcedureName"], "Deposit");
    EXPECT_EQ(deposit["ProcedureType"], 5);
    EXPECT_EQ(deposit["ReturnType"], 6);
    EXPECT_EQ(deposit["HasArguments"], true);
    EXPECT_EQ(deposit["Initialized"], true);
    ASSERT_EQ(deposit["BreakPositions"].size(), 1u);
    EXPECT_EQ(deposit["BreakPositions"][0][1], 8);
    const auto& note = deposit["Arguments"]["Items"][1];
    EXPECT_EQ(note["VariableName"], "szNote");
    EXPECT_EQ(note["OptionalFlag"], true);
    EXPECT_EQ(note["ByValFlag"], true);
    EXPECT_EQ(deposit["Statements"][1]["StatementText"], "    Deposit = Balance");
    EXPECT_EQ(deposit["Statements"][1]["IsLabel"], false);
    // A body statement declares no variables: its list is the empty one, not parsed.
    EXPECT_EQ(deposit["Statements"][1]["PublicVariables"],
              nlohmann::json::parse(R"({"DeclarationText":"","Initialized":false,"Items":[]})"));
}

// Each statement's JSON has its own parts, whether it holds code alone or a list of public
// variables, a label, breaks or a comment besides.
TEST(ShowCommandTest, JsonGivesEachStatementItsOwnParts) {
    TempDir dir;
    const auto module = dir.File("Parts.cls");
    WriteBytes(module, "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\n"
                       "Attribute VB_Name = \"Parts\"\r\n"
                       "Public nCount As Integer, szName As String\r\n"
                       "Dim x As Long\r\n"
                       "Mark1: ' here\r\n"
                       "Private Const G = 1 + _\r\n    2\r\n"
                       "Sub Go()\r\n    y = 2 ' two\r\n    y = 3\r\nEnd Sub\r\n");
    const auto run = RunInProcess({"show", module, "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto model = nlohmann::json::parse(run.out);
    const auto& declarations = model["Declarations"];
    // The Const continued over two lines counts as one declaration, which makes four from five
    // lines of text.
    ASSERT_EQ(declarations.size(), 4u);
    EXPECT_EQ(declarations[0]["HasPublicVariables"], true);
    EXPECT_EQ(declarations[0]["PublicVariables"]["DeclarationText"],
              "nCount As Integer, szName As String");
    EXPECT_EQ(declarations[0]["PublicVariables"]["Initialized"], true);
    EXPECT_EQ(declarations[0]["PublicVariables"]["Items"].size(), 2u);
    // The expected object of a statement without label, comment, breaks or public variables. It is
    // compared whole, so a key too many or too few fails as well. The empty lists are written as
    // json::array() because bare braces would make a null.
    const auto codeAlone = [](const char* text) {
        return nlohmann::json{{"StatementText", text},
                              {"BreakPositions", nlohmann::json::array()},
                              {"CommentPosition", 0},
                              {"CommentText", ""},
                              {"IsLabel", false},
                              {"HasPublicVariables", false},
                              {"PublicVariables",
                               {{"DeclarationText", ""},
                                {"Initialized", false},
                                {"Items", nlohmann::json::array()}}}};
    };
    EXPECT_EQ(declarations[1], codeAlone("Dim x As Long"));
    EXPECT_EQ(declarations[2]["IsLabel"], true);
    // Positions count from 1: "Mark1:" takes six characters and a space the seventh, so the
    // apostrophe is at 8. A statement without a comment has 0.
    EXPECT_EQ(declarations[2]["CommentPosition"], 8);
    // A break is a pair. "Private Const G = 1 + " is 22 characters, so the continued part begins
    // at 23 of the joined text; the 4 is the indentation it had on its own line.
    EXPECT_EQ(declarations[3]["BreakPositions"], nlohmann::json::parse("[[23,4]]"));
    const auto& body = model["Procedures"][0]["Statements"];
    // The Sub and End Sub lines are not among the statements, so the body has just the two
    // assignments.
    ASSERT_EQ(body.size(), 2u);
    // The text begins right after the apostrophe and keeps the space that follows it.
    EXPECT_EQ(body[0]["CommentText"], " two");
    EXPECT_EQ(body[1], codeAlone("    y = 3"));
}

TEST(ShowCommandTest, JsonTextsAreUtf8AndControlsNest) {
    const auto run = RunInProcess({"show", DataPath("Contacts.frm"), "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto model = nlohmann::json::parse(run.out);
    const auto& frame = model["Control"]["Controls"][1];
    EXPECT_EQ(frame["ControlType"], "VB.Frame");
    EXPECT_EQ(frame["ControlName"], "fraD\u00e9tails");
    // A property group stands among the controls as a child of the type "#Property", here two
    // levels below the frame.
    EXPECT_EQ(frame["Controls"][1]["Controls"][0]["ControlType"], "#Property");
    const auto& text = model["Procedures"][0]["Statements"][1];
    EXPECT_EQ(text["StatementText"], "    s\u00dcbersicht = txtField(0).Text & txtField(1).Text");
    EXPECT_EQ(text["BreakPositions"], nlohmann::json::parse("[[37, 12]]"));
}

TEST(ShowCommandTest, RebuildWritesTextsFromTheParsedParts) {
    const auto plain =
        nlohmann::json::parse(RunInProcess({"show", DataPath("Contacts.frm"), "--json"}).out);
    const auto run = RunInProcess({"show", DataPath("Contacts.frm"), "--json", "--rebuild"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto rebuilt = nlohmann::json::parse(run.out);
    // Without --rebuild the declaration is shown as the file has it, with the type given by the
    // suffix %. Rebuilt from its parts, the suffix is gone and the return type is spelled out as
    // "as Integer".
    EXPECT_EQ(plain["Procedures"][5]["DeclarationText"],
              "Private Static Function Total%(a() As Integer)");
    EXPECT_EQ(rebuilt["Procedures"][5]["DeclarationText"],
              "Private Static Function Total(a() as Integer) as Integer");
}

TEST(ShowCommandTest, PrintsAnOutline) {
    const auto run = RunInProcess({"show", DataPath("Contacts.frm")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Only fragments of the outline are looked for, so other lines may be added to it without
    // breaking this test.
    for (const char* expected :
         {"Form module ", "Attributes: 3", "Begin VB.CommandButton cmdSend", "Declarations: 5",
          "Procedures: 6", "Property Let Count (public)", "Function Total (private, static)"}) {
        EXPECT_NE(run.out.find(expected), std::string::npos) << expected << "\n" << run.out;
    }
    const auto missing = RunInProcess({"show", "no-such-file.frm"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("Zelvo.clsModule.OpenFile"), std::string::npos) << missing.err;
}

// A module whose second procedure cannot be parsed (a bound that is no number) shows its error
// alone: nothing of the model read before it, in an outline or as JSON, where the object says
// only what it says before any module is read.
TEST(ShowCommandTest, AModuleThatFailsToParsePartWayShowsOnlyTheError) {
    const std::string fixture = DataPath("ParseFailsPartWay.cls");
    const std::vector<std::vector<std::string>> commands = {
        {"show", fixture},
        {"show", fixture, "--rebuild"},
        {"show", fixture, "--json"},
        {"show", fixture, "--json", "--rebuild"},
    };
    for (const auto& args : commands) {
        // The flag is looked for in the third place only, so --json must stay right after the
        // fixture in the commands above.
        const bool json = args.size() > 2 && args[2] == "--json";
        SCOPED_TRACE(args.back());
        const auto run = RunProgram(ZELVO32_PROGRAM, args);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find("Run-time Error :Type mismatch\n"
                               "Source :Zelvo.clsParameterDefinitions.ParseArrayBounds\n"),
                  std::string::npos)
            << run.err;
        // An outline that fails prints nothing at all, but with --json an object is still printed,
        // so that a reader of the output finds the error in it.
        if (!json) {
            EXPECT_EQ(run.out, "");
            continue;
        }
        const auto object = nlohmann::json::parse(run.out);
        // Empty although a file was named on the command line: the object is that of a model into
        // which nothing has been read.
        EXPECT_EQ(object["FileName"], "");
        EXPECT_EQ(object["Initialized"], false);
        EXPECT_EQ(object["Declarations"], nlohmann::json::array());
        EXPECT_EQ(object["Procedures"], nlohmann::json::array());
        // The number that goes with the "Type mismatch" on standard error.
        EXPECT_EQ(object["error"]["number"], 13);
    }
}

// Texts are escaped exactly as the JSON library escapes them: quotes, backslashes, the named
// control characters and the others, in ASCII texts and in texts beyond it.
TEST(ShowCommandTest, JsonEscapesTextsAsTheJsonLibraryDoes) {
    TempDir dir;
    const auto module = dir.File("Escapes.cls");
    // The bytes \xe9 are single-byte text as a module file holds it, not UTF-8. Take care when
    // editing these: a hex escape swallows each hex digit that follows, so a letter from a to f
    // right after \xe9 would become part of it.
    const std::string statements[] = {
        "    s = \"a\\b\" & vbTab ' said \"so\"",
        std::string("    t = \"\t\x01\x1f\x7f\b\f\"") + " ' controls",
        "    u = \"\xe9t\xe9\\\" ' caf\xe9",
    };
    std::string text = "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\n"
                       "Attribute VB_Name = \"Escapes\"\r\nPublic Sub Say()\r\n";
    for (const auto& statement : statements) {
        text += statement + "\r\n";
    }
    WriteBytes(module, text + "End Sub\r\n");
    const auto run = RunInProcess({"show", module, "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto model = nlohmann::json::parse(run.out);
    const auto& shown = model["Procedures"][0]["Statements"];
    ASSERT_EQ(shown.size(), std::size(statements));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const auto& statement = shown[i];
        for (const char* key : {"StatementText", "CommentText"}) {
            SCOPED_TRACE(statements[i] + " " + key);
            // Parsing the output cannot tell which of several valid escapes was printed, since
            // they all read back the same. So the parsed value is dumped again, and the raw output
            // is searched for exactly that spelling after its key.
            const auto dumped = statement[key].dump();
            EXPECT_NE(run.out.find(std::string("\"") + key + "\":" + dumped), std::string::npos)
                << run.out;
        }
    }
    EXPECT_EQ(shown[2]["CommentText"], " caf\u00e9");
}

// What show prints is held in the temporary folder until it is whole: without that folder the
// command fails as a write of its output does, printing none of the model.
TEST(ShowCommandTest, WithoutItsTemporaryFolderShowFailsAndPrintsNothing) {
    TempDir dir;
    // A path in the fresh folder that is never created. It is set through env for the child
    // process alone, so the test's own temporary folders are not affected.
    const std::string folder = "TMPDIR=" + dir.File("missing");
    for (const bool json : {false, true}) {
        SCOPED_TRACE(json ? "--json" : "outline");
        // The order matters to env: first the setting, then the program, then the program's
        // arguments.
        std::vector<std::string> line = {folder, ZELVO32_PROGRAM, "show", DataPath("Contacts.frm")};
        if (json) {
            line.emplace_back("--json");
        }
        const auto run = RunProgram("env", line);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find("Run-time Error :Path not found\n"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("while writing standard output\n"), std::string::npos) << run.err;
        if (!json) {
            EXPECT_EQ(run.out, "");
            continue;
        }
        const auto object = nlohmann::json::parse(run.out);
        // The object is still printed with --json, but it holds the error and none of the form's
        // procedures.
        EXPECT_EQ(object["Procedures"], nlohmann::json::array());
        EXPECT_EQ(object["error"]["number"], 76);
    }
}

// A class of the later versions: defaults holding "(", "," and "'", ParamArray, Friend, events,
// enumerations, types and interfaces are read, every procedure is shown, and the file comes back.
TEST(ShowCommandTest, ReadsTheDeclarationsOfLaterVersions) {
    const std::string fixture = DataPath("formgen/clsDialog.cls");
    const auto run = RunInProcess({"show", fixture});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const char* expected :
         {"Procedures: 8", "Sub ShowOpen (public)", "Function Quoted (public)",
          "Sub Place (public)", "Function Join (public)", "Sub Reset (friend)",
          "Property Let Filter (public)", "Sub IDialog_Show (private)", "  Public Enum dlgKind",
          "  End Type"}) {
        EXPECT_NE(run.out.find(expected), std::string::npos) << expected << "\n" << run.out;
    }

    const auto json = nlohmann::json::parse(RunInProcess({"show", fixture, "--json"}).out);
    const auto& quoted = json["Procedures"][1];
    // The comment is found in spite of the apostrophe inside the first default. Inside a string
    // neither it nor the comma or the open parenthesis may end the declaration or split the
    // arguments.
    EXPECT_EQ(quoted["CommentText"], " doubles quotes");
    EXPECT_EQ(quoted["ReturnType"], 8);
    const auto& text = quoted["Arguments"]["Items"][0];
    EXPECT_EQ(text["VariableName"], "Text");
    // A default is kept as source text, quotes included, and is not evaluated.
    EXPECT_EQ(text["DefaultValue"], "\"it's, (\"");
    EXPECT_EQ(quoted["Arguments"]["Items"][1]["DefaultValue"], "-1");
    EXPECT_EQ(json["Procedures"][4]["IsFriend"], true);
    // Friend is a visibility of its own: such a procedure is not public as well.
    EXPECT_EQ(json["Procedures"][4]["IsPublic"], false);

    const auto rebuilt =
        nlohmann::json::parse(RunInProcess({"show", fixture, "--json", "--rebuild"}).out);
    EXPECT_EQ(rebuilt["Procedures"][0]["DeclarationText"],
              "Public Sub ShowOpen(Optional Pattern as String = \"All (*.*)|*.*\", Optional ByVal "
              "Flags as Long = 0)");
    EXPECT_EQ(rebuilt["Procedures"][4]["DeclarationText"],
              "Friend Sub Reset(Optional ByVal Hard as Boolean = True)");
}

TEST(RoundtripCommandTest, AClassOfLaterVersionsComesBackInBothLayouts) {
    const std::string fixture = DataPath("formgen/clsDialog.cls");
    const auto kept = RunInProcess({"roundtrip", fixture, "-o", "-", "--keep-layout"});
    ASSERT_EQ(kept.exitCode, 0) << kept.err;
    // With --keep-layout the output is the input byte for byte. The default layout, tested below,
    // may change the text.
    EXPECT_TRUE(kept.out == ReadBytes(fixture)) << kept.out;

    TempDir dir;
    const auto first = dir.File("first.cls");
    const auto second = dir.File("second.cls");
    ASSERT_EQ(RunInProcess({"roundtrip", fixture, "-o", first}).exitCode, 0);
    // Reads what the first pass wrote. A file already in the writer's layout must come back
    // unchanged, so the second pass has to equal the first.
    ASSERT_EQ(RunInProcess({"roundtrip", first, "-o", second}).exitCode, 0);
    EXPECT_EQ(ReadBytes(second), ReadBytes(first));
    EXPECT_NE(ReadBytes(first).find("Friend Sub Reset(Optional ByVal Hard As Boolean = True)\r\n"
                                    "End Sub\r\n"),
              std::string::npos);
}

TEST(ShowCommandTest, ShowsAStandardModuleWithEveryProcedure) {
    const auto outline = RunInProcess({"show", DataPath("standard/modLedger.bas")});
    ASSERT_EQ(outline.exitCode, 0) << outline.err;
    for (const char* expected :
         {"Standard module ", "Attributes: 1", "Declarations: 7", "Procedures: 3",
          "Function Posted (public)", "Sub Post (public)", "Sub Reset (private)"}) {
        EXPECT_NE(outline.out.find(expected), std::string::npos) << expected << "\n" << outline.out;
    }
    const auto run = RunInProcess({"show", DataPath("standard/modLedger.bas"), "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto model = nlohmann::json::parse(run.out);
    EXPECT_EQ(model["IsClassModule"], false);
    EXPECT_EQ(model["IsStandardModule"], true);
    // A standard module has no controls, yet the key is there with an empty list.
    EXPECT_EQ(model["Control"]["Controls"].size(), 0u);
    ASSERT_EQ(model["Procedures"].size(), 3u);
    EXPECT_EQ(model["Procedures"][1]["Arguments"]["Items"][1]["VariableName"], "bQuiet");
}

// The command line reports a failed save as the user would see it, and changes nothing.
TEST(RoundtripCommandTest, ReportsAFailedSaveAndChangesNothing) {
    TempDir dir;
    const auto in = dir.File("Class1.cls");
    const std::string source =
        "VERSION 1.0 CLASS\r\nBEGIN\r\nEND\r\nAttribute VB_Name = \"Class1\"\r\n";
    WriteBytes(in, source);
    // A folder stands where the output file should go, so the save fails after the module itself
    // was read. It must still be there afterwards, and the input must be as it was.
    std::filesystem::create_directory(dir.File("Out.cls"));
    const auto run = RunInProcess({"roundtrip", in, "-o", dir.File("Out.cls")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("Path/File access error"), std::string::npos) << run.err;
    EXPECT_EQ(ReadBytes(in), source);
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("Out.cls")));
}

// What a command has finished with stays until the process ends; only the last one kept does.
TEST(KeepUntilExitTest, HoldsTheLastOneKeptAndFreesTheOneBefore) {
    auto first = std::make_shared<int>(1);
    // A weak pointer watches the object without keeping it alive. Together with the move below it
    // makes the kept reference the only owner; a copy left in first would stop the object from
    // ever expiring here.
    const std::weak_ptr<int> firstKept = first;
    zelvo::cli::KeepUntilExit(std::move(first));
    EXPECT_FALSE(firstKept.expired());

    auto second = std::make_shared<int>(2);
    const std::weak_ptr<int> secondKept = second;
    zelvo::cli::KeepUntilExit(std::move(second));
    EXPECT_TRUE(firstKept.expired());
    EXPECT_FALSE(secondKept.expired());
    // Keeping a null pointer frees the last object and puts nothing in its place, so this test
    // leaves nothing held behind.
    zelvo::cli::KeepUntilExit(nullptr);
    EXPECT_TRUE(secondKept.expired());
}

} // namespace

// --json of tags, copy, merge and register: the object of each, exact, on fixture files; the same
// run without --json prints its lines of text as before, shows the same messages on standard
// error and writes the same bytes.
#include "cli/ProgramSupport.h"
#include "cli/Target.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using testing_support::DataPath;
using testing_support::ProgramRun;
using testing_support::ReadBytes;
using testing_support::RunInProcess;
using testing_support::RunProgram;
using testing_support::ScopedEnv;
using testing_support::TempDir;
using testing_support::WriteBytes;

namespace {

using Json = nlohmann::ordered_json;

// Templates are handed to the commands at this path, in place. A file that a command may write
// goes through Module instead, which works on a copy in a temporary folder.
std::string Fixture(const std::string& name) {
    return DataPath("template/" + name);
}

// The one line a --json run prints.
std::string Printed(const Json& object) {
    // dump() without an indent gives a single line, and ordered_json keeps members in the order
    // they were put in. Comparing the text therefore fixes the order of the members as well as
    // their values. dump() throws on a string that is not valid UTF-8, so expected objects must be
    // built from UTF-8.
    return object.dump() + "\n";
}

// Ends with a line break of its own, so attribute and declaration lines can be appended directly.
const std::string ClassHeader = "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\n";

// A module that a command reads and may write, in a fresh folder.
struct Module {
    // Must stay declared before `path`: members are initialised in the order of declaration, and
    // `path` is made from `dir`.
    TempDir dir;
    std::string path;
    // What the file held at the start. RunBoth writes it back before each run, and tests compare
    // against it to show that nothing was written.
    std::string original;
    Module(const std::string& name, std::string bytes)
        : path(dir.File(name)), original(std::move(bytes)) {
        // Writes from `original`, because `bytes` has already been moved from by the time the body
        // runs.
        WriteBytes(path, original);
    }
    // The copy keeps the fixture's file name. A test that needs another name or made-up content
    // uses the constructor above.
    explicit Module(const std::string& fixture) : Module(fixture, ReadBytes(Fixture(fixture))) {}
};

// A command run on `module` as it was, once as it stands and once with --json; `written` is the
// file the command writes (DEST, or -o OUT).
struct BothRuns {
    ProgramRun text;
    ProgramRun json;
};

// Runs the command twice from the same starting point and checks that the runs agree on exit code,
// standard error and the bytes written. `args` is taken by value because --json is appended to it
// between the runs. The checks are non-fatal, so the caller gets both results and compares
// standard output itself, the one thing that is meant to differ.
BothRuns RunBoth(std::vector<std::string> args, const Module& module, const std::string& written) {
    BothRuns runs;
    // Empty during the first pass, so the comparison in the loop takes place in the second pass
    // alone.
    std::optional<std::string> textBytes;
    // The order matters: the text run has to come first, since --json is added at the end of the
    // loop body and stays in `args`.
    for (auto* run : {&runs.text, &runs.json}) {
        // The first run may have changed the module. Without this, the second would start from the
        // first one's result, and a copy could be refused because the item is already there.
        WriteBytes(module.path, module.original);
        // A separate output file is removed so that a leftover from the text run cannot pass for
        // output of the --json run. When the command writes the module itself, removing it would
        // delete the input just put back. Removing a file that does not exist is no error.
        if (written != module.path) {
            std::filesystem::remove(written);
        }
        *run = RunInProcess(args);
        // A missing file is compared as the text "(none)", so one run writing a file and the other
        // writing none shows up as a difference.
        const auto bytes = std::filesystem::exists(written) ? ReadBytes(written) : "(none)";
        if (textBytes) {
            EXPECT_EQ(bytes, *textBytes) << "--json writes what the text run writes";
        }
        textBytes = bytes;
        args.push_back("--json");
    }
    // Checks equality and not success: two runs that fail alike pass here. A test that needs a
    // certain exit code has to check it on one of the runs, which then covers both.
    EXPECT_EQ(runs.json.exitCode, runs.text.exitCode) << runs.json.err;
    EXPECT_EQ(runs.json.err, runs.text.err) << "the messages stay on standard error";
    return runs;
}

// Name and value are the same text, as in the first two columns of the text listing ("Title",
// "Title", "text"). A braced list made up of pairs that start with a string becomes a JSON object;
// other lists become arrays.
Json Tag(const char* name, const char* kind) {
    return {{"name", name}, {"value", name}, {"kind", kind}};
}

// The tags every template has, first in every listing.
Json ListingOf(std::vector<Json> ownTags) {
    Json tags = Json::array();
    // The order is part of the expectation, because the listing is compared as text.
    for (const char* builtin : {"ProcName", "ModuleName", "CurrDate", "CurrTime", "Sub"}) {
        tags.push_back(Tag(builtin, "builtin"));
    }
    for (auto& tag : ownTags) {
        tags.push_back(std::move(tag));
    }
    return tags;
}

// `name` is what the template calls the item and `as` what it is called in the destination, such
// as Command1 and cmdOK. Both are the same text when nothing was renamed, and the declarations go
// by "Declarations" in both.
Json Copied(const char* kind, const std::string& name, const std::string& as) {
    return {{"kind", kind}, {"name", name}, {"as", as}};
}

// Has the same members in the same order as a reported error, with null where there is nothing to
// tell, so a reader can look up the same keys in both. The braces around `line` make it an array
// of one.
Json Refused(const std::string& line) {
    return {{"number", nullptr},
            {"source", nullptr},
            {"title", nullptr},
            {"lines", {line}},
            {"while", nullptr}};
}

// The command writes no file, so this test calls it directly, once for each form, and does not
// need RunBoth.
TEST(JsonOutput, TagsGivesEachTagAsItsLineDoes) {
    // A tag's name in the module's code page (0xE9: e acute) arrives in UTF-8.
    const Module accented("tmplAccent.cls", ClassHeader + "Attribute VB_Name = \"tmplAccent\"\r\n"
                                                          "Private m_sz{{Titr\xE9}} As String\r\n");
    const struct {
        const char* name;
        std::string path;
        Json tags;
        // Holds the lines of the template's own tags. The five built-in lines are put in front of
        // them in the loop, as ListingOf does for `tags`.
        std::string lines;
    } cases[] = {
        {"a form template", Fixture("frmTemplate.frm"),
         ListingOf({Tag("frmTemplate", "control"), Tag("Command1", "control"),
                    Tag("imgLogo", "control"), Tag("mnuHelp", "control"), Tag("Title", "text")}),
         "frmTemplate\tfrmTemplate\tcontrol\nCommand1\tCommand1\tcontrol\n"
         "imgLogo\timgLogo\tcontrol\nmnuHelp\tmnuHelp\tcontrol\nTitle\tTitle\ttext\n"},
        {"a tag beyond ASCII", accented.path, ListingOf({Tag("Titr\xC3\xA9", "text")}),
         "Titr\xC3\xA9\tTitr\xC3\xA9\ttext\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto text = RunInProcess({"tags", c.path});
        EXPECT_EQ(text.exitCode, 0) << text.err;
        EXPECT_EQ(text.out, "ProcName\tProcName\tbuiltin\nModuleName\tModuleName\tbuiltin\n"
                            "CurrDate\tCurrDate\tbuiltin\nCurrTime\tCurrTime\tbuiltin\n"
                            "Sub\tSub\tbuiltin\n" +
                                c.lines);
        const auto json = RunInProcess({"tags", c.path, "--json"});
        EXPECT_EQ(json.exitCode, 0) << json.err;
        EXPECT_EQ(json.err, "");
        EXPECT_EQ(
            json.out,
            Printed(
                {{"command", "tags"}, {"template", c.path}, {"tags", c.tags}, {"error", nullptr}}));
    }
}

// Covers a rename and a toolbox addition in one copy. RunBoth puts back the form but not the
// project file, and still the addition has to be reported by both runs.
TEST(JsonOutput, CopyGivesTheControlItsNewNameAndTheToolbox) {
    const Module dest("frmMain.frm");
    // The Name line is where "Demo" in the expected output comes from; the project is not shown
    // under its file name.
    const Module project("Demo.vbp", "Form=frmMain.frm\r\nName=\"Demo\"\r\n");
    const auto runs = RunBoth({"copy", Fixture("frmTemplate.frm"), dest.path, "--control",
                               "Command1", "--tag", "Command1=cmdOK", "--project", project.path},
                              dest, dest.path);
    EXPECT_EQ(runs.text.out, "Copied control Command1 as cmdOK\n"
                             "Added VB.CommandButton to the toolbox of Demo\n"
                             "Wrote " +
                                 dest.path + "\n");
    // The toolbox entry needs its extra pair of braces: they make an array holding one object.
    // With one pair fewer the value would be the object itself.
    EXPECT_EQ(runs.json.out,
              Printed({{"command", "copy"},
                       {"template", Fixture("frmTemplate.frm")},
                       {"destination", dest.path},
                       {"written", dest.path},
                       {"copied", {Copied("control", "Command1", "cmdOK")}},
                       {"toolbox", {{{"progId", "VB.CommandButton"}, {"project", "Demo"}}}},
                       {"inWord", Json::array()},
                       {"error", nullptr}}));
    // The file now holds what the --json run wrote, as that run came last. RunBoth has already
    // found it equal to the text run's result, so this one comparison covers both.
    EXPECT_EQ(ReadBytes(dest.path), ReadBytes(Fixture("frmMain.cmdOK.expected.frm")));
}

// The options are mixed on purpose: --declarations stands between two procedures, and `--procedure
// Declarations` asks for the same merge again. A listing grouped by kind, or one that dropped
// repeats, would fail. The heading with {{ModuleName}} keeps the tag under `name` and shows
// clsDest in its place under `as`.
TEST(JsonOutput, CopyListsEachCopyInTheOrderDoneUnderTheNameItArrivedWith) {
    const Module dest("Dest.cls");
    // Lies in the destination's temporary folder but is another file, so RunBoth removes it before
    // each run and compares its bytes afterwards.
    const auto out = dest.dir.File("Out.cls");
    const auto runs =
        RunBoth({"copy", Fixture("Merge.cls"), dest.path, "--procedure", "Public Sub NoBlank()",
                 "--declarations", "--procedure", "Public Sub {{ModuleName}}_Init()", "--procedure",
                 "Declarations", "--tag", "Var=nCount", "-o", out},
                dest, out);
    // RunBoth would accept two equal failures, so success is checked here.
    EXPECT_EQ(runs.text.exitCode, 0) << runs.text.err;
    EXPECT_EQ(runs.text.out, "Copied procedure Public Sub NoBlank()\n"
                             "Merged the declarations\n"
                             "Copied procedure Public Sub clsDest_Init()\n"
                             "Merged the declarations\n"
                             "Wrote " +
                                 out + "\n");
    EXPECT_EQ(runs.json.out,
              Printed({{"command", "copy"},
                       {"template", Fixture("Merge.cls")},
                       {"destination", dest.path},
                       {"written", out},
                       {"copied",
                        {Copied("procedure", "Public Sub NoBlank()", "Public Sub NoBlank()"),
                         Copied("declarations", "Declarations", "Declarations"),
                         Copied("procedure", "Public Sub {{ModuleName}}_Init()",
                                "Public Sub clsDest_Init()"),
                         Copied("declarations", "Declarations", "Declarations")}},
                       {"toolbox", Json::array()},
                       {"inWord", Json::array()},
                       {"error", nullptr}}));
}

TEST(JsonOutput, MergeNamesBothProcedures) {
    const Module dest("Dest.cls");
    const auto runs = RunBoth({"merge", Fixture("Merge.cls"), dest.path, "--from",
                               "Public Sub Leave()", "--into", "Public Function Calc() As Integer"},
                              dest, dest.path);
    // "Exit Sub" becomes "Exit Function", and so does the Sub inside Subtotal.
    EXPECT_EQ(runs.text.out, "Merged Public Sub Leave() into Public Function Calc() As Integer\n"
                             "Sub inside Subtotal at line 20 \u2192 Functiontotal\n"
                             "Wrote " +
                                 dest.path + "\n");
    // What the text run tells in one line is split up here into tag, word, replacement and line,
    // with the line as a number, 20, and not a string. As with the toolbox entry of a copy, the
    // outer braces make a list of one object.
    EXPECT_EQ(
        runs.json.out,
        Printed(
            {{"command", "merge"},
             {"template", Fixture("Merge.cls")},
             {"destination", dest.path},
             {"from", "Public Sub Leave()"},
             {"into", "Public Function Calc() As Integer"},
             {"merged", true},
             {"written", dest.path},
             {"inWord",
              {{{"tag", "Sub"}, {"word", "Subtotal"}, {"becomes", "Functiontotal"}, {"line", 20}}}},
             {"error", nullptr}}));
}

// A reported error: the object tells what was done before it (in memory only: nothing is
// written), the error's number and source, the message box's title and lines, and what the
// command was doing; standard error shows them as without --json.
TEST(JsonOutput, AReportedErrorIsInTheObjectAndOnStandardError) {
    // These three modules are shared by all cases. That works because no case may change them,
    // which the last check of the loop confirms.
    const Module frm("frmMain.frm");
    const Module cls("Dest.cls");
    // Has no header of a form or class, so opening it as a template is refused. Its folder also
    // provides the path of a file that does not exist.
    const Module notes("notes.txt", "hello\r\n");
    const std::string frmTemplate = Fixture("frmTemplate.frm");
    const std::string clsTemplate = Fixture("Merge.cls");
    // No file is ever made under this name, which is what leads to error 53 in the last case.
    const std::string missing = notes.dir.File("Missing.cls");
    // The add-in's own errors are offsets from vbObjectError, -2147221504: 1001 gives -2147221504
    // + 1001 = -2147220503, and 1004 gives -2147220500. A platform error such as 53 keeps its
    // plain number.
    const auto reported = [](int number, const std::string& source, const char* title,
                             const std::string& first, const std::string& second,
                             const std::string& doing) {
        return Json{{"number", number},
                    {"source", source},
                    {"title", title},
                    {"lines", {first, second}},
                    {"while", doing}};
    };
    // The titles are matched character for character, spelling included, both in the object and on
    // standard error.
    const char* friendly = "Hey, Zelvo!";
    const char* fatal = "Fatal Error.  Application Teminating.";
    const struct {
        const char* name;
        // The file that must come through unchanged: the destination of the copy and the merge, or
        // the template that tags reads. In the last case the destination does not exist, and
        // `notes` merely stands by. It is a reference, so the cases use the modules above and
        // their folders instead of copies.
        const Module& module;
        std::vector<std::string> args;
        Json object;
        // What the text run prints before the error. In the first case this is the line of the
        // copy that succeeded, with no "Wrote" line after it.
        std::string textOut;
    } cases[] = {
        {"copy refused: the procedure is there (1001), after a first copy",
         frm,
         {"copy", frmTemplate, frm.path, "--control", "Command1", "--procedure",
          "Private Sub Form_Load()"},
         {{"command", "copy"},
          {"template", frmTemplate},
          {"destination", frm.path},
          {"written", nullptr},
          {"copied", {Copied("control", "Command1", "Command1")}},
          {"toolbox", Json::array()},
          {"inWord", Json::array()},
          {"error", reported(-2147220503, "Zelvo.clsTemplate.InsertProcedure", friendly,
                             "There's already one of these here,", "so I'll leave it alone.",
                             "copying the procedure Private Sub Form_Load() from " + frmTemplate +
                                 " into " + frm.path)}},
         "Copied control Command1\n"},
        {"merge into a procedure the module lacks (1004)",
         cls,
         {"merge", clsTemplate, cls.path, "--from", "Public Sub Leave()", "--into",
          "Public Sub Nowhere()"},
         {{"command", "merge"},
          {"template", clsTemplate},
          {"destination", cls.path},
          {"from", "Public Sub Leave()"},
          {"into", "Public Sub Nowhere()"},
          {"merged", false},
          {"written", nullptr},
          {"inWord", Json::array()},
          {"error",
           reported(-2147220500, "Zelvo.clsTemplate.InsertStatements", fatal,
                    "Server Error:  Object Not Found", "Source :Zelvo.clsTemplate.InsertStatements",
                    "merging Public Sub Leave() from " + clsTemplate +
                        " into Public Sub Nowhere() of " + cls.path)}},
         ""},
        {"tags of a file that is no module (1003)",
         notes,
         {"tags", notes.path},
         {{"command", "tags"},
          {"template", notes.path},
          {"tags", Json::array()},
          {"error", reported(-2147220501, "Zelvo.clsModule.OpenFile", friendly,
                             "If you open a saved Form or Class,", "Then I can help you.",
                             "reading the template " + notes.path)}},
         ""},
        {"a platform error: the destination is not there (53)",
         notes,
         {"copy", clsTemplate, missing, "--declarations"},
         {{"command", "copy"},
          {"template", clsTemplate},
          {"destination", missing},
          {"written", nullptr},
          {"copied", Json::array()},
          {"toolbox", Json::array()},
          {"inWord", Json::array()},
          {"error",
           reported(53, "Zelvo.clsModule.OpenFile", fatal, "Run-time Error :File not found",
                    "Source :Zelvo.clsModule.OpenFile", "reading the destination " + missing)}},
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The module is passed as the written file too, so RunBoth also checks that both runs
        // leave the same bytes behind.
        const auto runs = RunBoth(c.args, c.module, c.module.path);
        EXPECT_EQ(runs.json.exitCode, 1);
        EXPECT_EQ(runs.json.out, Printed(c.object));
        EXPECT_EQ(runs.text.out, c.textOut);
        const auto& error = c.object["error"];
        // Standard error is put together from the expected object: title, two lines, then "while"
        // and what was being done. Each case therefore needs a title and two lines that are
        // strings; converting a null would throw. RunBoth has found the text run's messages equal
        // to these.
        EXPECT_EQ(runs.json.err, std::string(error["title"]) + "\n" +
                                     std::string(error["lines"][0]) + "\n" +
                                     std::string(error["lines"][1]) + "\nwhile " +
                                     std::string(error["while"]) + "\n");
        EXPECT_EQ(ReadBytes(c.module.path), c.module.original);
    }
}

// Sets the step that runs between the reading of the destination and the check before writing it.
struct BetweenReadAndWrite {
    explicit BetweenReadAndWrite(std::function<void(const std::string&)> step) {
        // The function returns a reference to the stored step, so assigning to it installs the new
        // one. The step lives in the test's own process and has an effect on commands run with
        // RunInProcess, not on a program started separately.
        zelvo::cli::BeforeWriteCheckForTests() = std::move(step);
    }
    // Not copyable, since the end of a copy would clear the step while the original still relies
    // on it.
    BetweenReadAndWrite(const BetweenReadAndWrite&) = delete;
    BetweenReadAndWrite& operator=(const BetweenReadAndWrite&) = delete;
    // Clears the step so that later tests write undisturbed. It does not bring back an earlier
    // step, so two of these must not be alive at once.
    ~BetweenReadAndWrite() { zelvo::cli::BeforeWriteCheckForTests() = nullptr; }
};

// lint, generate --list and show print their one object on failure too, with every member they
// print on success, so a reader of the object never meets half of one.
TEST(JsonOutput, TheReadingCommandsPrintTheirObjectWhenTheyFail) {
    const TempDir dir;
    const std::string missing = dir.File("Missing.cls");
    const struct {
        std::vector<std::string> args;
        // Listed in the order they are printed; the comparison of the two vectors fails on a
        // changed order as well as on a missing or added member.
        std::vector<std::string> members;
    } cases[] = {
        {{"lint", missing, "--json"}, {"command", "template", "findings", "error"}},
        {{"generate", missing, "--list", "--json"},
         {"command", "class", "properties", "methods", "error"}},
        {{"show", missing, "--json"},
         {"command", "FileName", "IsClassModule", "IsStandardModule", "Initialized", "FormVersion",
          "ObjectLines", "Attributes", "Control", "Declarations", "Procedures", "error"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0]);
        const auto run = RunInProcess(c.args);
        EXPECT_EQ(run.exitCode, 1) << run.err;
        // Stops here if the output has another form, as the parsing below would throw on text that
        // is not JSON.
        ASSERT_TRUE(run.out.ends_with("}\n")) << run.out;
        // The first line break is the last character, so the object takes up exactly one line.
        EXPECT_EQ(run.out.find('\n'), run.out.size() - 1) << run.out;
        // Json is the ordered variant, so the members come back in the order printed. The plain
        // json type would sort them by name and hide a change of order.
        const auto object = Json::parse(run.out);
        std::vector<std::string> members;
        for (const auto& [key, value] : object.items()) {
            members.push_back(key);
        }
        EXPECT_EQ(members, c.members);
        EXPECT_EQ(object["command"], c.args[0]);
        EXPECT_EQ(object["error"]["number"], 53);
        // The text after "while" is taken from the object, not spelled out, so this checks that
        // the object and standard error agree on it.
        EXPECT_EQ(run.err, "Fatal Error.  Application Teminating.\nRun-time Error :File not "
                           "found\nSource :Zelvo.clsModule.OpenFile\nwhile " +
                               std::string(object["error"]["while"]) + "\n");
    }
}

// A refusal has no number, title or source: its one line is the message, as shown.
TEST(JsonOutput, ARefusalIsItsOneLine) {
    const Module dest("Dest.cls");
    // Differs from the original by one added line, which is enough for the command to see that the
    // file is no longer what it read.
    const std::string changed = dest.original + "' changed meanwhile\r\n";
    // The step holds a reference to `changed`. Being declared later, `meanwhile` is destroyed
    // first, so the step is gone before the text it refers to.
    const BetweenReadAndWrite meanwhile(
        [&](const std::string& path) { WriteBytes(path, changed); });
    const auto run =
        RunInProcess({"merge", Fixture("Merge.cls"), dest.path, "--from", "Public Sub Leave()",
                      "--into", "Public Sub Hollow()", "--json"});
    const std::string message = dest.path + ": changed by something else since it was read; "
                                            "nothing written";
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, message + "\n");
    // `merged` is true although `written` is null: the merge was done in memory, and the refusal
    // came at the check just before writing.
    EXPECT_EQ(run.out, Printed({{"command", "merge"},
                                {"template", Fixture("Merge.cls")},
                                {"destination", dest.path},
                                {"from", "Public Sub Leave()"},
                                {"into", "Public Sub Hollow()"},
                                {"merged", true},
                                {"written", nullptr},
                                {"inWord", Json::array()},
                                {"error", Refused(message)}}));
    // The file holds what the step wrote, neither the merged module nor the original, so the
    // change made in between is not lost.
    EXPECT_EQ(ReadBytes(dest.path), changed);
}

// A file name that is no UTF-8 is the file system's bytes: the object stays valid JSON, the name
// with a replacement character.
TEST(JsonOutput, AFileNameThatIsNoUtf8StillGivesOneObject) {
    // The byte 0xFF occurs nowhere in valid UTF-8. The content comes from a fixture with an
    // ordinary name, hence the constructor that takes name and bytes separately.
    const Module dest("\xFF.cls", ReadBytes(Fixture("Dest.cls")));
    const auto run = RunInProcess(
        {"copy", Fixture("Merge.cls"), dest.path, "--declarations", "--tag", "Var=n", "--json"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // EF BF BD is U+FFFD, the replacement character, in UTF-8: one of them stands for the one bad
    // byte. The expected object has to use this form, because dump() would throw on the raw name.
    const std::string shown = dest.dir.File("\xEF\xBF\xBD.cls");
    EXPECT_EQ(run.out,
              Printed({{"command", "copy"},
                       {"template", Fixture("Merge.cls")},
                       {"destination", shown},
                       {"written", shown},
                       {"copied", {Copied("declarations", "Declarations", "Declarations")}},
                       {"toolbox", Json::array()},
                       {"inWord", Json::array()},
                       {"error", nullptr}}));
}

// A usage error prints no object: the command did not run.
TEST(JsonOutput, AUsageErrorPrintsNoObject) {
    const Module dest("Dest.cls");
    const std::string tmpl = Fixture("Merge.cls");
    const struct {
        const char* name;
        std::vector<std::string> args;
        // A part of the message is enough, since it is searched for within standard error.
        std::string message;
    } cases[] = {
        {"the module to standard output",
         {"copy", tmpl, dest.path, "--declarations", "-o", "-"},
         "--json: the object alone goes to standard output"},
        {"a diff to standard output",
         {"merge", tmpl, dest.path, "--from", "Declarations", "--into", "Declarations", "--diff"},
         "--json: the object alone goes to standard output"},
        {"a tag the template lacks",
         {"merge", tmpl, dest.path, "--from", "Declarations", "--into", "Declarations", "--tag",
          "Nope=1"},
         "has no tag Nope"},
        {"nothing to copy", {"copy", tmpl, dest.path}, "nothing to copy"},
        {"a missing argument", {"tags"}, "TEMPLATE is required"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto args = c.args;
        // Added here for all cases, so the last one runs as `tags --json` and still lacks its
        // template.
        args.push_back("--json");
        const auto run = RunInProcess(args);
        // A usage error exits with 2, unlike a command that ran and failed, which exits with 1 in
        // the tests above.
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // All cases share one destination, which is not put back between them, so each must leave
        // it as it was.
        EXPECT_EQ(ReadBytes(dest.path), dest.original);
    }
}

// The three cases are no settings file, an entry with the value NotFound, which counts as not
// registered, and an entry that is already set. The last is written in lower case, so it also
// shows that section and key are found whatever their case.
TEST(JsonOutput, RegisterTellsWhetherItWroteTheKeyOrWhatItFound) {
    const struct {
        const char* name;
        std::optional<std::string> before; // none: no settings file
        bool registered;
        // Null when the key was written, even where NotFound stood there before; otherwise the
        // value found, as the string "1" and not a number.
        Json found;
        std::string textOut; // before " <settings file> [Add-Ins32]"
    } cases[] = {
        {"missing file", std::nullopt, true, nullptr, "Registered Zlv32.clsAppMgr in"},
        {"NotFound", "[Add-Ins32]\r\nZlv32.clsAppMgr=NotFound\r\n", true, nullptr,
         "Registered Zlv32.clsAppMgr in"},
        {"connected", "[add-ins32]\r\nzlv32.clsappmgr=1\r\n", false, "1",
         "Zlv32.clsAppMgr is already in"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir dir;
        const std::string file = dir.File("VB.INI");
        // Points the settings folder at the temporary one, so the test stays away from any real
        // settings file.
        const std::vector<std::string> env = {"ZELVO_WINDIR=" + dir.path().string()};
        std::vector<ProgramRun> runs;
        for (const auto& args : {std::vector<std::string>{"register"},
                                 std::vector<std::string>{"register", "--json"}}) {
            // The first run may have written the key. Starting afresh lets the --json run find
            // what the text run found; otherwise it would report the key as already there.
            std::filesystem::remove(file);
            if (c.before) {
                WriteBytes(file, *c.before);
            }
            runs.push_back(RunInProcess(args, env));
            EXPECT_EQ(runs.back().exitCode, 0) << runs.back().err;
            EXPECT_EQ(runs.back().err, "");
        }
        // Cuts the output off before the space and the file's path. If the path were missing, find
        // would give npos, substr would return the whole output, and the comparison would fail.
        EXPECT_EQ(runs[0].out.substr(0, runs[0].out.find(' ' + file)), c.textOut);
        EXPECT_EQ(runs[1].out, Printed({{"command", "register"},
                                        {"settings", file},
                                        {"section", "Add-Ins32"},
                                        {"key", "Zlv32.clsAppMgr"},
                                        {"registered", c.registered},
                                        {"found", c.found},
                                        {"error", nullptr}}));
    }
}

TEST(JsonOutput, ASettingsFileThatCannotBeWrittenIsARefusal) {
    const TempDir dir;
    // The settings folder's place is taken by a file: no folder can be made there.
    WriteBytes(dir.File("windows"), "");
    // A path below a regular file, which can be neither opened nor created.
    const std::string file = dir.File("windows/VB.INI");
    const auto run = RunInProcess({"register", "--json"}, {"ZELVO_WINDIR=" + dir.File("windows")});
    const std::string message = "Zlv32.clsAppMgr could not be written to " + file + " [Add-Ins32]";
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, message + "\n");
    // `found` is null along with `registered` false: there was no value to report, and the failure
    // is told by `error` alone.
    EXPECT_EQ(run.out, Printed({{"command", "register"},
                                {"settings", file},
                                {"section", "Add-Ins32"},
                                {"key", "Zlv32.clsAppMgr"},
                                {"registered", false},
                                {"found", nullptr},
                                {"error", Refused(message)}}));
}

// The built 16-bit program registered itself as it started, under its own names.
TEST(JsonOutput, TheBuiltProgramReportsItsOwnNames) {
    const TempDir dir;
    // The test does not create this folder, so the program has to make it before it can write its
    // settings.
    const std::string windir = dir.File("windows");
    // Set before the program starts and kept until the test ends, as RunProgram is given no
    // environment of its own here, unlike RunInProcess above.
    const ScopedEnv scoped({"ZELVO_WINDIR=" + windir});
    const auto run = RunProgram(ZELVO16_PROGRAM, {"register", "--json"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Section and key carry 16 where the in-process runs have 32, which is why this test needs the
    // built program.
    EXPECT_EQ(run.out, Printed({{"command", "register"},
                                {"settings", windir + "/VB.INI"},
                                {"section", "Add-Ins16"},
                                {"key", "Zlv16.clsAppMgr"},
                                {"registered", true},
                                {"found", nullptr},
                                {"error", nullptr}}));
}

} // namespace

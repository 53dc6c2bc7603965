// The generate command, run in process on class modules in a temporary folder with the add-in's
// template form, against what the form generator's window builds when a user drives it.
#include "cli/ProgramSupport.h"

#include "addin/clsPFInterface.h"
#include "formgen/frmDesigner.h"
#include "headless/HeadlessToolkit.h"
#include "headless/HostProject.h"
#include "model/clsModule.h"
#include "platform/Toolkit.h"
#include "template/clsTemplate.h"
#include "vbrt/SaveHooks.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

using testing_support::DataPath;
using testing_support::ProgramRun;
using testing_support::ReadBytes;
using testing_support::RunInProcess;
using testing_support::TempDir;
using testing_support::WriteBytes;

namespace {

// Both sides of every comparison start from the template in this folder: Generate hands the folder
// to the command as ZELVO_HOME, and WindowGenerates opens its pfzsrc.frm directly. If the two
// pointed at different templates, the byte comparisons would fail for a reason that has nothing to
// do with the command.
const std::string AddInFolder = DataPath("../../share/zelvo");

// Listed: a read-only and a read-write property, a Sub without and one with arguments, a
// Function. Not listed: a private Sub, a Sub with an Object argument, a Variant variable.
const std::string AccountClass = "VERSION 1.0 CLASS\r\n"
                                 "BEGIN\r\n"
                                 "  MultiUse = -1  'True\r\n"
                                 "END\r\n"
                                 "Attribute VB_Name = \"clsAccount\"\r\n"
                                 "Attribute VB_Creatable = True\r\n"
                                 "Attribute VB_Exposed = True\r\n"
                                 "Option Explicit\r\n"
                                 "Public Owner As String\r\n"
                                 "Public Tag As Variant\r\n"
                                 "Private m_cBalance As Currency\r\n"
                                 "\r\n"
                                 "Public Property Get Balance() As Currency\r\n"
                                 "    Balance = m_cBalance\r\n"
                                 "End Property\r\n"
                                 "\r\n"
                                 "Public Sub Deposit(ByVal cAmount As Currency, "
                                 "ByVal szNote As String)\r\n"
                                 "    m_cBalance = m_cBalance + cAmount\r\n"
                                 "End Sub\r\n"
                                 "\r\n"
                                 "Public Function IsOverdrawn() As Boolean\r\n"
                                 "    IsOverdrawn = m_cBalance < 0\r\n"
                                 "End Function\r\n"
                                 "\r\n"
                                 "Public Sub Clear()\r\n"
                                 "    m_cBalance = 0\r\n"
                                 "End Sub\r\n"
                                 "\r\n"
                                 "Public Sub Attach(ByVal oLedger As Object)\r\n"
                                 "End Sub\r\n"
                                 "\r\n"
                                 "Private Sub Audit()\r\n"
                                 "End Sub\r\n";

// The account class in a folder of its own.
struct Bank {
    // Has to stay the first member: members are initialized in the order of their declaration, and
    // the two paths below call dir.File in their initializers.
    TempDir dir;
    std::string Class = dir.File("Account.cls");
    // Where the form goes by default.
    std::string Form = dir.File("frmclsAccount.frm");
    // Only the class is written. Form is just a path until a run creates the file, so a test can
    // check that nothing appeared there.
    Bank() { WriteBytes(Class, AccountClass); }
};

// Every file of the folder with its bytes.
std::map<std::string, std::string> Snapshot(const TempDir& dir) {
    // Keyed by file name in a sorted map, so two snapshots compare equal with == whatever order
    // the directory is read in. A file added, removed or changed by one byte makes them differ.
    std::map<std::string, std::string> files;
    // Goes through the folder's direct entries only and reads each one as a file. A test that
    // needs subfolders, or a pipe, has to keep them out of the folder it takes a snapshot of.
    for (const auto& file : std::filesystem::directory_iterator(dir.path())) {
        files[file.path().filename().string()] = ReadBytes(file.path().string());
    }
    return files;
}

// The command, with the add-in's folder pinned to the template form of this tree.
ProgramRun Generate(std::vector<std::string> args) {
    // The vector is taken by value, so the insertion leaves the caller's list alone: {"x.cls",
    // "--all"} runs as {"generate", "x.cls", "--all"}.
    args.insert(args.begin(), "generate");
    return RunInProcess(args, {"ZELVO_HOME=" + AddInFolder});
}

// Marks the entries in the list and leaves the click on the button to the caller. It returns void
// because ASSERT_LT needs that; a missing entry ends this function but not its caller, which goes
// on with the entries marked so far.
void Select(zelvo::ListBox& list, const std::vector<std::string>& entries) {
    for (const auto& entry : entries) {
        std::int16_t i = 0;
        // Stops at the entry or, when the list lacks it, at ListCount(), which the assertion below
        // takes as not found. The comparison is exact, so callers give the list's own spelling
        // here, while the command's options may use any letter case.
        while (i < list.ListCount() && list.List(i) != entry) {
            ++i;
        }
        ASSERT_LT(i, list.ListCount()) << entry << " is not listed";
        list.Selected(i, true);
    }
}

// The form that the window builds for the class when a user picks those entries with ">".
std::string WindowGenerates(const std::string& classFile,
                            const std::vector<std::string>& properties,
                            const std::vector<std::string>& methods) {
    // Collects what the toolkit shows during the run. It is declared before the scope and the
    // window, so it is destroyed after both, and the toolkit never outlives the stream it was
    // given.
    std::ostringstream shown;
    const zelvo::ToolkitScope scope{std::make_shared<zelvo::headless::HeadlessToolkit>(shown)};
    zelvo::frmDesigner window;
    // The order is that of a user's session: the template is loaded, then the class is opened,
    // which has to come before Select can find its members in the lists, then the picks are moved,
    // and the form is generated last.
    zelvo::clsPFInterface::InitForm(window, AddInFolder + "/pfzsrc.frm");
    window.OpenSourceClass(classFile);
    Select(window.lstSourceProp, properties);
    window.btnAddOne_Click();
    Select(window.lstSourceMeth, methods);
    window.btnAddOneMeth_Click();
    window.GenerateForm();
    // Checked once everything has run, so a message from any step counts. As a non-fatal check it
    // still lets the text be returned, and the caller's comparison then shows how the forms
    // differ.
    EXPECT_EQ(shown.str(), "") << "nothing is reported";
    // The text is taken from the generated module in memory and no file is saved, so this can be
    // called for a class whose form the command has already written without disturbing it.
    return window.Template->DestModule()->SaveText();
}

// The expected lists are in order of name, not of declaration: Owner is declared before Balance,
// and Clear comes after Deposit and IsOverdrawn in the class. The plain variable Owner counts as a
// property with both get and let, while Balance has only its Property Get.
TEST(GenerateCommand, ListsTheMembersAFormCanShowAsTextAndAsJson) {
    Bank bank;
    const auto before = Snapshot(bank.dir);
    auto run = Generate({bank.Class, "--list"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "Properties of clsAccount:\n"
                       "  Balance As PFGenNum (get)\n"
                       "  Owner As PFGenString (get, let)\n"
                       "Methods of clsAccount:\n"
                       "  Clear()\n"
                       "  Deposit(cAmount As PFGenNum, szNote As PFGenString)\n"
                       "  IsOverdrawn() As PFBool\n");

    run = Generate({bank.Class, "--list", "--json"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The whole report is one line of JSON with a single line feed at its end. A Sub has an empty
    // "returns" instead of lacking the key, and "error" is present as null on success, so a reader
    // finds the same keys for every member.
    EXPECT_EQ(
        run.out,
        R"({"command":"generate","class":"clsAccount","properties":[)"
        R"({"name":"Balance","control":"PFGenNum","get":true,"let":false,"set":false},)"
        R"({"name":"Owner","control":"PFGenString","get":true,"let":true,"set":false}],)"
        R"("methods":[{"name":"Clear","returns":"","arguments":[]},)"
        R"({"name":"Deposit","returns":"","arguments":[)"
        R"({"name":"cAmount","control":"PFGenNum"},{"name":"szNote","control":"PFGenString"}]},)"
        R"({"name":"IsOverdrawn","returns":"PFBool","arguments":[]}],"error":null})"
        "\n");
    // The snapshot was taken before the first of the two runs, so this covers the text listing and
    // the JSON one together.
    EXPECT_EQ(Snapshot(bank.dir), before);

    // A class with nothing to show says so.
    WriteBytes(bank.Class, "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\n"
                           "Attribute VB_Name = \"clsEmpty\"\r\n");
    // The class at the same path has been replaced by one without members. An empty list is a
    // success with exit code 0, and both headings still appear.
    run = Generate({bank.Class, "--list"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "Properties of clsEmpty:\n  (none)\nMethods of clsEmpty:\n  (none)\n");
}

// Names are found without regard to case and generated in the lists' order, as the window
// generates what its buttons moved.
TEST(GenerateCommand, GeneratesTheMembersNamedInTheListsOrderAsTheWindowDoes) {
    Bank bank;
    const auto out = bank.dir.File("Teller.frm");
    // Two things are mixed on purpose: the letter case of the names, and their order, with Owner
    // before Balance and a method between them. The report below still has Balance first.
    auto run = Generate({bank.Class, "--property", "owner", "--method", "DEPOSIT", "--property",
                         "Balance", "-o", out});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Shared by the two runs: the first prints it on standard output followed by the "Wrote" line,
    // the second prints exactly this on standard error because no file is written.
    const std::string done = "Generated a form for clsAccount\n"
                             "Property Balance\n"
                             "Property Owner\n"
                             "Method Deposit\n";
    EXPECT_EQ(run.out, done + "Wrote " + out + "\n");
    const std::string form = ReadBytes(out);
    EXPECT_EQ(form, WindowGenerates(bank.Class, {"Balance", "Owner"}, {"Deposit"}));
    // The form's name comes from the class, "frm" and clsAccount, and not from the output file,
    // which is Teller.frm here.
    EXPECT_NE(form.find("Attribute VB_Name = \"frmclsAccount\"\r\n"), std::string::npos) << form;
    EXPECT_NE(form.find("     gBase.Deposit DepositArg1Val, DepositArg2Val\r\n"), std::string::npos)
        << form;
    // A path given with -o replaces the default one; the form does not go to both places.
    EXPECT_FALSE(std::filesystem::exists(bank.Form));

    // The same form to standard output, with the report on standard error.
    run = Generate({bank.Class, "--method", "deposit", "--property", "BALANCE", "--property",
                    "Owner", "-o", "-"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Standard output holds the form's bytes and nothing else, so it can be redirected into a
    // file. The options came in another order and case than in the first run, and the bytes are
    // still the same.
    EXPECT_EQ(run.out, form);
    EXPECT_EQ(run.err, done);
}

// Methods whose arguments have default values are generated, and each call passes every
// argument, the defaulted ones too.
TEST(GenerateCommand, MethodsWithDefaultValuesPassEveryArgument) {
    // The class lies in the tests' data folder, and by default the form would be written beside
    // it; "-o -" keeps that folder as it is.
    const auto run = Generate({DataPath("formgen/clsDialog.cls"), "--method", "ShowOpen",
                               "--method", "Quoted", "-o", "-"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The two calls cover both shapes: a call whose result is not used takes its arguments without
    // parentheses, and one with a result assigns it to a variable and puts them in parentheses.
    for (const char* call :
         {"     gBase.ShowOpen ShowOpenArg1Val, ShowOpenArg2Val\r\n",
          "     QuotedReturnVal = gBase.Quoted(QuotedArg1Val, QuotedArg2Val)\r\n"}) {
        EXPECT_NE(run.out.find(call), std::string::npos) << call << run.out;
    }
}

// Three runs share one path: the first creates the form, the second finds it there and is refused,
// the third is allowed to replace it.
TEST(GenerateCommand, WritesBesideTheClassAndOverwritesOnlyWithForce) {
    Bank bank;
    // --all takes what --list shows, two properties and three methods. Tag, Attach and Audit are
    // not listed and so do not appear in the report either.
    auto run = Generate({bank.Class, "--all"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "Generated a form for clsAccount\n"
                       "Property Balance\n"
                       "Property Owner\n"
                       "Method Clear\n"
                       "Method Deposit\n"
                       "Method IsOverdrawn\n"
                       "Wrote " +
                           bank.Form + "\n");
    EXPECT_EQ(ReadBytes(bank.Form), WindowGenerates(bank.Class, {"Balance", "Owner"},
                                                    {"Clear", "Deposit", "IsOverdrawn"}));

    // Content no run could have generated, so the check after the refused run proves that the file
    // was left alone and not written again with a similar form.
    WriteBytes(bank.Form, "edited by hand\r\n");
    run = Generate({bank.Class, "--property", "Owner"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, bank.Form + ": the file exists; nothing written (--force overwrites it)\n");
    EXPECT_EQ(ReadBytes(bank.Form), "edited by hand\r\n");

    run = Generate({bank.Class, "--property", "Owner", "--force"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The old content is replaced as a whole: the form equals the window's form for Owner alone,
    // with nothing left from the edit or from the run with --all.
    EXPECT_EQ(ReadBytes(bank.Form), WindowGenerates(bank.Class, {"Owner"}, {}));
}

// The Form line goes after the existing Class line and before Name, and gives the bare file name
// because the form lies in the project's own folder. The other lines keep their bytes.
TEST(GenerateCommand, TheWrittenFormJoinsTheProject) {
    Bank bank;
    const auto vbp = bank.dir.File("Bank.vbp");
    WriteBytes(vbp, "Class=clsAccount; Account.cls\r\nName=\"Bank\"\r\n");
    const auto run = Generate({bank.Class, "--method", "Clear", "--project", vbp});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadBytes(vbp),
              "Class=clsAccount; Account.cls\r\nForm=frmclsAccount.frm\r\nName=\"Bank\"\r\n");
    EXPECT_EQ(ReadBytes(bank.Form), WindowGenerates(bank.Class, {}, {"Clear"}));
    const std::string written =
        "Wrote " + bank.Form + "\nAdded " + bank.Form + " to the project " + vbp + "\n";
    // Guards the subtraction below: with a shorter output the unsigned difference would wrap to a
    // huge position, and substr would throw instead of showing what was printed.
    ASSERT_GE(run.out.size(), written.size()) << run.out;
    EXPECT_EQ(run.out.substr(run.out.size() - written.size()), written) << run.out;
}

// A template of the later form version gives a form of that version, with the template's Object
// lines; the rest is what the shipped template gives.
TEST(GenerateCommand, TheFormTakesItsTemplatesVersionAndObjectLines) {
    Bank bank;
    const std::string shipped = ReadBytes(AddInFolder + "/pfzsrc.frm");
    const std::string laterHeader = "VERSION 5.00\r\n"
                                    "Object = \"{5E9E78A0-531B-11CF-91F6-C2863C385E30}#1.0#0\"; "
                                    "\"MSFLXGRD.OCX\"\r\n";
    const std::string later = bank.dir.File("later.frm");
    // Everything before the first "Begin " is the template's header. Replacing just that part
    // makes a template that differs from the shipped one in its version and Object lines and
    // nowhere else.
    WriteBytes(later, laterHeader + shipped.substr(shipped.find("Begin ")));
    const auto vbp = bank.dir.File("Bank.vbp");
    WriteBytes(vbp, "Class=clsAccount; Account.cls\r\n");

    const auto run =
        Generate({bank.Class, "--method", "Clear", "--project", vbp, "--template", later});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::string fromShipped = WindowGenerates(bank.Class, {}, {"Clear"});
    // The same cut is made in the expected form: the later header, then the window's form from its
    // first "Begin ". A difference in the body would show up here as well.
    EXPECT_EQ(ReadBytes(bank.Form), laterHeader + fromShipped.substr(fromShipped.find("Begin ")));
    // This project has no Name line, so the new Form line comes last. It is the only line added:
    // the template's Object line stays in the form and is not copied to the project.
    EXPECT_EQ(ReadBytes(vbp), "Class=clsAccount; Account.cls\r\nForm=frmclsAccount.frm\r\n");
}

// A project named as the original platform wrote it, in another letter case than the disk's.
TEST(GenerateCommand, TheProjectIsFoundWithoutRegardToLetterCase) {
    // The case differs in two places: --project says BANK.VBP for the file Bank.vbp, and the
    // project's Class line says ACCOUNT.CLS for Account.cls.
    Bank bank;
    const auto vbp = bank.dir.File("Bank.vbp");
    WriteBytes(vbp, "Class=clsAccount; ACCOUNT.CLS\r\nName=\"Bank\"\r\n");
    const auto run =
        Generate({bank.Class, "--method", "Clear", "--project", bank.dir.File("BANK.VBP")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The existing line keeps its own spelling, and the report names the project as it is on disk
    // and not as it was typed.
    EXPECT_EQ(ReadBytes(vbp),
              "Class=clsAccount; ACCOUNT.CLS\r\nForm=frmclsAccount.frm\r\nName=\"Bank\"\r\n");
    EXPECT_NE(run.out.find("Added " + bank.Form + " to the project " + vbp + "\n"),
              std::string::npos)
        << run.out;

    // Two projects that differ only in case: neither is taken.
    WriteBytes(bank.dir.File("BANK.vbp"), "Name=\"Other\"\r\n");
    // --force is needed because the run above has already written the form; without it, the
    // existing form could be the reason for the refusal. The name asked for, bank.VBP, matches
    // neither file exactly, so no exact match can settle the choice.
    const auto refused = Generate(
        {bank.Class, "--method", "Clear", "--force", "--project", bank.dir.File("bank.VBP")});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find(bank.dir.File("bank.VBP") + ": " + bank.dir.File("BANK.vbp") +
                               " and " + vbp +
                               " match it without regard to letter case; none of them is taken"),
              std::string::npos)
        << refused.err;
}

// Runs adding forms to one project at once each add theirs to what the others wrote.
TEST(GenerateCommand, RunsAtOnceAllJoinTheProject) {
    // Each run gets a class file, and so a form file, of its own. The project is the one file they
    // all write, so a lost or doubled line can only come from their saves of it.
    constexpr int Runs = 24;
    Bank bank;
    const auto vbp = bank.dir.File("Bank.vbp");
    WriteBytes(vbp, "Class=clsAccount; Account.cls\r\nName=\"Bank\"\r\n");
    std::vector<testing_support::ProgramCall> calls;
    std::string lines;
    for (int i = 0; i < Runs; ++i) {
        const std::string name = "clsAccount" + std::to_string(i);
        std::string text = AccountClass;
        // Replaces the first occurrence, which is the one in the VB_Name line. For i = 7 the class
        // is clsAccount7 and its form frmclsAccount7.frm.
        text.replace(text.find("clsAccount"), std::string("clsAccount").size(), name);
        const std::string file = bank.dir.File(name + ".cls");
        WriteBytes(file, text);
        calls.push_back(
            {ZELVO32_PROGRAM, {"generate", file, "--method", "Clear", "--project", vbp}});
        lines += "Form=frm" + name + ".frm\r\n";
    }
    // These calls start the program directly and not through Generate, so the folder of the
    // template is set in the environment for them here.
    const testing_support::ScopedEnv scoped({"ZELVO_HOME=" + AddInFolder});
    for (const auto& run : testing_support::RunAtOnce(calls)) {
        EXPECT_EQ(run.exitCode, 0) << run.err;
    }
    std::string project = ReadBytes(vbp);
    // The first and the last line have to be where they were, so the forms all went in between
    // them, at the place a single run uses.
    ASSERT_TRUE(project.starts_with("Class=clsAccount; Account.cls\r\n")) << project;
    ASSERT_TRUE(project.ends_with("Name=\"Bank\"\r\n")) << project;
    // The forms in the order the runs got the project; each once.
    std::vector<std::string> added;
    std::istringstream in(project);
    // getline cuts at the line feed and leaves the carriage return on the line, which is why the
    // expected lines below end in "\r".
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("Form=")) {
            added.push_back(line);
        }
    }
    std::vector<std::string> expected;
    for (int i = 0; i < Runs; ++i) {
        expected.push_back("Form=frmclsAccount" + std::to_string(i) + ".frm\r");
    }
    // Which run gets the project first is not fixed, so both lists are sorted before they are
    // compared. The sort is by text, with frmclsAccount10 before frmclsAccount2, which does no
    // harm as both sides use it. A missing or repeated form still makes the lists differ.
    std::sort(added.begin(), added.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(added, expected);
}

// A run that adds its form while another adds a file waits for that one, then adds its own line to
// what it wrote.
TEST(GenerateCommand, ARunDuringAnAdditionWaitsAndJoinsTheProject) {
    Bank bank;
    const auto vbp = bank.dir.File("Bank.vbp");
    WriteBytes(vbp, "Class=clsAccount; Account.cls\r\nName=\"Bank\"\r\n");
    WriteBytes(bank.dir.File("Util.bas"), "Attribute VB_Name = \"modUtil\"\r\n");
    // The hook below captures nothing and reaches these through their static storage. They are
    // assigned separately because a static's initializer runs only once, while each run of the
    // test has a new folder.
    static std::string classFile;
    static std::string project;
    classFile = bank.Class;
    project = vbp;
    static std::optional<testing_support::BackgroundProgram> other;
    static bool waited = false;
    // Called from within the save that AddFile makes below, before the changed project is renamed
    // into place. That is the moment when the second program has to find the project taken.
    zelvo::vbrt::SaveHooksForTests().BeforeRename = [](const std::string&) {
        // Starts the second program once, even if the hook is called again for another rename.
        if (!other) {
            other.emplace(ZELVO32_PROGRAM,
                          std::vector<std::string>{"generate", classFile, "--method", "Clear",
                                                   "--project", project});
            // Only recorded here and checked after the addition is over, so that a failure does
            // not interrupt the save in progress.
            waited = other->WaitsForALock();
        }
    };
    const testing_support::ScopedEnv scoped({"ZELVO_HOME=" + AddInFolder});
    // The addition that holds the project runs in this process, because the hook is set only here;
    // the generate command that has to wait is the separate program.
    zelvo::headless::HostProject(vbp).AddFile(bank.dir.File("Util.bas"));
    // The hooks are shared by the whole process. Left in place, they would be called by the saves
    // of later tests too.
    zelvo::vbrt::SaveHooksForTests() = {};
    // Empty if the hook was never called; the two lines below would then use an optional without a
    // value.
    ASSERT_TRUE(other);
    // The second program may finish only after AddFile has returned, so the project is read after
    // its exit and not before.
    EXPECT_EQ(other->Wait(), 0);
    other.reset();
    EXPECT_TRUE(waited) << "the run did not wait for the addition";
    // The order of the lines shows the order of the additions: the module first, then the form of
    // the run that waited. A run that had read the project before the module was added and saved
    // that copy would have dropped the Module line.
    EXPECT_EQ(ReadBytes(vbp), "Class=clsAccount; Account.cls\r\nModule=modUtil; Util.bas\r\n"
                              "Form=frmclsAccount.frm\r\nName=\"Bank\"\r\n");
}

// A --project that is no project file is refused as it is read, naming it: nothing is written.
TEST(GenerateCommand, WhatIsNoProjectFileIsRefusedNamingIt) {
    // Each case makes its own kind of file at the path through a lambda without captures, which
    // converts to a plain function pointer. The reason is searched for in the message, while the
    // end of the message has to match exactly.
    const struct {
        const char* name;
        void (*make)(const std::string& path);
        const char* reason;
    } cases[] = {
        {"a pipe", [](const std::string& path) { ::mkfifo(path.c_str(), 0600); },
         "Path/File access error"},
        {"binary garbage",
         [](const std::string& path) {
             // The literal is split after \x7F because the E that follows is itself a hexadecimal
             // digit and would become part of the escape. The explicit length keeps the zero byte
             // in the middle, where a plain C string would end; 9 counts the eight characters
             // written and the closing zero.
             WriteBytes(path, std::string("\x7F"
                                          "ELF\0\x01=\n",
                                          9));
         },
         "Invalid file format"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bank bank;
        // In a folder of its own, which holds nothing else to compare.
        const TempDir projectDir;
        const auto vbp = projectDir.File("Bank.vbp");
        c.make(vbp);
        // Covers the class's folder only. The project is left out since it may be a pipe, and
        // reading one that nobody writes to can block.
        const auto before = Snapshot(bank.dir);
        const auto run = Generate({bank.Class, "--all", "--project", vbp});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
        EXPECT_TRUE(run.err.ends_with("while reading the project " + vbp + "\n")) << run.err;
        EXPECT_EQ(Snapshot(bank.dir), before);
    }
}

// The form goes back out when the project refuses it (it lists that file already): the new file
// is removed, an overwritten one gets its bytes back.
TEST(GenerateCommand, AProjectThatCannotTakeTheFormLeavesNothingWritten) {
    // The two rounds need different ways back: in the first the form did not exist and has to be
    // gone again, in the second its earlier bytes have to return.
    for (const bool existed : {false, true}) {
        SCOPED_TRACE(existed ? "overwritten" : "new");
        Bank bank;
        const auto vbp = bank.dir.File("Bank.vbp");
        WriteBytes(vbp, "Form=frmclsAccount.frm\r\nClass=clsAccount; Account.cls\r\n");
        if (existed) {
            WriteBytes(bank.Form, "the form before\r\n");
        }
        const auto before = Snapshot(bank.dir);
        // --force takes the second round past the check for an existing file, so that it reaches
        // the project. In the first round there is nothing to overwrite.
        const auto run = Generate({bank.Class, "--all", "--force", "--project", vbp});
        EXPECT_EQ(run.exitCode, 1);
        // The report is held back until the project has accepted the form: no "Wrote" line may
        // appear for a file that is taken out again.
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err,
                  "Hey, Zelvo!\nVB can't add your file.\nCheck your project for conflicts.\n"
                  "while adding " +
                      bank.Form + " to the project " + vbp + "\n");
        // The project lies in the same folder, so this also shows that its bytes did not change.
        EXPECT_EQ(Snapshot(bank.dir), before);
    }
}

// Goes through the refusals in one table. Mistakes in the command line exit with 2, and files that
// are read but cannot be used exit with 1.
TEST(GenerateCommand, RefusalsWriteNothing) {
    Bank bank;
    const auto form = bank.dir.File("frmPlain.frm");
    WriteBytes(form, "VERSION 4.00\r\nBegin VB.Form frmPlain\r\nEnd\r\n"
                     "Attribute VB_Name = \"frmPlain\"\r\n");
    // A property named like a container of the template form: its control would take a name
    // the new form has already.
    const auto clash = bank.dir.File("Clash.cls");
    WriteBytes(clash, "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\n"
                      "Attribute VB_Name = \"clsClash\"\r\nPublic pctMethods As Integer\r\n");
    // Its label, "lbl" and its name, is too long a name for a control.
    const auto longName = bank.dir.File("Long.cls");
    // With 38 letters the label's name has 3 + 38 = 41 characters, one more than the 40 that
    // Visual Basic allows.
    WriteBytes(longName, "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\n"
                         "Attribute VB_Name = \"clsLong\"\r\nPublic " +
                             std::string(38, 'L') + " As Integer\r\n");
    std::string broken = ReadBytes(AddInFolder + "/pfzsrc.frm");
    const auto formLoad = broken.find("Private Sub Form_Load()");
    // Without this, a template that no longer has the text would make the replacement below throw
    // from an invalid position.
    ASSERT_NE(formLoad, std::string::npos);
    // 23 is the length of "Private Sub Form_Load()". Only the name of the procedure changes, so
    // the template still reads as a form and the missing Form_Load is the one thing wrong with it.
    broken.replace(formLoad, 23, "Private Sub Form_Loaded()");
    const auto brokenTemplate = bank.dir.File("broken.frm");
    WriteBytes(brokenTemplate, broken);

    const struct {
        const char* name;
        std::vector<std::string> args;
        int exitCode;
        std::string message;
    } cases[] = {
        {"an unknown name",
         {bank.Class, "--property", "Owner", "--property", "Nope"},
         2,
         "--property Nope: clsAccount lists no such member (--list shows what it lists)\n"},
        {"a method named as a property",
         {bank.Class, "--property", "Deposit"},
         2,
         "--property Deposit: clsAccount lists no such member"},
        {"a method that is not listed",
         {bank.Class, "--method", "Attach"},
         2,
         "--method Attach: clsAccount lists no such member"},
        {"a form for a class",
         {form, "--all"},
         1,
         "Hey, Zelvo!\nIf you open a Class Module,\nThen I can help you.\n"
         "while reading the class module " +
             form + "\n"},
        {"a template form without Form_Load",
         {bank.Class, "--all", "--template", brokenTemplate},
         1,
         "Hey, Zelvo!\nPlinth Form source data has been corrupted.\nYou will need to reinstall.\n"
         "while reading the template form " +
             brokenTemplate + "\n"},
        {"a name the new form has already",
         {clash, "--all"},
         1,
         "Hey, Zelvo!\nThere's already one of these here,\nso I'll leave it alone.\n"
         "while generating the form for clsClash from " +
             clash + ": the property pctMethods collides with \"pctMethods\"\n"},
        {"a control name longer than a control's may be",
         {longName, "--all"},
         1,
         "Hey, Zelvo!\nThat name won't do for a control,\nso I'll leave it alone.\n"
         "while generating the form for clsLong from " +
             longName + "\n"},
        {"--json without --list", {bank.Class, "--json"}, 2, "--list"},
        {"--all with a name", {bank.Class, "--all", "--method", "Clear"}, 2, "excludes"},
        {"--list with -o", {bank.Class, "--list", "-o", bank.Form}, 2, "excludes"},
        {"--project to standard output",
         {bank.Class, "--all", "-o", "-", "--project", bank.dir.File("Bank.vbp")},
         2,
         "--project"},
    };
    // Taken after all the helper files are in place. One snapshot serves the whole table, since
    // each case has to leave the folder exactly as it found it.
    const auto before = Snapshot(bank.dir);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = Generate(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        // Some cases give the whole message and others just the part that tells the refusal apart,
        // so it is searched for and not compared as a whole.
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(Snapshot(bank.dir), before);
    }
}

// A class of `count` members, M000 and on, each a Long property or a Sub without arguments.
std::string ClassOfMany(int count, bool methods) {
    std::string text = "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\n"
                       "Attribute VB_Name = \"clsMany\"\r\n";
    for (int i = 0; i < count; ++i) {
        std::string name = std::to_string(i);
        // Pads the number to three digits, 7 to M007, so that the order by name is also the order
        // by number. The count may be at most 1000: a number of four digits would make 3 -
        // name.size() wrap around.
        name = "M" + std::string(3 - name.size(), '0') + name;
        text += methods ? "Public Sub " + name + "()\r\nEnd Sub\r\n"
                        : "Public " + name + " As Long\r\n";
    }
    return text;
}

// Each kind is tried above its limit, where the message has to name the limit, and then exactly at
// it. The methods go one over, 101 against 100, and the properties ten over, 220 against 210, so a
// message that just took one off the selection would fail.
TEST(GenerateCommand, TooManyMembersForOneFormSayHowManyFitAndWriteNothing) {
    const struct {
        const char* kind;
        int selected;
        int fit;
        bool methods;
    } cases[] = {
        {"methods", 101, 100, true},
        {"properties", 220, 210, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        TempDir dir;
        const auto many = dir.File("Many.cls");
        WriteBytes(many, ClassOfMany(c.selected, c.methods));
        const auto before = Snapshot(dir);
        const auto run = Generate({many, "--all"});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, "Fatal Error.  Application Teminating.\nRun-time Error :Overflow\n"
                           "Source :Zelvo.clsControl.FormatChildren\n"
                           "while generating the form for clsMany from " +
                               many + ": at most " + std::to_string(c.fit) + " of the " +
                               std::to_string(c.selected) + " selected " + c.kind +
                               " fit on one form\n");
        EXPECT_EQ(Snapshot(dir), before);

        // As many as it says do fit.
        WriteBytes(many, ClassOfMany(c.fit, c.methods));
        // The limit in the message is checked from the other side: a class with exactly that many
        // members generates. Standard output is used, so no form is left in the folder.
        EXPECT_EQ(Generate({many, "--all", "-o", "-"}).exitCode, 0);
    }
}

// The form's file is named after the class: a class name that is no name would have it written
// outside the class's folder, or under a name the environment cannot load.
TEST(GenerateCommand, AClassNameThatCannotNameItsFormWritesNothing) {
    // One name with slashes that lead out of the folder, one that tries the same with backslashes,
    // and one whose only fault is a space.
    for (const std::string name : {"/../../elsewhere/x", "..\\..\\x", "my class"}) {
        SCOPED_TRACE(name);
        TempDir tree;
        // Two levels deep, so that a path climbing out of the class's folder still ends inside the
        // temporary tree, where the listing below would show it. For the first name the default
        // path is proj/cls/frm/../../elsewhere/x.frm, that is proj/elsewhere/x.frm.
        const auto folder = tree.path() / "proj" / "cls";
        // Folders that "frm" and the first name would pass through and end in.
        std::filesystem::create_directories(folder / "frm");
        std::filesystem::create_directories(tree.path() / "proj" / "elsewhere");
        const std::string classFile = (folder / "c.cls").string();
        std::string text = AccountClass;
        // 10 is the length of "clsAccount"; the first occurrence is the one in the VB_Name line.
        text.replace(text.find("clsAccount"), 10, name);
        WriteBytes(classFile, text);
        const auto run = Generate({classFile, "--all"});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        // The 37 characters leave room for the prefix: "frm" and a name of 37 make 40, the longest
        // name a form can have.
        EXPECT_EQ(run.err, "Hey, Zelvo!\nIf you open a Class Module,\nThen I can help you.\n"
                           "while naming the form after the class module " +
                               classFile + ", whose VB_Name \"" + name +
                               "\" must be a valid name (letters, digits and \"_\", a letter "
                               "first, at most 37 characters)\n");
        // Lists names and not bytes, and goes into the subfolders, which Snapshot does not. The
        // folders are listed as well, so a stray file or folder anywhere in the tree changes the
        // result.
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(tree.path())) {
            files.push_back(std::filesystem::relative(entry.path(), tree.path()).string());
        }
        // The directory is read in no fixed order, so the names are sorted to match the list
        // below.
        std::ranges::sort(files);
        EXPECT_EQ(files, (std::vector<std::string>{"proj", "proj/cls", "proj/cls/c.cls",
                                                   "proj/cls/frm", "proj/elsewhere"}));
    }
}

// A file that is no module is refused as roundtrip refuses it, before anything is listed or
// generated; a class without its name fails to generate with a line that says why.
TEST(GenerateCommand, AnEmptyFileIsRefusedAndAClassWithoutItsNameSaysSo) {
    TempDir dir;
    const auto empty = dir.File("e.cls");
    WriteBytes(empty, "");
    const auto nameless = dir.File("nameless.cls");
    WriteBytes(nameless, "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\n"
                         "Option Explicit\r\nPublic Count As Long\r\n");
    const std::string refused =
        empty + ": the file does not go on as a form, class or standard module; nothing written\n";
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string lastLine; // of standard error
    } cases[] = {
        {"an empty file listed", {"generate", empty, "--list"}, refused},
        {"an empty file generated", {"generate", empty, "--all", "-o", "-"}, refused},
        {"a class without VB_Name generated",
         {"generate", nameless, "--all", "-o", dir.File("frmX.frm")},
         "while generating the form from " + nameless + ": the class has no VB_Name attribute\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Calls RunInProcess directly, so the arguments carry "generate" themselves and ZELVO_HOME
        // is not pinned as Generate does it.
        const auto run = RunInProcess(c.args);
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_EQ(run.out, "");
        ASSERT_GE(run.err.size(), c.lastLine.size()) << run.err;
        // Only the end of standard error is compared, since other lines may come before the one
        // that gives the reason.
        EXPECT_EQ(run.err.substr(run.err.size() - c.lastLine.size()), c.lastLine) << run.err;
    }
    // The run for the class without a name was given this path with -o; its failure must not leave
    // even an empty file there.
    EXPECT_FALSE(std::filesystem::exists(dir.File("frmX.frm")));
}

} // namespace

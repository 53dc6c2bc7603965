// The commands on modules of several code pages: names typed in UTF-8 found without regard to
// case, tag values written in the destination's code page, listings and JSON in UTF-8.
#include "cli/ProgramSupport.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using testing_support::DataPath;
using testing_support::ReadBytes;
using testing_support::RunInProcess;
using testing_support::TempDir;
using testing_support::VariablesScope;
using testing_support::WriteBytes;

namespace {

const std::string ClassHeader = "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\n";

struct PageCase {
    const char* Page;
    // A name as the file has it, in UTF-8 and in the page's bytes; as typed, in another letter
    // case where the page has one; a tag value in UTF-8 and in bytes.
    std::string Name;
    std::string NameBytes;
    std::string Typed;
    std::string Value;
    std::string ValueBytes;
};

void PrintTo(const PageCase& c, std::ostream* os) {
    *os << c.Page;
}

const PageCase PageCases[] = {
    {"1250", "Žluť", "\x8Elu\x9D", "ŽLUŤ", "Łódź",
     "\xA3\xF3"
     "d\x9F"},
    {"1251", "Цена", "\xD6\xE5\xED\xE0", "ЦЕНА", "Привет", "\xCF\xF0\xE8\xE2\xE5\xF2"},
    {"1252", "Größe",
     "Gr\xF6\xDF"
     "e",
     "GRÖßE", "Füße",
     "F\xFC\xDF"
     "e"},
    {"1253", "Τιμή", "\xD4\xE9\xEC\xDE", "ΤΙΜΉ", "Τίτλος", "\xD4\xDF\xF4\xEB\xEF\xF2"},
    // ASCII I still folds to i.
    {"1254", "Şehir",
     "\xDE"
     "ehir",
     "ŞEHIR", "Ğüzel", "\xD0\xFCzel"},
    // 格 ends in an ASCII i that is no letter to fold; 表 ends in "\", ボ in "{", ダ in "_".
    {"932", "価格", "\x89\xBF\x8Ai", "価格", "表ボダ", "\x95\\\x83{\x83_"},
};

class CodePageCommands : public testing::TestWithParam<PageCase> {
protected:
    // The name is a tag, in a variable's name, a procedure's name, a string and a comment.
    static std::string ModuleWith(const std::string& name) {
        return ClassHeader +
               "Attribute VB_Name = \"tmplShop\"\r\n"
               "Private m_{{" +
               name +
               "}} As String\r\n"
               "Private Sub " +
               name +
               "_Click()\r\n"
               "    Caption = \"{{" +
               name +
               "}}\"\r\n"
               "    ' " +
               name +
               "\r\n"
               "End Sub\r\n";
    }
    std::vector<std::string> WithPage(std::vector<std::string> args) const {
        args.insert(args.end(), {"--codepage", GetParam().Page});
        return args;
    }

    TempDir dir;
    std::string templatePath = dir.File("tmplShop.cls");
    std::string destPath = dir.File("clsShop.cls");

    void SetUp() override {
        WriteBytes(templatePath, ModuleWith(GetParam().NameBytes));
        WriteBytes(destPath,
                   ClassHeader + "Attribute VB_Name = \"clsShop\"\r\nOption Explicit\r\n");
    }
};

// The tag typed in another case is found; its value lands as the page's bytes and reads back.
TEST_P(CodePageCommands, CopiesAProcedureNamedInUtf8WithATagValueInThePagesBytes) {
    const auto& c = GetParam();
    const auto run = RunInProcess(
        WithPage({"copy", templatePath, destPath, "--procedure",
                  "Private Sub " + c.Name + "_Click()", "--tag", c.Typed + "=" + c.Value}));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(run.out.starts_with("Copied procedure Private Sub " + c.Value + "_Click()\n"))
        << run.out;
    const std::string written = ReadBytes(destPath);
    EXPECT_NE(written.find("Private Sub " + c.ValueBytes + "_Click()\r\n    Caption = \"" +
                           c.ValueBytes + "\"\r\n    ' " + c.ValueBytes + "\r\n"),
              std::string::npos)
        << written;
    const auto shown = RunInProcess(WithPage({"show", destPath, "--json"}));
    EXPECT_NE(shown.out.find("\"    ' " + c.Value + "\""), std::string::npos) << shown.out;
}

TEST_P(CodePageCommands, ListsAndShowsTheNamesInUtf8) {
    const auto& c = GetParam();
    const auto show = RunInProcess(WithPage({"show", templatePath, "--json"}));
    ASSERT_EQ(show.exitCode, 0) << show.err;
    EXPECT_NE(show.out.find("\"Private Sub " + c.Name + "_Click()\""), std::string::npos)
        << show.out;
    EXPECT_TRUE(nlohmann::json::accept(show.out));
    const auto outline = RunInProcess(WithPage({"show", templatePath}));
    EXPECT_NE(outline.out.find("Private Sub " + c.Name + "_Click()"), std::string::npos)
        << outline.out;
    const auto tags = RunInProcess(WithPage({"tags", templatePath}));
    EXPECT_TRUE(tags.out.ends_with(c.Name + "\t" + c.Name + "\ttext\n")) << tags.out;
}

// A tag value of the page's letters makes a name: the linter finds no fault in it.
TEST_P(CodePageCommands, LintTakesThePagesLettersForLetters) {
    const auto run = RunInProcess(
        WithPage({"lint", templatePath, "--tag", GetParam().Typed + "=" + GetParam().Value}));
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(run.out, templatePath + ": no findings\n");
}

INSTANTIATE_TEST_SUITE_P(Pages, CodePageCommands, testing::ValuesIn(PageCases),
                         [](const auto& row) { return std::string("cp") + row.param.Page; });

// Text the destination's page cannot hold is a usage error, and nothing is written.
TEST(CodePageCommandLine, RefusesTextThePageCannotHold) {
    TempDir dir;
    const std::string templatePath = dir.File("tmplShop.cls");
    const std::string destPath = dir.File("clsShop.cls");
    WriteBytes(templatePath, ClassHeader + "Attribute VB_Name = \"tmplShop\"\r\n"
                                           "Private Sub Gr\xF6\xDF"
                                           "e_Click()\r\n"
                                           "    Caption = \"{{Title}}\"\r\nEnd Sub\r\n");
    const std::string dest = ClassHeader + "Attribute VB_Name = \"clsShop\"\r\n";
    WriteBytes(destPath, dest);
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {"a tag value",
         {"--procedure", "Private Sub Größe_Click()", "--tag", "Title=Τιμή"},
         "--tag Title=Τιμή: The code page Windows-1252 cannot hold these characters: U+03A4 "
         "U+03B9 U+03BC U+03AE; nothing written\n"},
        {"a procedure's name",
         {"--procedure", "Private Sub Τιμή_Click()"},
         "--procedure Private Sub Τιμή_Click(): The code page Windows-1252 cannot hold these "
         "characters: U+03A4 U+03B9 U+03BC U+03AE; nothing written\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = {"copy", templatePath, destPath, "--codepage", "1252"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto run = RunInProcess(args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err, c.message);
        EXPECT_EQ(ReadBytes(destPath), dest);
    }
}

TEST(CodePageCommandLine, TakesOnlyTheKnownCodePages) {
    for (const char* page : {"437", "65001", "x", "1253.5"}) {
        SCOPED_TRACE(page);
        const auto run = RunInProcess({"show", DataPath("Account.cls"), "--codepage", page});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find("a code page: 874, 932, 936, 949, 950 or 1250 to 1258"),
                  std::string::npos)
            << run.err;
    }
    const VariablesScope variable("ZELVO_CODEPAGE", "850");
    EXPECT_EQ(RunInProcess({"show", DataPath("Account.cls")}).exitCode, 2);
}

// Without an option the page is the variable's, else the form's fonts', else the locale's.
TEST(CodePageCommandLine, ChoosesThePageInItsOrder) {
    const std::string greekForm = DataPath("codepage/frmGreek.frm");
    const std::string greekName = "\"Private Sub Τιμή_Click()\"";
    const std::string cyrillicReading = "\"Private Sub ФймЮ_Click()\"";
    const struct {
        const char* name;
        std::optional<std::string> variable;
        std::vector<std::string> option;
        std::string expected;
    } cases[] = {
        {"the form's font character set", std::nullopt, {}, greekName},
        {"the variable", "1251", {}, cyrillicReading},
        {"the option beats the variable", "1250", {"--codepage", "1251"}, cyrillicReading},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const VariablesScope variables("ZELVO_CODEPAGE", c.variable);
        std::vector<std::string> args = {"show", greekForm, "--json"};
        args.insert(args.end(), c.option.begin(), c.option.end());
        const auto run = RunInProcess(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.out.find(c.expected), std::string::npos) << run.out;
    }
    // A module whose fonts name no code page takes the locale's.
    TempDir dir;
    const std::string module = dir.File("modShop.bas");
    WriteBytes(module,
               "Attribute VB_Name = \"modShop\"\r\nPublic Sub \xD6\xE5\xED\xE0()\r\nEnd Sub\r\n");
    const VariablesScope locale({{"ZELVO_CODEPAGE", std::nullopt},
                                 {"LC_ALL", std::nullopt},
                                 {"LC_CTYPE", std::nullopt},
                                 {"LANG", "ru_RU.UTF-8"}});
    const auto run = RunInProcess({"show", module, "--json"});
    EXPECT_NE(run.out.find("\"Public Sub Цена()\""), std::string::npos) << run.out;
}

// A Western template copied into a Greek form: the tag value lands in the form's code page, and
// what it arrived as is shown from that page.
TEST(CodePageCommandLine, ATagValueGoesIntoTheDestinationsCodePage) {
    const testing_support::Destination dest(DataPath("codepage/frmGreek.frm"));
    const auto run = RunInProcess({"copy", DataPath("template/frmTemplate.frm"), dest.path,
                                   "--control", "Command1", "--tag", "Command1=cmdΤιμή", "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto object = nlohmann::json::parse(run.out);
    EXPECT_EQ(object["copied"][0]["as"], "cmdΤιμή");
    EXPECT_NE(ReadBytes(dest.path).find("Begin VB.CommandButton cmd\xD4\xE9\xEC\xDE\r\n"),
              std::string::npos);
}

// A Greek class: its members listed in UTF-8, one typed in another case found, and the form
// named after the class written under a UTF-8 file name.
TEST(CodePageCommandLine, GeneratesAFormForAClassOfAnotherCodePage) {
    TempDir dir;
    const std::string classFile = dir.File("Item.cls");
    WriteBytes(classFile, ClassHeader + "Attribute VB_Name = \"cls\xC5\xDF\xE4\xEF\xF2\"\r\n"
                                        "Private m_l\xD4\xE9\xEC\xDE As Long\r\n"
                                        "Public Property Get \xD4\xE9\xEC\xDE() As Long\r\n"
                                        "    \xD4\xE9\xEC\xDE = m_l\xD4\xE9\xEC\xDE\r\n"
                                        "End Property\r\n");
    const std::vector<std::string> home = {"ZELVO_HOME=" + DataPath("../../share/zelvo")};
    const auto list =
        RunInProcess({"generate", classFile, "--list", "--json", "--codepage", "1253"}, home);
    ASSERT_EQ(list.exitCode, 0) << list.err;
    const auto object = nlohmann::json::parse(list.out);
    EXPECT_EQ(object["class"], "clsΕίδος");
    EXPECT_EQ(object["properties"][0]["name"], "Τιμή");
    const auto run =
        RunInProcess({"generate", classFile, "--property", "τιμή", "--codepage", "1253"}, home);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("Generated a form for clsΕίδος\nProperty Τιμή\n"), std::string::npos)
        << run.out;
    EXPECT_TRUE(std::filesystem::exists(dir.File("frmclsΕίδος.frm")));
}

// A letter outside ASCII is converted wherever it stands in a text, first, last or between, in
// texts of every length up to a few words.
TEST(CodePageCommandLine, ShowConvertsALetterAnywhereInAText) {
    TempDir dir;
    const std::string module = dir.File("modPlace.bas");
    std::string bytes = "Attribute VB_Name = \"modPlace\"\r\nPublic Sub Go()\r\n";
    std::vector<std::string> shown;
    for (std::size_t length = 1; length <= 20; ++length) {
        for (const std::size_t at : {std::size_t{0}, length / 2, length - 1}) {
            std::string text(length, 'a');
            text[at] = '\xE9';
            bytes += "'" + text + "\r\n";
            std::string utf8 = std::string(length, 'a');
            utf8.replace(at, 1, "\xC3\xA9");
            shown.push_back("'" + utf8);
        }
    }
    WriteBytes(module, bytes + "End Sub\r\n");
    const auto outline = RunInProcess({"show", module, "--codepage", "1252"});
    ASSERT_EQ(outline.exitCode, 0) << outline.err;
    const auto json = RunInProcess({"show", module, "--codepage", "1252", "--json"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const auto statements = nlohmann::json::parse(json.out)["Procedures"][0]["Statements"];
    ASSERT_EQ(statements.size(), shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_NE(outline.out.find("      " + shown[i] + "\n"), std::string::npos) << shown[i];
        EXPECT_EQ(statements[i]["StatementText"], shown[i]);
    }
}

} // namespace

// Hostile files and texts for the module model: a clear error or a faithful, stable round trip,
// never a crash, a hang or a wrapped-around 16-bit position. Inputs are generated at test time.
#include "ModuleTestSupport.h"
#include "TestSupport.h"
#include "model/clsBreakPositions.h"
#include "model/clsControl.h"
#include "model/clsModule.h"
#include "model/clsProcedure.h"
#include "model/clsProcedures.h"
#include "model/clsStatement.h"
#include "model/clsStatements.h"
#include "vbrt/Error.h"
#include "vbrt/TextFile.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>

namespace {

using module_test::Crlf;
using module_test::OpenText;
using module_test::ReadText;
using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;

const std::string ClassHeader = Crlf({"VERSION 1.0 CLASS", "BEGIN", "END"});

std::string RandomBytes(std::size_t size, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string bytes(size, '\0');
    for (auto& b : bytes) {
        b = static_cast<char>(byte(random));
    }
    return bytes;
}

// Reads the bytes, writes them, reads and writes that again: the two outputs must be the same.
// Gives the first output.
std::string StableRoundTrip(const std::string& bytes) {
    TempDir dir;
    zelvo::clsModule first;
    OpenText(first, dir, bytes, "In.frm");
    EXPECT_TRUE(first.Initialized());
    first.SaveFile(dir.File("Once.frm"));
    zelvo::clsModule second;
    second.OpenFile(dir.File("Once.frm"));
    second.SaveFile(dir.File("Twice.frm"));
    const auto once = ReadBytes(dir.File("Once.frm"));
    EXPECT_TRUE(once == ReadBytes(dir.File("Twice.frm"))) << "written bytes are not stable";
    return once;
}

// Files that announce no module: refused with 1003, the module left reset and uninitialised.
TEST(HostileInputTest, RefusesFilesThatAnnounceNoModule) {
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"binary garbage", RandomBytes(256 * 1024, 1)},
        {"a megabyte of NUL bytes", std::string(1024 * 1024, '\0')},
        {"only carriage returns", std::string(100000, '\r')},
        {"only line feeds", std::string(100000, '\n')},
        {"a NUL inside the version line", std::string("VERSION \0"
                                                      "4.00\r\n",
                                                      14)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        zelvo::clsModule module;
        module.FileName = "Before.frm";
        EXPECT_ZELVO_ERROR(OpenText(module, dir, c.bytes), zelvo::vbrt::err::NotAModule,
                           "Zelvo.clsModule.OpenFile");
        EXPECT_FALSE(module.Initialized());
        EXPECT_EQ(module.FileName, "Before.frm");
        EXPECT_EQ(module.Declarations->Count(), 0);
        EXPECT_EQ(module.Procedures->Count(), 0);
    }
}

// Garbage after a valid header is text the model must carry: whatever it reads, it writes in a
// layout that reads back to the same bytes. Lines of code keep every byte (NULs counted here);
// inside a control block a line without "=" is no property line and is not kept.
TEST(HostileInputTest, CarriesGarbageAfterAHeaderThroughStableRoundTrips) {
    const struct {
        const char* name;
        std::string bytes;
        bool keepsEveryByte;
    } cases[] = {
        {"class, random bytes", ClassHeader + RandomBytes(64 * 1024, 2), true},
        {"class, NUL bytes", ClassHeader + std::string(64 * 1024, '\0'), true},
        {"form, random bytes",
         Crlf({"VERSION 4.00", "Begin VB.Form Form1", "End"}) + RandomBytes(64 * 1024, 3), true},
        {"form, random bytes inside the control block",
         Crlf({"VERSION 4.00", "Begin VB.Form Form1"}) + RandomBytes(64 * 1024, 4), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto out = StableRoundTrip(c.bytes);
        if (c.keepsEveryByte) {
            EXPECT_EQ(std::count(out.begin(), out.end(), '\0'),
                      std::count(c.bytes.begin(), c.bytes.end(), '\0'));
        }
    }
}

// Each carriage return ends one line: 100,000 of them are 100,000 empty declaration lines,
// written back as 100,000 CRLF line ends.
TEST(HostileInputTest, ReadsOnlyCarriageReturnsAsEmptyLines) {
    constexpr std::size_t lines = 100000;
    zelvo::clsModule module;
    ReadText(module, ClassHeader + std::string(lines, '\r'));
    ASSERT_TRUE(module.Initialized());
    EXPECT_EQ(module.Declarations->Count(), static_cast<std::int32_t>(lines));
    std::string expected = ClassHeader;
    for (std::size_t i = 0; i < lines; ++i) {
        expected += "\r\n";
    }
    EXPECT_TRUE(module.SaveText() == expected);
}

// A statement's physical lines and the positions in its joined text are counted in 16 bits.
// Within them, a statement continued over 32,000 lines (each a lone "_", so the joined text stays
// short) is read whole and written back line for line, without a quadratic pass; beyond them,
// 100,000 lines raise overflow where the count or the position is stored, rather than wrapping
// around into a break at a wrong place.
std::string ContinuedStatement(std::size_t lines, const std::string& part) {
    std::string text = "x = " + part + "\r\n";
    for (std::size_t i = 0; i < lines; ++i) {
        text += "    " + part + "\r\n";
    }
    return text + "    1\r\n";
}

TEST(HostileInputTest, WritesAStatementContinuedOverManyLinesBackAsItStood) {
    constexpr std::size_t lines = 32000;
    const auto continued = ContinuedStatement(lines, "_");
    zelvo::clsModule module;
    ReadText(module, ClassHeader + continued);
    ASSERT_EQ(module.Declarations->Count(), 1);
    const auto statement = module.Statement(1);
    EXPECT_EQ(statement->StatementText, "x = 1");
    EXPECT_EQ(statement->BreakPositions()->Count(), static_cast<std::int32_t>(lines + 1));
    EXPECT_TRUE(module.SaveText() == ClassHeader + continued);
}

TEST(HostileInputTest, RefusesAContinuedStatementBeyondSixteenBits) {
    const struct {
        const char* name;
        std::string part;
    } cases[] = {
        {"100,000 lines, short text", "_"},
        {"100,000 lines, text beyond 32,767 characters", "1 + _"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        zelvo::clsModule module;
        EXPECT_ZELVO_ERROR(OpenText(module, dir, ClassHeader + ContinuedStatement(100000, c.part)),
                           zelvo::vbrt::err::Overflow, "Zelvo.clsModule.CombineBreakLines");
        EXPECT_FALSE(module.Initialized());
    }
}

// The comment's position is a 16-bit field: an apostrophe at 32,767 is stored, one further on
// raises overflow, for statements and procedure headers alike.
TEST(HostileInputTest, StoresCommentPositionsUpToSixteenBitsAndRefusesBeyond) {
    const auto withCommentAt = [](std::size_t position, const std::string& code) {
        return code + std::string(position - 1 - code.size(), ' ') + "' note";
    };
    const struct {
        std::size_t position;
        bool fits;
    } cases[] = {{32767, true}, {32768, false}, {1000000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        zelvo::clsStatement statement;
        statement.StatementText = withCommentAt(c.position, "x = 1");
        zelvo::clsProcedure procedure;
        procedure.DeclarationText = withCommentAt(c.position, "Sub Go()");
        if (c.fits) {
            statement.Parse();
            EXPECT_EQ(statement.CommentPosition, 32767);
            EXPECT_EQ(statement.CommentText, " note");
            procedure.Parse();
            EXPECT_EQ(procedure.CommentPosition, 32767);
            EXPECT_EQ(procedure.ProcedureName, "Go");
        } else {
            EXPECT_ZELVO_ERROR(statement.Parse(), zelvo::vbrt::err::Overflow,
                               "Zelvo.clsStatement.Parse");
            EXPECT_ZELVO_ERROR(procedure.Parse(), zelvo::vbrt::err::Overflow,
                               "Zelvo.clsProcedure.Parse");
        }
    }
}

// A chain of 100,000 nested controls built in memory is copied and torn down without
// recursing once per level (which would overflow the stack, the more so under ASan).
TEST(HostileInputTest, CopiesAndReleasesControlsNestedVeryDeep) {
    constexpr std::size_t depth = 100000;
    auto root = std::make_shared<zelvo::clsControl>();
    root->FileText("Begin VB.Form Form1");
    auto block = root;
    for (std::size_t i = 0; i < depth; ++i) {
        block = block->AddControl();
        block->FileText("Begin VB.PictureBox Picture1");
    }
    block.reset();
    auto copy = std::make_shared<zelvo::clsControl>();
    copy->CopyControl(*root, *copy);
    root.reset();
    std::size_t levels = 0;
    for (auto level = copy; level->ControlCount() > 0; level = level->Control(1)) {
        ++levels;
        ASSERT_EQ(level->ControlCount(), 1);
    }
    EXPECT_EQ(levels, depth);
    copy.reset();
}

// A save that cannot be made raises the platform's error and leaves what was there before.
TEST(HostileInputTest, AFailedSaveReportsThePlatformErrorAndKeepsTheOldFile) {
    TempDir dir;
    const auto source = ClassHeader + Crlf({"Attribute VB_Name = \"Class1\"", "Option Explicit"});
    zelvo::clsModule module;
    OpenText(module, dir, source, "Class1.cls");
    ASSERT_TRUE(module.Initialized());

    std::filesystem::create_directory(dir.File("Target.cls"));
    WriteBytes(dir.File("Target.cls/inside"), "kept");
    EXPECT_ZELVO_ERROR(module.SaveFile(dir.File("Target.cls")), zelvo::vbrt::err::PathFileAccess,
                       "Zelvo.clsModule.SaveFile");
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("Target.cls")));
    EXPECT_EQ(ReadBytes(dir.File("Target.cls/inside")), "kept");

    EXPECT_ZELVO_ERROR(module.SaveFile(dir.File("Missing/Class1.cls")),
                       zelvo::vbrt::err::PathNotFound, "Zelvo.clsModule.SaveFile");
    EXPECT_FALSE(std::filesystem::exists(dir.File("Missing")));
}

// No new file can be made in the folder: the file, which may be written, is written in place,
// with the copy of its old text in the user's state folder until the new text is whole.
TEST(HostileInputTest, ASaveIntoAReadOnlyFolderWritesTheFileInPlace) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "the superuser writes into read-only folders";
    }
    TempDir dir;
    TempDir state;
    const testing_support::VariablesScope stateHome("XDG_STATE_HOME", state.path().string());
    const auto path = dir.File("Class1.cls");
    const auto source = ClassHeader + Crlf({"Attribute VB_Name = \"Class1\"", "Option Explicit"});
    zelvo::clsModule module;
    OpenText(module, dir, source, "Class1.cls");
    module.Declarations->Add()->StatementText = "Dim nChanged As Integer";
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    module.SaveFile();
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    EXPECT_NE(ReadBytes(path).find("Dim nChanged As Integer\r\n"), std::string::npos);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1)
        << "no temporary file is left behind";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(state.path())) {
        EXPECT_TRUE(entry.is_directory()) << "no safety copy stays: " << entry.path();
    }
}

// Inputs the module fuzz target found, kept as fixtures: each reads, writes and reads back to
// the same bytes, and those marked keep every non-blank line they had.
TEST(HostileInputTest, FuzzFindingsRoundTripStably) {
    const struct {
        const char* file;
        bool keepsEveryLine;
    } cases[] = {
        // A header that names no procedure kind ("Property" without Get, Let or Set) has no End
        // line to write: the separator after it must not become new body lines on each save.
        {"fuzz/no-kind-procedure-at-end.cls", true},
        // ... and the End line that closed it in the file must not be lost.
        {"fuzz/no-kind-procedure-end-line.cls", true},
        // A last body line that ends in "_" is continued: written back as it stood, the End line
        // that follows it would be joined to it.
        {"fuzz/continued-last-body-line.cls", false},
        // The declarations' last line is kept as it stands, "_" included: a header continued
        // there must not turn into a procedure, nor "__" into a line that grows on each save.
        {"fuzz/continued-header-as-last-line.cls", true},
        {"fuzz/last-declaration-ends-in-underscores.cls", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const auto bytes = ReadBytes(testing_support::DataPath(c.file));
        ASSERT_FALSE(bytes.empty());
        const auto out = StableRoundTrip(bytes);
        if (c.keepsEveryLine) {
            zelvo::vbrt::LineSource lines(bytes);
            while (!lines.AtEnd()) {
                const std::string line(lines.ReadLine());
                if (line.find_first_not_of(' ') != std::string::npos) {
                    EXPECT_NE(out.find(line + "\r\n"), std::string::npos) << "lost: " << line;
                }
            }
        }
    }
}

} // namespace

// Hostile and huge inputs: a clear error or a faithful round trip, never a crash.
#include "ModuleTestSupport.h"
#include "model/clsControl.h"
#include "model/clsModule.h"
#include "model/clsStatement.h"
#include "model/clsStatements.h"
#include "vbrt/Error.h"

#include <gtest/gtest.h>
#include <string>

using module_test::Crlf;
using module_test::OpenText;
using module_test::RoundTrip;
using testing_support::TempDir;

namespace {

// A form whose root holds a chain of `depth` frames, unindented, as a generator might write it.
std::string NestedForm(std::size_t depth) {
    // Indentation is left out so that the depth can only be told from the Begin and End lines. It
    // also keeps the text small, where indenting would make it grow with the square of the depth.
    std::string text = Crlf({"VERSION 4.00", "Begin VB.Form Form1"});
    for (std::size_t i = 0; i < depth; ++i) {
        text += "Begin VB.Frame Frame1\r\n";
    }
    for (std::size_t i = 0; i < depth; ++i) {
        text += "End\r\n";
    }
    // The first End here closes the form itself, after the loop has closed each frame.
    return text + Crlf({"End", "Attribute VB_Name = \"Form1\""});
}

TEST(ModuleRobustnessTest, RefusesControlsNestedDeeperThanAnyForm) {
    TempDir dir;
    zelvo::clsModule module;
    // Depth must end in an ordinary error that callers can catch, and not in an exhausted stack.
    // ReadControl is named as the source because it is there that the nesting is refused.
    EXPECT_ZELVO_ERROR(OpenText(module, dir, NestedForm(100000)), zelvo::vbrt::err::OutOfStackSpace,
                       "Zelvo.clsModule.ReadControl");
    EXPECT_FALSE(module.Initialized());
}

TEST(ModuleRobustnessTest, ReadsAndWritesTheDeepestAcceptedNesting) {
    constexpr std::size_t depth = 100;
    const auto out = RoundTrip(NestedForm(depth));
    std::string expected = Crlf({"VERSION 4.00", "Begin VB.Form Form1"});
    // Frame i stands i levels below the form and is indented by 3 spaces a level: 3 for the first,
    // 300 for the hundredth.
    for (std::size_t i = 1; i <= depth; ++i) {
        expected += std::string(3 * i, ' ') + "Begin VB.Frame Frame1\r\n";
    }
    // The End lines come back from the innermost outwards. The index is unsigned, so the loop has
    // to stop on reaching 0; a test for i >= 0 would never end.
    for (std::size_t i = depth; i >= 1; --i) {
        expected += std::string(3 * i, ' ') + "End\r\n";
    }
    expected += Crlf({"End", "Attribute VB_Name = \"Form1\""});
    EXPECT_EQ(out, expected);
}

// A tree built in memory is written without recursing once per level.
TEST(ModuleRobustnessTest, WritesADeepTreeBuiltInMemory) {
    constexpr std::size_t depth = 2000;
    zelvo::clsModule module;
    // A new module counts as a class, so it has to be made a form before its control tree is
    // written as one.
    module.IsClassModule = false;
    module.Control->FileText("Begin VB.Form Form1");
    auto block = module.Control;
    for (std::size_t i = 0; i < depth; ++i) {
        // Each new control becomes the parent of the next, which gives a single chain of 2000
        // levels and not 2000 siblings.
        block = block->AddControl();
        block->FileText("Begin VB.PictureBox Picture1");
    }
    const auto text = module.SaveText();
    // The innermost box has no content, so its Begin and End lines follow each other directly,
    // both indented by 6000 spaces.
    const std::string deepest = std::string(3 * depth, ' ') + "Begin VB.PictureBox Picture1\r\n" +
                                std::string(3 * depth, ' ') + "End\r\n";
    EXPECT_NE(text.find(deepest), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 5), "End\r\n");
}

TEST(ModuleRobustnessTest, KeepsLongLinesAndEveryByteValue) {
    std::string everyByte;
    for (int b = 1; b < 256; ++b) {
        // CR and LF would split the line in two. NUL is left out by starting at 1 and has a case
        // of its own, where the length 14 is given because the text would otherwise end at its
        // first NUL.
        if (b != '\r' && b != '\n') {
            everyByte.push_back(static_cast<char>(b));
        }
    }
    const struct {
        const char* name;
        std::string line;
    } cases[] = {
        {"a 10 MB single line", "x = \"" + std::string(10 * 1024 * 1024, 'a') + "\""},
        {"NUL bytes", std::string("s = \"a\0b\"  ' \0", 14)},
        {"every byte but the line ends", "' " + everyByte},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The line is placed twice, once as a declaration and once inside a procedure, so both
        // ways of storing a statement must keep it whole.
        const auto file = Crlf({"VERSION 1.0 CLASS", "BEGIN", "END"}) + c.line + "\r\n" +
                          Crlf({"Sub A()"}) + c.line + "\r\n" + Crlf({"End Sub", "\r"});
        const auto out = RoundTrip(file);
        EXPECT_EQ(out.size(), file.size());
        // Compared as a plain condition so that a failure does not print two texts of about 20 MB
        // each; the size check before it already tells whether bytes were lost or added.
        EXPECT_TRUE(out == file);
    }
}

} // namespace

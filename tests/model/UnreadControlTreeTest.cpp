// A form's control tree stays lines of its file until something looks at it, and is written
// straight from those lines where that gives what its blocks give: every byte written and every
// block seen afterwards must be what the blocks read at once give.
#include "ModuleTestSupport.h"
#include "model/clsControl.h"
#include "model/clsControlProperty.h"
#include "model/clsModule.h"
#include "vbrt/Error.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

using module_test::Crlf;
using module_test::ReadText;
using zelvo::ModuleLayout;

namespace {

// Every block of the tree with its spans and properties, one line each, depth first.
std::string DescribeTree(const zelvo::clsControl& block, std::size_t level = 0) {
    std::string out = std::string(level, '.') + block.FileText() + " @" +
                      std::to_string(block.OpeningSpan.Start) + "-" +
                      std::to_string(block.ClosingSpan.Start) + "\n";
    for (std::int16_t p = 1; p <= block.ControlPropertyCount(); ++p) {
        const auto& property = *block.ControlProperty(p);
        out += std::string(level + 1, ' ') + property.PropertyName + "=" + property.PropertyValue +
               " @" + std::to_string(property.Span.Start) + "\n";
    }
    for (std::int16_t c = 1; c <= block.ControlCount(); ++c) {
        out += DescribeTree(*block.Control(c), level + 1);
    }
    return out;
}

// Reads `bytes` twice, once with the tree left as lines and once looked at at once, and expects
// the same writes in both layouts from both, and the same blocks after them.
void ExpectSameAsBlocks(const std::string& bytes) {
    zelvo::clsModule lines;
    zelvo::clsModule blocks;
    ReadText(lines, bytes);
    ReadText(blocks, bytes);
    const std::string before = DescribeTree(*blocks.Control);
    for (const auto layout : {ModuleLayout::Kept, ModuleLayout::Described}) {
        zelvo::clsModule fresh;
        ReadText(fresh, bytes);
        EXPECT_EQ(fresh.SaveText(layout), blocks.SaveText(layout));
    }
    EXPECT_EQ(lines.SaveText(ModuleLayout::Kept), bytes);
    EXPECT_EQ(DescribeTree(*lines.Control), before);
}

std::string FormWith(std::initializer_list<std::string_view> tree) {
    return Crlf({"VERSION 4.00"}) + Crlf(tree) + Crlf({"Attribute VB_Name = \"frmCase\""});
}

TEST(UnreadControlTreeTest, WritesWhatItsBlocksWrite) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"the writer's own layout",
         FormWith({"Begin VB.Form frmCase", "   Caption         =   \"Case\"",
                   "   BeginProperty Font", "      name            =   \"Arial\"", "   EndProperty",
                   "   Begin VB.CommandButton cmdGo", "      Caption         =   \"Go\"", "   End",
                   "   Begin VB.Menu mnuFile", "      Caption         =   \"File\"", "   End",
                   "End"})},
        {"the environment's blanks after opening lines",
         FormWith({"Begin VB.Form frmCase ", "   Caption         =   \"Case\"",
                   "   Begin VB.Label lblName ", "      Caption         =   \"Name\"", "   End",
                   "End"})},
        {"a property line after a group",
         FormWith({"Begin VB.Form frmCase", "   BeginProperty Font",
                   "      name            =   \"Arial\"", "   EndProperty",
                   "   Caption         =   \"Case\"", "End"})},
        {"unpadded property lines and other indentation",
         FormWith({"Begin VB.Form frmCase", "\tCaption=\"Case\"", "  Left =   10 ' twips",
                   "  Begin VB.Label lbl", "  end", "End"})},
        {"blank and odd lines in the tree",
         FormWith({"Begin VB.Form frmCase", "", "   Caption         =   \"Case\"", "   x", "  ",
                   "   Height =", "End"})},
        {"a control after a menu item",
         FormWith({"Begin VB.Form frmCase", "   Begin VB.Menu mnuFile", "   End",
                   "   Begin VB.Timer tmrTick", "   End", "End"})},
        {"closing lines of the other kind",
         FormWith({"Begin VB.Form frmCase", "   BeginProperty Font", "   End",
                   "   Begin VB.Label lbl", "   EndProperty", "EndProperty"})},
        {"the tree cut off by the end of the file",
         Crlf({"VERSION 4.00", "Begin VB.Form frmCase", "   Begin VB.Label lbl",
               "      Caption         =   \"Name\""})},
        {"an empty form", FormWith({"Begin VB.Form frmCase", "End"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectSameAsBlocks(c.bytes);
        ExpectSameAsBlocks(module_test::WithLineEnds(c.bytes, "\n"));
        ExpectSameAsBlocks(module_test::WithLineEnds(c.bytes, "\r"));
    }
}

// A tree that the reader refuses is refused when the file is read, not when it is looked at.
TEST(UnreadControlTreeTest, AnOpeningLineWithoutANameFailsTheRead) {
    zelvo::clsModule module;
    EXPECT_ZELVO_ERROR(
        ReadText(module, FormWith({"Begin VB.Form frmCase", "   Begin VB.Label", "   End", "End"})),
        zelvo::vbrt::err::InvalidArgument, "Zelvo.clsControl.FileText");
}

// A form that is only read may be looked at from several threads at once, each seeing every
// block once: the tree is read once, by whichever comes first.
TEST(UnreadControlTreeTest, ThreadsLookingAtOnceSeeTheSameTree) {
    std::vector<std::string> tree = {"Begin VB.Form frmCase"};
    for (int n = 0; n < 200; ++n) {
        tree.push_back("   Begin VB.Label lbl" + std::to_string(n));
        tree.push_back("      Caption         =   \"" + std::to_string(n) + "\"");
        tree.push_back("   End");
    }
    tree.push_back("End");
    std::string bytes = Crlf({"VERSION 4.00"});
    for (const auto& line : tree) {
        bytes += line + "\r\n";
    }
    zelvo::clsModule module;
    ReadText(module, bytes);
    zelvo::clsModule looked;
    ReadText(looked, bytes);
    const std::string expected = DescribeTree(*looked.Control);
    std::vector<std::string> seen(4);
    std::vector<std::thread> threads;
    for (auto& described : seen) {
        threads.emplace_back([&module, &described] { described = DescribeTree(*module.Control); });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    for (const auto& described : seen) {
        EXPECT_EQ(described, expected);
    }
}

} // namespace

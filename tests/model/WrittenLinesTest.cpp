// Where each part of a module stands in the text that writing it gives.
#include "model/WrittenLines.h"
#include "ModuleTestSupport.h"
#include "model/ModuleLayout.h"
#include "model/clsModule.h"
#include "model/clsProcedure.h"
#include "model/clsProcedures.h"
#include "model/clsStatement.h"
#include "model/clsStatements.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// A part whose line is asked about: a statement, else a procedure's declaration line.
struct Asked {
    std::shared_ptr<const zelvo::clsStatement> Statement;
    std::shared_ptr<const zelvo::clsProcedure> Declaration;
};

const std::string Class = "VERSION 1.0 CLASS\r\n"
                          "BEGIN\r\n"
                          "  MultiUse = -1  'True\r\n"
                          "END\r\n"
                          "Attribute VB_Name = \"clsLines\"\r\n"
                          "Option Explicit\r\n"
                          "Private m_n As _\r\n"
                          "    Integer\r\n"
                          "\r\n"
                          "Public Sub First()\r\n"
                          "    m_n = 1\r\n"
                          "End Sub\r\n";

TEST(WrittenLines, EachPartHasTheLineItIsWrittenOn) {
    const struct {
        zelvo::ModuleLayout layout;
        std::int64_t added;
    } cases[] = {
        // Lines as the reader splits them: the CR CR LF that the described layout puts between
        // procedures ends two.
        {zelvo::ModuleLayout::Described, 15},
        {zelvo::ModuleLayout::Kept, 14},
    };
    for (const auto& [layout, addedLine] : cases) {
        SCOPED_TRACE(layout == zelvo::ModuleLayout::Kept ? "kept" : "described");
        zelvo::clsModule module;
        module_test::ReadText(module, Class);
        const auto first = module.Procedures->Procedure(1);
        const auto added = module.Procedures->Add();
        added->DeclarationText = "Public Sub Second()";
        added->Statements->Add()->StatementText = "    m_n = 2";
        const auto orphan = std::make_shared<zelvo::clsStatement>();
        const auto declarations = module.Declarations->Statement(1);
        const auto continued = module.Declarations->Statement(2);
        const auto body = first->Statement(1);
        const auto addedBody = added->Statement(1);

        const std::vector<Asked> asked{{declarations, {}}, {continued, {}}, {{}, first}, {body, {}},
                                       {{}, added},        {addedBody, {}}, {orphan, {}}};
        const zelvo::WrittenLines lines(module, layout, asked);
        EXPECT_EQ(lines.Of(*declarations), 6);
        // A statement continued over two lines starts on the first.
        EXPECT_EQ(lines.Of(*continued), 7);
        EXPECT_EQ(lines.Of(*first), 10);
        EXPECT_EQ(lines.Of(*body), 11);
        EXPECT_EQ(lines.Of(*added), addedLine);
        EXPECT_EQ(lines.Of(*addedBody), addedLine + 1);
        EXPECT_EQ(lines.Of(*orphan), 0);
        // A part not asked about is not looked for.
        EXPECT_EQ(lines.Of(*module.Declarations->Statement(3)), 0);
    }
}

// The kept layout keeps a last procedure that the file ended before its End line without one: a
// procedure added after it stands on the lines written, though reading them again would take them
// as its body.
TEST(WrittenLines, APartAfterAProcedureLeftOpenHasTheLineItIsWrittenOn) {
    zelvo::clsModule module;
    module_test::ReadText(module, "VERSION 1.0 CLASS\r\n"
                                  "BEGIN\r\n"
                                  "END\r\n"
                                  "Attribute VB_Name = \"clsOpen\"\r\n"
                                  "Public Sub Open()\r\n"
                                  "    m_n = 1");
    const auto added = module.Procedures->Add();
    added->DeclarationText = "Public Sub Added()";
    const auto body = added->Statements->Add();
    body->StatementText = "    m_n = 2";

    const std::vector<Asked> asked{{{}, added}, {body, {}}};
    const zelvo::WrittenLines lines(module, zelvo::ModuleLayout::Kept, asked);
    const auto written = module.SaveText(zelvo::ModuleLayout::Kept);
    EXPECT_EQ(written, "VERSION 1.0 CLASS\r\n"
                       "BEGIN\r\n"
                       "END\r\n"
                       "Attribute VB_Name = \"clsOpen\"\r\n"
                       "Public Sub Open()\r\n"
                       "    m_n = 1\r\n"
                       "\r\n"
                       "Public Sub Added()\r\n"
                       "    m_n = 2\r\n"
                       "End Sub\r\n");
    EXPECT_EQ(lines.Of(*added), 8);
    EXPECT_EQ(lines.Of(*body), 9);
}

} // namespace

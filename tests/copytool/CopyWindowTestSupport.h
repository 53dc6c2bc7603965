#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "CopyWindowFixture.h"
#include "TestSupport.h"
#include "copytool/frmCopy.h"
#include "headless/HeadlessToolkit.h"
#include "model/clsModule.h"
#include "platform/Toolkit.h"
#include "template/clsTemplate.h"

namespace copytool_test {

using zelvo::headless::Answer;
using zelvo::headless::Request;

inline std::vector<std::string> Items(const zelvo::ListControl& list) {
    std::vector<std::string> items;
    for (std::int16_t i = 0; i < list.ListCount(); ++i) {
        items.push_back(list.List(i));
    }
    return items;
}

// Each row of the grid as its two cells.
inline std::vector<std::vector<std::string>> Rows(const zelvo::Grid& grid) {
    std::vector<std::vector<std::string>> rows;
    for (std::int16_t r = 0; r < grid.Rows(); ++r) {
        rows.push_back({grid.TextMatrix(r, 0), grid.TextMatrix(r, 1)});
    }
    return rows;
}

// A copy tool window over fixture modules copied into its temporary folder.
class CopyWindowTest : public CopyWindowFixture {
protected:
    // Copies tests/data/copytool/<name> into the folder, afresh; answers its path there.
    std::string Copy(const std::string& name) const { return CopyData("copytool", name); }

    static std::string Fixture(const std::string& name) {
        return testing_support::ReadBytes(testing_support::DataPath("copytool/" + name));
    }

    void Script(std::initializer_list<Answer> answers) {
        toolkit->QueueScript(std::vector<Answer>(answers));
    }

    void Launch(const std::string& templateName, const std::string& destName) {
        const std::string templatePath = Copy(templateName);
        ASSERT_NO_FATAL_FAILURE(OpenWindow(templatePath, Copy(destName)));
        ASSERT_FALSE(window->Form.Closed());
    }

    // Types a tag's value through the grid's value editor, as the user would.
    void TypeTagValue(const std::string& name, const std::string& value) {
        zelvo::Grid& grid = window->grdTags;
        for (std::int16_t row = 1; row < grid.Rows(); ++row) {
            if (grid.TextMatrix(row, 0) == name) {
                grid.SelStartRow(row);
                grid.SelEndRow(row);
                Script({Answer::Text(value)});
                window->grdTags_DblClick();
                return;
            }
        }
        ADD_FAILURE() << "no grid row for tag " << name;
    }

    // Picks a template entry as the user does in the drop-down list.
    void PickSource(const std::string& entry) {
        window->cboSource.Text(entry);
        window->cboSource_Click();
    }

    void PickProcedure(const std::string& entry) {
        window->cboProcedure.Text(entry);
        window->cboProcedure_Click();
    }

    std::vector<Request> Asked(Request::Kind kind) const {
        std::vector<Request> asked;
        std::copy_if(toolkit->Requests().begin(), toolkit->Requests().end(),
                     std::back_inserter(asked), [&](const Request& r) { return r.Asked == kind; });
        return asked;
    }

    std::string DestText() { return window->gSourceTemplate->DestModule()->SaveText(); }

    // The wait cursor was shown and the normal one is back.
    void ExpectPointerRestored() const {
        const auto& pointers = toolkit->PointersSet();
        ASSERT_FALSE(pointers.empty());
        EXPECT_NE(std::find(pointers.begin(), pointers.end(), zelvo::pointer::Hourglass),
                  pointers.end());
        EXPECT_EQ(pointers.back(), zelvo::pointer::Default);
    }
};

} // namespace copytool_test

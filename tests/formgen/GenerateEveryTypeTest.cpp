// The form generated from the shipped template form for a class with every kind of member the
// generator offers, byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "GenerateFixture.h"
#include "model/clsModule.h"

namespace formgen_test {
namespace {

class EveryTypeTest : public GenerateTest {
protected:
    // The clock the template's date tags would read.
    testing_support::VariablesScope now{"ZELVO_NOW", "1996-10-15T09:30:00"};
    const std::string expected =
        testing_support::ReadBytes(testing_support::DataPath("formgen/genEveryType.expected.frm"));

    void OpenEveryType() {
        ASSERT_FALSE(expected.empty());
        Open("genEveryType.cls", testing_support::DataPath("../../share/zelvo/pfzsrc.frm"));
        window->btnAddAll_Click();
        window->btnAddAllMeth_Click();
        // Nine types, read-only, write-only and assigned by object assignment.
        ASSERT_EQ(window->lstSelectedProp.ListCount(), 12);
        ASSERT_EQ(window->lstSelectedMeth.ListCount(), 3);
    }
};

TEST_F(EveryTypeTest, GeneratesTheSameFormEveryTime) {
    ASSERT_NO_FATAL_FAILURE(OpenEveryType());
    window->GenerateForm();
    EXPECT_EQ(NewForm().SaveText(), expected);
    // The tags keep the last generation's values; they do not leak into the next one.
    window->GenerateForm();
    EXPECT_EQ(NewForm().SaveText(), expected);
}

TEST_F(EveryTypeTest, TheSavedFormReadsBackUnchanged) {
    ASSERT_NO_FATAL_FAILURE(OpenEveryType());
    const std::string file = dir.File("frmEveryType.frm");
    toolkit->QueueScript(std::vector<Answer>{Answer::File(file), Answer::Button(zelvo::mb::No)});
    window->AniPushButton1_Click();
    ASSERT_TRUE(window->Form.Closed());
    EXPECT_EQ(testing_support::ReadBytes(file), expected);

    zelvo::clsModule reread;
    reread.OpenFile(file);
    EXPECT_TRUE(reread.Initialized());
    EXPECT_FALSE(reread.IsClassModule);
    EXPECT_EQ(reread.SaveText(), expected);
}

} // namespace
} // namespace formgen_test

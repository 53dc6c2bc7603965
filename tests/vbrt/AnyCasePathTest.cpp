// Paths written where letter case does not count, found on a disk where it does.
#include "vbrt/AnyCasePath.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace {

using testing_support::TempDir;
using testing_support::WriteBytes;
using zelvo::vbrt::MatchAnyCase;
using zelvo::vbrt::ResolveAnyCase;

// Every test gets its own folder tree, with names that differ in letter case only. It needs a file
// system that tells such names apart; on another one Twins and twins would be the same folder and
// the rivals would vanish.
class AnyCasePathTest : public testing::Test {
protected:
    AnyCasePathTest() {
        std::filesystem::create_directories(dir.File("Forms/Sub"));
        std::filesystem::create_directories(dir.File("Twins"));
        for (const char* file : {"Forms/Frmmain.frm", "Forms/Sub/Deep.frm", "Forms/FRMEXACT.FRM",
                                 "Forms/frmexact.frm", "Twins/Menu.frm", "Twins/MENU.frm"}) {
            WriteBytes(dir.File(file), "x");
        }
        // Created beside Twins and given a single file of its own, so that a result shows which of
        // the two folders was entered.
        std::filesystem::create_directories(dir.File("twins"));
        WriteBytes(dir.File("twins/Alone.frm"), "x");
    }
    TempDir dir;
};

TEST_F(AnyCasePathTest, EachPartIsTheOneEntryOfItsFolderThatMatchesIt) {
    // Results keep the form of the path that was asked: "." and ".." stay in place while sub
    // between them becomes Sub. When a part has no match, the whole path comes back as given,
    // without rivals and without an error, so the caller finds out only on using it.
    const std::string root = dir.path().string();
    const struct {
        const char* name;
        std::string asked;
        std::string found;
    } cases[] = {
        {"the file name", root + "/Forms/FRMMAIN.FRM", root + "/Forms/Frmmain.frm"},
        {"folders and file name", root + "/FORMS/sub/DEEP.FRM", root + "/Forms/Sub/Deep.frm"},
        {"an exact path is never read as another", root + "/Forms/frmexact.frm",
         root + "/Forms/frmexact.frm"},
        // Two folders differ in case only; the exact one is taken, and it holds the file.
        {"an exact folder among rivals", root + "/twins/ALONE.FRM", root + "/twins/Alone.frm"},
        {"dot parts", root + "/Forms/./sub/../FRMMAIN.FRM", root + "/Forms/./Sub/../Frmmain.frm"},
        {"nothing matches: the path as given", root + "/Forms/Missing.frm",
         root + "/Forms/Missing.frm"},
        {"a missing folder", root + "/Nowhere/FRMMAIN.FRM", root + "/Nowhere/FRMMAIN.FRM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto match = MatchAnyCase(c.asked);
        EXPECT_EQ(match.Path, c.found);
        EXPECT_TRUE(match.Rivals.empty());
        EXPECT_EQ(ResolveAnyCase(c.asked), c.found);
    }
}

TEST_F(AnyCasePathTest, TwoMatchesAtOneStepTakeNeitherAndNameBoth) {
    // A tie stops the search at the step where it occurs. For /TWINS/Menu.frm only Twins holds
    // such a file, yet the folders are named as rivals and their contents do not decide. The
    // rivals are expected in byte order, capitals first, since a directory listing has no order to
    // rely on.
    const std::string root = dir.path().string();
    const struct {
        const char* name;
        std::string asked;
        std::vector<std::string> rivals;
    } cases[] = {
        {"two files",
         root + "/Twins/menu.frm",
         {root + "/Twins/MENU.frm", root + "/Twins/Menu.frm"}},
        {"two folders", root + "/TWINS/Menu.frm", {root + "/Twins", root + "/twins"}},
        {"two files",
         root + "/Forms/FrmExact.frm",
         {root + "/Forms/FRMEXACT.FRM", root + "/Forms/frmexact.frm"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto match = MatchAnyCase(c.asked);
        EXPECT_EQ(match.Path, c.asked);
        EXPECT_EQ(match.Rivals, c.rivals);
        // Caught by hand because the text is checked as well as the number; ADD_FAILURE covers the
        // path on which nothing is thrown.
        try {
            ResolveAnyCase(c.asked);
            ADD_FAILURE() << "resolved " << c.asked;
        } catch (const zelvo::vbrt::Refusal& refusal) {
            EXPECT_EQ(refusal.Number, zelvo::vbrt::err::FileNotFound);
            EXPECT_EQ(std::string(refusal.what()),
                      c.asked + ": " + c.rivals[0] + " and " + c.rivals[1] +
                          " match it without regard to letter case; none of them is taken");
        }
    }
}

TEST_F(AnyCasePathTest, ARelativePathIsResolvedFromTheWorkingFolder) {
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    const auto match = MatchAnyCase("forms/frmmain.FRM");
    // Restored before the check, because the working folder belongs to the whole process and later
    // tests would inherit it. The result stays relative, with only its letter case corrected.
    std::filesystem::current_path(before);
    EXPECT_EQ(match.Path, "Forms/Frmmain.frm");
}

} // namespace

// The form generator from the environment's menu to the new form in the project, through the real
// windows: the add-in connected in the Add-In Manager, the class selected in the project tree,
// "&Plinth Form Designer" clicked, members moved with the buttons, "Generate Form", the Save
// dialog and the question answered by the headless toolkit's script.
#include <QDialog>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

#include "HostFixture.h"
#include "Screenshot.h"
#include "WidgetTexts.h"
#include "formgen/frmDesigner.h"
#include "gui/DesignerView.h"
#include "headless/HostProject.h"

namespace {

using gui_testing::Items;
using testing_support::ReadBytes;
using zelvo::gui::HostWindow;
using zelvo::headless::Answer;
using zelvo::headless::Request;

class PlinthEndToEndTest : public gui_testing::HostFixture {
protected:
    static void ClickFirstRow(QListWidget& list) {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                          list.visualItemRect(list.item(0)).center());
    }
    static void PressButton(QWidget& view, const char* button) {
        QTest::mouseClick(&Named<QPushButton>(view, button), Qt::LeftButton);
    }
};

TEST_F(PlinthEndToEndTest, GeneratesAFormForTheSelectedClassAndAddsItToTheProject) {
    HostWindow window(registry_);
    const auto designerWindows = ShownOver(window, &zelvo::gui::PresentDesignerWindow);
    ASSERT_NO_FATAL_FAILURE(ShowWithTheAddInConnected(window));
    QAction* plinth = ZelvosLine(window, 0, QStringLiteral("&Plinth Form Designer"));
    ASSERT_NE(plinth, nullptr);

    // The user selects the class in the tree and opens the generator on it.
    const auto project = window.Environment()->ActiveHostProject();
    QTreeWidgetItem* customer = ItemOf(Tree(window), QStringLiteral("clsCustomer"));
    ASSERT_NE(customer, nullptr);
    Tree(window).setCurrentItem(customer);
    ASSERT_EQ(project->SelectedComponents(0), project->Components()[3]);
    plinth->trigger();
    QDialog* view = ToolWindow(window, "frmDesigner");
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->isVisible());
    EXPECT_EQ(view->windowTitle(), QStringLiteral("Plinth Form Designer [clsCustomer]"));
    auto& available = Named<QListWidget>(*view, "lstSourceProp");
    auto& selected = Named<QListWidget>(*view, "lstSelectedProp");
    EXPECT_EQ(Items(available), QStringList({"Name"}));
    EXPECT_TRUE(Items(Named<QListWidget>(*view, "lstSourceMeth")).isEmpty());
    EXPECT_FALSE(gui_testing::SaveScreenshot(*view, "plinth-designer-opened").isEmpty());

    // All across, the entry back with "<", and across again with ">".
    PressButton(*view, "btnAddAll");
    EXPECT_EQ(Items(selected), QStringList({"Name"}));
    ClickFirstRow(selected);
    PressButton(*view, "btnRemOne");
    EXPECT_EQ(Items(available), QStringList({"Name"}));
    EXPECT_TRUE(Items(selected).isEmpty());
    ClickFirstRow(available);
    PressButton(*view, "btnAddOne");
    EXPECT_TRUE(Items(available).isEmpty());
    EXPECT_EQ(Items(selected), QStringList({"Name"}));
    EXPECT_FALSE(gui_testing::SaveScreenshot(*view, "plinth-designer-after-move").isEmpty());

    // Generate: the form is saved where the user says and joins the project on Yes.
    const std::string formFile = ProjectFile("frmclsCustomer.frm");
    ASSERT_FALSE(std::filesystem::exists(formFile));
    toolkit->QueueScript(
        std::vector<Answer>{Answer::File(formFile), Answer::Button(zelvo::mb::Yes)});
    PressButton(*view, "AniPushButton1");
    EXPECT_EQ(ToolWindow(window, "frmDesigner"), nullptr);

    const std::string generated = ReadBytes(formFile);
    EXPECT_EQ(generated.rfind("VERSION 4.00\r\n", 0), 0u) << generated;
    EXPECT_NE(generated.find("Attribute VB_Name = \"frmclsCustomer\"\r\n"), std::string::npos);
    EXPECT_NE(generated.find("     NameVal = gBase.Name\r\n"), std::string::npos) << generated;
    EXPECT_NE(generated.find("     gBase.Name = NameVal\r\n"), std::string::npos) << generated;
    EXPECT_NE(ReadBytes(ProjectFile()).find("\r\nForm=frmclsCustomer.frm\r\n"), std::string::npos);

    // The new form's picture came first; the Save dialog opened in the class's folder without a
    // name of its own; the question was the generator's.
    ASSERT_EQ(toolkit->Requests().size(), 3u);
    const Request& picture = toolkit->Requests()[0];
    EXPECT_EQ(picture.Asked, Request::Kind::Picture);
    EXPECT_EQ(picture.Title, "frmclsCustomer");
    const Request& save = toolkit->Requests()[1];
    EXPECT_EQ(save.Asked, Request::Kind::Save);
    EXPECT_TRUE(std::filesystem::equivalent(save.InitDir, dir.File("project"))) << save.InitDir;
    EXPECT_EQ(save.Default, "");
    const Request& question = toolkit->Requests()[2];
    EXPECT_EQ(question.Asked, Request::Kind::Message);
    EXPECT_EQ(question.Prompt, "Would you like me to add the\rnew form to your project?");
    EXPECT_EQ(question.Title, "Zelvo:");
    EXPECT_EQ(toolkit->AnswersLeft(), 0u);

    // The environment's window shows the new form among the project's forms at once, whether or
    // not it is the active window again.
    const QTreeWidgetItem* form = ItemOf(Tree(window), QStringLiteral("frmclsCustomer"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->parent()->text(0), QStringLiteral("Forms"));
    EXPECT_EQ(form->text(1), QStringLiteral("frmclsCustomer.frm"));
    EXPECT_FALSE(gui_testing::SaveScreenshot(window, "host-window-after-plinth").isEmpty());
}

} // namespace

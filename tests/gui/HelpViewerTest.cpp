// The help viewer of the Qt toolkit: F1 in a tool window opens the add-in's help at that
// window's topic, beside the list of every topic.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QPointer>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>
#include <filesystem>
#include <memory>
#include <string>

#include "Screenshot.h"
#include "TestSupport.h"
#include "copytool/CopyWindowFixture.h"
#include "gui/CopyView.h"
#include "gui/QtToolkit.h"
#include "platform/HelpTopics.h"
#include "platform/Toolkit.h"

namespace {

using testing_support::DataPath;
using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::VariablesScope;
using testing_support::WriteBytes;

const std::string AddInFolder = DataPath("../../share/zelvo");

QDialog* FindTopLevel(const QString& name) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == name && top->isVisible()) {
            return qobject_cast<QDialog*>(top);
        }
    }
    return nullptr;
}

QStringList Titles(const QListWidget& list) {
    QStringList titles;
    for (int i = 0; i < list.count(); ++i) {
        titles.append(list.item(i)->text());
    }
    return titles;
}

QStringList TopicTitles() {
    QStringList titles;
    for (const zelvo::HelpTopic& topic : zelvo::HelpTopics()) {
        titles.append(
            QString::fromUtf8(topic.Title.data(), static_cast<qsizetype>(topic.Title.size())));
    }
    return titles;
}

int RowOf(std::string_view name) {
    const auto topics = zelvo::HelpTopics();
    return static_cast<int>(zelvo::FindHelpTopic(name) - topics.data());
}

QString TopicText(const std::string& folder, std::string_view name) {
    return QString::fromStdString(
        ReadBytes(zelvo::HelpTopicFile(folder, *zelvo::FindHelpTopic(name))));
}

// The window points its help at the add-in's folder as it is created, so the folder is set
// before the fixture creates the window.
struct AddInHome {
    VariablesScope home{"ZELVO_HOME", AddInFolder};
};

class HelpViewerTest : public AddInHome, public copytool_test::CopyWindowFixture {
protected:
    void TearDown() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::string CopyExample(const std::string& name) {
        const std::string path = dir.File(name);
        std::filesystem::copy_file(std::filesystem::path(ZELVO_EXAMPLES) / name, path);
        return path;
    }
};

TEST_F(HelpViewerTest, F1InTheCopyToolShowsItsTopicBesideEveryTopic) {
    ASSERT_NO_FATAL_FAILURE(
        OpenWindow(CopyExample("tmplButtons.frm"), CopyExample("frmSample.frm")));
    // The host's window owns the tool window and, through it, the help.
    QWidget host;
    host.show();
    zelvo::gui::PresentCopyWindow(window, &host);
    const QPointer<QDialog> view = FindTopLevel(QStringLiteral("frmCopy"));
    ASSERT_NE(view, nullptr);
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view));

    // The help is the screen's own from here: the real toolkit shows it.
    const zelvo::ToolkitScope screen{std::make_shared<zelvo::gui::QtToolkit>()};
    QTest::keyClick(view->findChild<QTableWidget*>("grdTags"), Qt::Key_F1);

    QDialog* viewer = FindTopLevel(QStringLiteral("helpViewer"));
    ASSERT_NE(viewer, nullptr);
    EXPECT_FALSE(viewer->isModal());
    EXPECT_TRUE(view->isVisible()) << "the tool window stays open beside its help";
    auto* topics = viewer->findChild<QListWidget*>("helpTopics");
    auto* text = viewer->findChild<QTextBrowser*>("helpText");
    ASSERT_NE(topics, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(topics->isVisible());
    EXPECT_EQ(Titles(*topics), TopicTitles());
    EXPECT_EQ(topics->currentRow(), RowOf("rivu-vado"));
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Rivu-Vado, the copy tool"));
    const std::string folder = AddInFolder + "/help";
    EXPECT_EQ(text->toPlainText(), TopicText(folder, "rivu-vado"));
    EXPECT_FALSE(gui_testing::SaveScreenshot(*viewer, QStringLiteral("HelpViewer")).isEmpty());

    // Choosing another topic in the list shows its text.
    topics->setCurrentRow(RowOf("tags"));
    EXPECT_EQ(text->toPlainText(), TopicText(folder, "tags"));
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Tags and their rules"));

    // The help outlives the tool window it was opened from.
    view->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(view.isNull());
    EXPECT_EQ(FindTopLevel(QStringLiteral("helpViewer")), viewer);
}

// Each tool window's F1 opens its own topic; any other window the first one.
TEST(HelpViewerTopicsTest, TheWindowThatAsksChoosesTheTopic) {
    const struct {
        const char* window;
        const char* topic;
    } cases[] = {
        {"frmCopy", "rivu-vado"},
        {"frmDesigner", "plinth"},
        {"hostWindow", "overview"},
    };
    zelvo::gui::QtToolkit toolkit;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        QDialog asking;
        asking.setObjectName(QString::fromLatin1(c.window));
        asking.show();
        asking.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&asking));
        toolkit.ShowHelp(AddInFolder + "/vchelp.hlp", 0);
        QDialog* viewer = FindTopLevel(QStringLiteral("helpViewer"));
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(viewer->findChild<QListWidget*>("helpTopics")->currentRow(), RowOf(c.topic));
        viewer->close();
    }
}

// Outside a tool window F1 opens the first topic; a topic whose file is missing says which file.
TEST(HelpViewerTopicsTest, ATopicWithoutItsFileNamesTheFile) {
    const TempDir home;
    std::filesystem::create_directory(home.File("help"));
    WriteBytes(home.File("help/overview.txt"), "The Zelvo System\n================\n");
    zelvo::gui::QtToolkit toolkit;
    toolkit.ShowHelp(home.File("VCHELP.HLP"), 0);

    QDialog* viewer = FindTopLevel(QStringLiteral("helpViewer"));
    ASSERT_NE(viewer, nullptr);
    auto* topics = viewer->findChild<QListWidget*>("helpTopics");
    auto* text = viewer->findChild<QTextBrowser*>("helpText");
    EXPECT_EQ(topics->currentRow(), 0);
    EXPECT_EQ(text->toPlainText(), QStringLiteral("The Zelvo System\n================\n"));
    topics->setCurrentRow(RowOf("tags"));
    EXPECT_EQ(text->toPlainText(), QStringLiteral("The help file %1 cannot be opened.")
                                       .arg(QString::fromStdString(home.File("help/tags.txt"))));
    viewer->close();
}

} // namespace

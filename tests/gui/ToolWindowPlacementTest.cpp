// Every click on a tool's menu line opens a window of its own, through the real host: one opened
// while others of its kind are open lies down and right of the last of them, so that each can be
// seen and picked; the generator's first window lies at its own place on the screen.
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

#include "HostFixture.h"
#include "Screenshot.h"
#include "gui/CopyView.h"
#include "gui/DesignerView.h"
#include "gui/Twips.h"

namespace {

using zelvo::gui::HostWindow;
using zelvo::headless::Answer;

struct Tool {
    const char* name;
    int line;
    const char* caption;
    const char* view;
    const char* component;
    // The template file the tool asks for at each launch, in the project's folder; none asked.
    const char* templateFile;
};

void PrintTo(const Tool& tool, std::ostream* out) {
    *out << tool.name;
}

class ToolWindowPlacementTest : public gui_testing::HostFixture,
                                public testing::WithParamInterface<Tool> {
protected:
    // The main window and the tool windows as they lie on the screen.
    static void SaveScreen(const QString& name, const std::vector<QDialog*>& windows,
                           QWidget& main) {
        QPixmap screen(QGuiApplication::primaryScreen()->size());
        screen.fill(Qt::darkCyan);
        QPainter painter(&screen);
        painter.drawPixmap(main.pos(), main.grab());
        for (QDialog* window : windows) {
            painter.drawPixmap(window->pos(), window->grab());
        }
        painter.end();
        const QString folder = QStringLiteral(ZELVO_SCREENSHOTS);
        QDir().mkpath(folder);
        EXPECT_TRUE(screen.save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
    }
};

TEST_P(ToolWindowPlacementTest, EachLaunchOpensAWindowOfItsOwnAfterTheLastOne) {
    const Tool& tool = GetParam();
    HostWindow window(registry_);
    const auto copyWindows = ShownOver(window, &zelvo::gui::PresentCopyWindow);
    const auto designerWindows = ShownOver(window, &zelvo::gui::PresentDesignerWindow);
    ASSERT_NO_FATAL_FAILURE(ShowWithTheAddInConnected(window));
    QTreeWidgetItem* component = ItemOf(Tree(window), QString::fromLatin1(tool.component));
    ASSERT_NE(component, nullptr);
    Tree(window).setCurrentItem(component);
    QAction* line = ZelvosLine(window, tool.line, QString::fromLatin1(tool.caption));
    ASSERT_NE(line, nullptr);

    constexpr int Launches = 3;
    for (int launch = 0; launch < Launches; ++launch) {
        if (tool.templateFile != nullptr) {
            toolkit->QueueScript(std::vector<Answer>{Answer::File(ProjectFile(tool.templateFile))});
        }
        line->trigger();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QList<QDialog*> found = window.findChildren<QDialog*>(QString::fromLatin1(tool.view));
    const std::vector<QDialog*> views(found.begin(), found.end());
    ASSERT_EQ(views.size(), static_cast<std::size_t>(Launches));
    SaveScreen(QStringLiteral("tool-windows-") + QString::fromLatin1(tool.name), views, window);

    const QPoint step = views[1]->pos() - views[0]->pos();
    // At least a caption bar down and right: the earlier window's caption stays in sight.
    EXPECT_GE(step.y(), zelvo::gui::TwipsToPixels(300, views[0]));
    EXPECT_EQ(step.x(), step.y());
    for (std::size_t i = 0; i < views.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(views[i]->isVisible());
        if (i > 0) {
            EXPECT_EQ(views[i]->pos(), views[i - 1]->pos() + step);
        }
    }
    EXPECT_EQ(toolkit->AnswersLeft(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Tools, ToolWindowPlacementTest,
    testing::Values(Tool{"RivuVado", 1, "&Rivu-Vado", "frmCopy", "frmSample", "tmplButtons.frm"},
                    Tool{"Plinth", 0, "&Plinth Form Designer", "frmDesigner", "clsCustomer",
                         nullptr}),
    [](const testing::TestParamInfo<Tool>& tool) { return std::string(tool.param.name); });

} // namespace

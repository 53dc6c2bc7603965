#include "gui/HostWindow.h"

#include <QAction>
#include <QChildEvent>
#include <QCloseEvent>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStyle>
#include <QTreeWidget>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "gui/AddInManagerDialog.h"
#include "gui/Ansi.h"
#include "gui/CodeWindow.h"
#include "gui/CopyView.h"
#include "gui/DesignerView.h"
#include "gui/EncodingMenu.h"
#include "gui/FormPicture.h"
#include "gui/UnsavedWork.h"
#include "headless/HostProject.h"
#include "headless/HostSettings.h"
#include "model/FontCharset.h"
#include "model/clsModule.h"
#include "platform/App.h"
#include "platform/HelpTopics.h"
#include "platform/Toolkit.h"
#include "vbrt/Bitness.h"
#include "vbrt/CodePageChoice.h"
#include "vbrt/Error.h"
#include "vbrt/ErrorDescriptions.h"
#include "vbrt/Path.h"
#include "vbrt/ProfileStrings.h"
#include "vbrt/Text.h"
#include "vbrt/TextFile.h"

namespace zelvo::gui {

namespace {

// The data role in column 0 that holds a component's index in Components(). Folder items carry no
// such data, which is how SelectFromTree tells them apart.
constexpr int ComponentRole = Qt::UserRole;

// The project window's folders, by the extension of a component's file. User controls, property
// pages, user documents and designers are shown as files, in a folder of their own.
enum class Folder { Forms, Classes, Modules, OtherFiles };
constexpr const char* FolderNames[] = {"Forms", "Class Modules", "Modules", "Other Files"};

Folder FolderOf(const headless::HostComponent& component) {
    const std::string file = component.FileNames(0);
    const std::string_view extension = vbrt::ExtensionOf(file);
    for (const auto& [folder, folderExtension] :
         {std::pair{Folder::Forms, ".frm"}, std::pair{Folder::Classes, ".cls"},
          std::pair{Folder::Modules, ".bas"}}) {
        if (vbrt::EqualsAnyCase(extension, folderExtension)) {
            return folder;
        }
    }
    return Folder::OtherFiles;
}

QString ComponentLabel(const headless::HostComponent& component) {
    return FromAnsi(component.Name()) + (component.IsDirty() ? QStringLiteral(" *") : QString());
}

// The code page a component's text is shown and edited in, as a module read from it would be.
vbrt::CodePage PageOfText(const std::string& text) {
    return CodePageOfText(std::make_shared<const std::string>(text));
}

// The picture of a form's text as it stands; none for any other text, or one that cannot be read.
QImage PictureOf(const std::string& text) {
    return vbrt::Swallow([&] {
        clsModule module;
        vbrt::LineSource lines{text};
        module.Read(lines);
        // Scale 1 draws one pixel for 15 twips.
        return DrawForm(module, 1);
    });
}

// Why the picture pane shows no picture of the component's text; empty while it shows one.
QString NoPictureReason(const headless::HostComponent& component, const QImage& picture) {
    switch (FolderOf(component)) {
    case Folder::Classes:
        return QStringLiteral("A class module has no picture: only forms are drawn.");
    case Folder::Modules:
        return QStringLiteral("A code module has no picture: only forms are drawn.");
    case Folder::OtherFiles:
        return QStringLiteral("This file has no picture: only forms are drawn.");
    case Folder::Forms:
        break;
    }
    return picture.isNull() ? QStringLiteral("The form's text cannot be drawn.") : QString();
}

// What an error tells the user: a refusal its own message, any other error its standard
// description.
std::string DescriptionOf(const vbrt::Error& error) {
    if (const auto* refusal = dynamic_cast<const vbrt::Refusal*>(&error)) {
        return refusal->what();
    }
    return std::string(vbrt::StandardDescription(error.Number));
}

bool RecordedAsConnected(const std::string& classId) {
    return vbrt::GetPrivateProfileString(vbrt::Bitness().SettingsSection, classId, "", 256,
                                         vbrt::SettingsFileName) == "1";
}

} // namespace

void ShowHostError(std::string_view title, std::string_view subject, const vbrt::Error& error) {
    std::string prompt(subject);
    if (!prompt.empty()) {
        prompt += '\r';
    }
    prompt += DescriptionOf(error);
    // Nobody is left to tell when the message itself cannot be shown.
    vbrt::SwallowAll([&] { CurrentToolkit().MsgBox(prompt, mb::Exclamation, title); });
}

void RunHostCommand(std::string_view title, std::string_view subject,
                    const std::function<void()>& command) {
    try {
        vbrt::ReraiseAtEdge(command);
    } catch (const vbrt::Error& e) {
        ShowHostError(title, subject, e);
    }
}

HostWindow::HostWindow(const ClassRegistry& registry, QWidget* parent)
    : QMainWindow(parent), application_(std::make_shared<headless::HostApplication>()),
      addIns_(application_, registry) {
    setObjectName(QStringLiteral("hostWindow"));
    BuildMenus();
    BuildPanes();
    resize(900, 600);
    ApplyEncoding();
    Refresh();
}

HostWindow::~HostWindow() {
    // The panes outlive this part of the window: none of their last signals may reach it.
    disconnect(tree_, nullptr, this, nullptr);
    disconnect(code_, nullptr, this, nullptr);
    addIns_.DisconnectAll();
}

void HostWindow::BuildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("menuFile"));
    QAction* open =
        file->addAction(QStringLiteral("&Open Project..."), this, &HostWindow::AskProject);
    open->setObjectName(QStringLiteral("actionOpenProject"));
    open->setShortcut(QKeySequence::Open);
    file->addSeparator();
    save_ = file->addAction(QStringLiteral("&Save Component"), this, &HostWindow::SaveSelected);
    save_->setObjectName(QStringLiteral("actionSave"));
    save_->setShortcut(QKeySequence::Save);
    reload_ =
        file->addAction(QStringLiteral("&Reload Component"), this, &HostWindow::ReloadSelected);
    reload_->setObjectName(QStringLiteral("actionReload"));
    file->addSeparator();
    QAction* exit = file->addAction(QStringLiteral("E&xit"), this, &QWidget::close);
    exit->setObjectName(QStringLiteral("actionExit"));

    addInsMenu_ = menuBar()->addMenu(QStringLiteral("&Add-Ins"));
    addInsMenu_->setObjectName(QStringLiteral("menuAddIns"));
    QAction* manager = addInsMenu_->addAction(QStringLiteral("&Add-In Manager..."), this,
                                              &HostWindow::ShowAddInManager);
    manager->setObjectName(QStringLiteral("actionAddInManager"));
    addInsEnd_ = addInsMenu_->addSeparator();

    QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
    options->setObjectName(QStringLiteral("menuOptions"));
    keepLayout_ = options->addAction(QStringLiteral("&Keep each file's own layout"), this,
                                     &HostWindow::SetKeepLayout);
    keepLayout_->setObjectName(QStringLiteral("actionKeepLayout"));
    keepLayout_->setCheckable(true);
    encoding_ = new EncodingMenu(*options,
                                 [this](std::optional<vbrt::CodePage> page) { SetEncoding(page); });

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("menuHelp"));
    QAction* contents = help->addAction(QStringLiteral("&Contents"), this, &HostWindow::ShowHelp);
    contents->setObjectName(QStringLiteral("actionHelp"));
    contents->setShortcut(QKeySequence::HelpContents);
}

void HostWindow::BuildPanes() {
    tree_ = new QTreeWidget;
    tree_->setObjectName(QStringLiteral("projectTree"));
    tree_->setHeaderLabels({QStringLiteral("Component"), QStringLiteral("File")});
    tree_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    connect(tree_, &QTreeWidget::itemSelectionChanged, this, &HostWindow::SelectFromTree);

    code_ = new CodeWindow;
    code_->setObjectName(QStringLiteral("componentCode"));
    connect(code_, &CodeWindow::Edited, this, &HostWindow::EditFromEditor);

    picture_ = new QLabel;
    picture_->setObjectName(QStringLiteral("componentPicture"));
    picture_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* pictureArea = new QScrollArea;
    pictureArea->setWidget(picture_);
    pictureArea->setWidgetResizable(true);
    // A form's picture stands beside its code, drawn as the code window's text stands.
    auto* panes = new QSplitter;
    panes->setObjectName(QStringLiteral("componentPanes"));
    panes->addWidget(code_);
    panes->addWidget(pictureArea);
    panes->setStretchFactor(0, 1);
    // Room for a form of the environment's default size beside the code.
    panes->setSizes({300, 320});
    auto* splitter = new QSplitter;
    splitter->addWidget(tree_);
    splitter->addWidget(panes);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({280, 620});
    setCentralWidget(splitter);
}

bool HostWindow::OpenProject(const std::string& fileName) {
    bool opened = false;
    RunHostCommand("Open Project", fileName, [&] {
        // Nothing is selected until the user selects it, so no tool starts on a component by
        // chance.
        application_->SetActiveProject(std::make_shared<headless::HostProject>(fileName));
        opened = true;
    });
    ApplyEncoding();
    Refresh();
    return opened;
}

void HostWindow::ConnectRecordedAddIns() {
    const std::vector<vbrt::Error> failures = addIns_.ConnectRecorded();
    // The ones that failed are those still recorded as connected but not connected, in the
    // settings file's order, as their errors are.
    std::vector<std::string> failed;
    // Relies on ConnectRecorded having run already: before it, a recorded add-in would look failed
    // merely because nobody had connected it yet.
    for (const auto& entry : addIns_.AddIns()) {
        if (!entry.Connected && RecordedAsConnected(entry.ClassId)) {
            failed.push_back(entry.ClassId);
        }
    }
    // Errors and identifiers are paired by position. With two errors and one identifier, the
    // second error is shown without a subject instead of reading past the end of the list.
    for (std::size_t i = 0; i < failures.size(); ++i) {
        ShowHostError("Add-In Manager", i < failed.size() ? failed[i] : std::string(), failures[i]);
    }
    Refresh();
}

void HostWindow::Refresh() {
    ShowTitle();
    ShowComponents();
    ShowSelectedText();
    MirrorAddInMenu();
    EnableComponentCommands();
}

void HostWindow::EnableComponentCommands() {
    const bool selected = Selected() != nullptr;
    save_->setEnabled(selected);
    reload_->setEnabled(selected);
    // The settings file may have changed under another start of the host.
    keepLayout_->setChecked(headless::KeepsEachFilesLayout());
    const std::shared_ptr<headless::HostProject> project = application_->ActiveHostProject();
    encoding_->Enable(project != nullptr);
    encoding_->Show(project ? headless::ProjectEncoding(project->FileName()) : std::nullopt);
}

void HostWindow::SetEncoding(std::optional<vbrt::CodePage> page) {
    const std::shared_ptr<headless::HostProject> project = application_->ActiveHostProject();
    if (!project) {
        return;
    }
    RunHostCommand("Encoding", vbrt::ProfilePath(vbrt::SettingsFileName),
                   [&] { headless::ProjectEncoding(project->FileName(), page); });
    ApplyEncoding();
    // The same bytes read otherwise now.
    shown_.reset();
    Refresh();
}

void HostWindow::ApplyEncoding() {
    const std::shared_ptr<headless::HostProject> project = application_->ActiveHostProject();
    vbrt::ChooseCodePage(project ? headless::ProjectEncoding(project->FileName()) : std::nullopt);
    vbrt::SetRunCodePage(vbrt::ModuleCodePage(std::nullopt));
}

void HostWindow::SetKeepLayout(bool keep) {
    RunHostCommand("Keep each file's own layout", vbrt::ProfilePath(vbrt::SettingsFileName),
                   [&] { headless::KeepEachFilesLayout(keep); });
    Refresh();
}

void HostWindow::ShowTitle() {
    const std::shared_ptr<headless::HostProject> project = application_->ActiveHostProject();
    if (!project) {
        setWindowTitle(QStringLiteral("Zelvo"));
        return;
    }
    // A project file without a Name setting is named by its file.
    std::string name = project->ProjectName();
    if (name.empty()) {
        name = vbrt::StemOf(project->FileName());
    }
    setWindowTitle(QStringLiteral("Zelvo - ") + FromAnsi(name));
}

void HostWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Back from a tool window, which may have rewritten and reloaded the component.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        // ActivationChange is also sent when the window loses activation; the isActiveWindow test
        // lets only the gain through.
        Refresh();
    }
}

void HostWindow::closeEvent(QCloseEvent* event) {
    // A toolkit that cannot ask at all must not keep the program from ending.
    const bool quit =
        vbrt::Swallow([&] { return MayQuit(application_->ActiveHostProject()); }, true);
    Refresh();
    if (!quit) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void HostWindow::childEvent(QChildEvent* event) {
    QMainWindow::childEvent(event);
    // A window over this one has gone (a tool window, a dialog): it may have changed the project,
    // as the generator adds the form it saved, while this window was not the active one. What
    // went cannot be told any more: only its QObject part is left.
    if (event->removed()) {
        Refresh();
    }
}

void HostWindow::ShowComponents() {
    const QSignalBlocker quiet(tree_);
    const int scrolled = tree_->verticalScrollBar()->value();
    tree_->clear();
    const std::shared_ptr<headless::HostProject> project = application_->ActiveHostProject();
    if (!project) {
        return;
    }
    QTreeWidgetItem* folders[std::size(FolderNames)] = {};
    for (std::size_t f = 0; f < std::size(FolderNames); ++f) {
        folders[f] = new QTreeWidgetItem({QString::fromLatin1(FolderNames[f])});
        folders[f]->setFlags(Qt::ItemIsEnabled);
    }
    const auto selected = Selected();
    QTreeWidgetItem* selectedItem = nullptr;
    const auto& components = project->Components();
    for (std::size_t index = 0; index < components.size(); ++index) {
        const headless::HostComponent& component = *components[index];
        const std::string file = component.FileNames(0);
        auto* item =
            new QTreeWidgetItem(folders[static_cast<std::size_t>(FolderOf(component))],
                                {ComponentLabel(component), FromAnsi(vbrt::FileNameOf(file))});
        item->setToolTip(1, QString::fromLocal8Bit(file));
        item->setData(0, ComponentRole, static_cast<qulonglong>(index));
        if (const std::optional<std::string> missing = component.Missing()) {
            item->setIcon(0, style()->standardIcon(QStyle::SP_MessageBoxWarning));
            item->setToolTip(0, FromAnsi(*missing));
            for (int column = 0; column < 2; ++column) {
                item->setForeground(column, palette().brush(QPalette::Disabled, QPalette::Text));
            }
        }
        if (components[index] == selected) {
            selectedItem = item;
        }
    }
    // Only the folders that hold a component.
    for (QTreeWidgetItem* folder : folders) {
        if (folder->childCount() == 0) {
            delete folder;
            continue;
        }
        tree_->addTopLevelItem(folder);
        folder->setExpanded(true);
    }
    if (selectedItem != nullptr) {
        tree_->setCurrentItem(selectedItem);
    }
    tree_->verticalScrollBar()->setValue(scrolled);
}

void HostWindow::ShowSelectedText() {
    const std::shared_ptr<headless::HostComponent> component = Selected();
    std::string text;
    QString failure;
    if (component) {
        try {
            text = component->Text();
        } catch (const vbrt::Error& e) {
            failure = FromAnsi(DescriptionOf(e));
        }
    }
    code_->Editor().setReadOnly(!component || !failure.isEmpty());
    code_->Editor().setPlaceholderText(failure);
    if (component == shown_ && text == shownText_) {
        return;
    }
    shown_ = component;
    shownText_ = text;
    showing_ = true;
    code_->ShowModule(text, PageOfText(text));
    showing_ = false;
    ShowPicture();
}

void HostWindow::ShowPicture() {
    const QImage picture = shown_ ? PictureOf(shownText_) : QImage();
    const QString reason = shown_ ? NoPictureReason(*shown_, picture) : QString();
    if (reason.isEmpty()) {
        picture_->setPixmap(QPixmap::fromImage(picture));
    } else {
        picture_->setText(reason);
    }
}

void HostWindow::EditFromEditor() {
    if (showing_ || !shown_) {
        return;
    }
    const bool wasDirty = shown_->IsDirty();
    try {
        shownText_ = code_->ModuleText();
        shown_->EditText(shownText_);
    } catch (const vbrt::Refusal& unheld) {
        // Kept in the editor as typed; the component refuses to be saved so until it is edited.
        shown_->EditUnheldText(unheld.what());
    }
    ShowPicture();
    if (!wasDirty) {
        ShowComponents();
    }
}

void HostWindow::MirrorAddInMenu() {
    // A copy of the list, so removing actions in the loop does not shift the indexes. With the
    // manager at 0 and the separator at 1, the loop starts at 2.
    const QList<QAction*> actions = addInsMenu_->actions();
    for (qsizetype i = actions.indexOf(addInsEnd_) + 1; i < actions.size(); ++i) {
        addInsMenu_->removeAction(actions[i]);
        // Later: the action may be the one whose click is being handled.
        if (actions[i]->menu() != nullptr) {
            // A submenu owns the action that stands for it in its parent, so deleting the menu
            // takes the action along.
            actions[i]->menu()->deleteLater();
        } else {
            actions[i]->deleteLater();
        }
    }
    const std::shared_ptr<headless::HostMenu> menu = application_->HostAddInMenu();
    MirrorMenu(*addInsMenu_, *menu);
    // With no add-in lines the separator would be left dangling below the manager's entry.
    addInsEnd_->setVisible(!menu->Items().empty());
}

void HostWindow::MirrorMenu(QMenu& into, const headless::HostMenu& menu) {
    const std::size_t count = menu.Items().size();
    for (std::size_t index = 0; index < count; ++index) {
        if (const std::shared_ptr<headless::HostMenu> submenu = menu.SubmenuAt(index)) {
            MirrorMenu(*into.addMenu(FromAnsi(submenu->Caption())), *submenu);
            continue;
        }
        const std::shared_ptr<headless::HostMenuLine> line = menu.LineAt(index);
        QAction* action = into.addAction(FromAnsi(line->Caption()), this, [this, line] {
            RunHostCommand("Add-Ins", line->Caption(), [&] { line->Click(); });
            // The click may have opened a tool window or changed one from outside its view.
            MirrorCopyViews();
            MirrorDesignerViews();
            Refresh();
        });
        // Every command of an add-in works on the open project.
        action->setEnabled(application_->ActiveProject() != nullptr);
    }
}

void HostWindow::AskProject() {
    RunHostCommand("Open Project", {}, [&] {
        CommonDialog dialog;
        dialog.DialogTitle = "Open Project";
        dialog.Filter = "Project Files (*.vbp)|*.vbp|All Files (*.*)|*.*";
        dialog.FilterIndex = 1;
        CurrentToolkit().ShowOpen(dialog);
        if (!dialog.FileName.empty() && MayCloseProject(application_->ActiveHostProject())) {
            OpenProject(dialog.FileName);
        }
    });
}

void HostWindow::SelectFromTree() {
    const QList<QTreeWidgetItem*> items = tree_->selectedItems();
    const std::shared_ptr<headless::HostProject> project = application_->ActiveHostProject();
    if (items.isEmpty() || !project) {
        return;
    }
    const QVariant index = items.front()->data(0, ComponentRole);
    if (index.isValid()) {
        RunHostCommand("Select", {}, [&] { project->Select(index.toULongLong()); });
        ShowSelectedText();
        EnableComponentCommands();
    }
}

void HostWindow::SaveSelected() {
    if (const auto component = Selected()) {
        SaveInHost(*component);
    }
    Refresh();
}

void HostWindow::ReloadSelected() {
    if (const auto component = Selected()) {
        RunHostCommand("Reload Component", component->FileNames(0), [&] { component->Reload(); });
    }
    // The editor shows the file as it is, even where it held text the component could not.
    shown_.reset();
    Refresh();
}

void HostWindow::ShowHelp() {
    CurrentToolkit().ShowHelp(vbrt::JoinPath(App().Path(), HelpFileName), 0);
}

void HostWindow::ShowAddInManager() {
    AddInManagerDialog dialog(addIns_, this);
    dialog.exec();
    // The dialog may have connected or disconnected add-ins, which changes the mirrored menu. The
    // dialog is a child of the window, so its end triggers childEvent and a second refresh.
    Refresh();
}

// Yields null without a project, without a selection, and for a selected object that is not a
// HostComponent, so callers need a single test.
std::shared_ptr<headless::HostComponent> HostWindow::Selected() const {
    const std::shared_ptr<headless::HostProject> project = application_->ActiveHostProject();
    if (!project) {
        return nullptr;
    }
    // Nothing selected is no error here: the editor is then empty.
    return std::dynamic_pointer_cast<headless::HostComponent>(
        vbrt::Swallow([&] { return project->SelectedComponents(0); }));
}

} // namespace zelvo::gui

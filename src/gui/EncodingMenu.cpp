/*
 * Builds a submenu of checkable code pages and reports the user's pick as an optional page. Each
 * action carries its page number as data, with 0 for the automatic choice, and both directions
 * rely on it: the group's handler turns the number into a choice, and Show turns a choice into the
 * number to check.
 */
#include "gui/EncodingMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <array>
#include <utility>

namespace zelvo::gui {

namespace {

struct Entry {
    int Page;
    const char* Script;
};

// The order here is the menu's order. The number is also part of the action's object name, as in
// "actionEncoding1251".
constexpr std::array<Entry, 14> Entries = {{{1250, "Central European"},
                                            {1251, "Cyrillic"},
                                            {1252, "Western"},
                                            {1253, "Greek"},
                                            {1254, "Turkish"},
                                            {1255, "Hebrew"},
                                            {1256, "Arabic"},
                                            {1257, "Baltic"},
                                            {1258, "Vietnamese"},
                                            {874, "Thai"},
                                            {932, "Japanese"},
                                            {936, "Chinese, simplified"},
                                            {949, "Korean"},
                                            {950, "Chinese, traditional"}}};

// What an entry's action holds: its page, or 0 for "Automatic".
constexpr int Automatic = 0;

} // namespace

EncodingMenu::EncodingMenu(QMenu& into, Chosen chosen)
    : QObject(&into), menu_(into.addMenu(QStringLiteral("&Encoding"))),
      group_(new QActionGroup(this)) {
    menu_->setObjectName(QStringLiteral("menuEncoding"));
    const auto add = [this](const QString& text, int page, const QString& name) {
        QAction* action = menu_->addAction(text);
        action->setObjectName(name);
        action->setCheckable(true);
        action->setData(page);
        // A QActionGroup is exclusive by default, so checking one entry unchecks the others.
        group_->addAction(action);
    };
    add(QStringLiteral("&Automatic (the form's fonts, else the locale)"), Automatic,
        QStringLiteral("actionEncodingAutomatic"));
    menu_->addSeparator();
    for (const auto& [page, script] : Entries) {
        add(QStringLiteral("%1 (%2)").arg(page).arg(QLatin1String(script)), page,
            QStringLiteral("actionEncoding%1").arg(page));
    }
    // The signal `triggered` comes from the user's pick and not from setChecked, which is why Show
    // stays silent. Picking the entry already checked calls `chosen` again.
    connect(group_, &QActionGroup::triggered, this, [chosen = std::move(chosen)](QAction* action) {
        const int page = action->data().toInt();
        chosen(page == Automatic ? std::nullopt : std::optional(vbrt::CodePage(page)));
    });
}

// No choice becomes 0 and so checks "Automatic". A page missing from Entries matches no action.
void EncodingMenu::Show(std::optional<vbrt::CodePage> choice) {
    const int page = choice ? choice->Number() : Automatic;
    for (QAction* action : group_->actions()) {
        action->setChecked(action->data().toInt() == page);
    }
}

void EncodingMenu::Enable(bool enabled) {
    menu_->setEnabled(enabled);
}

} // namespace zelvo::gui

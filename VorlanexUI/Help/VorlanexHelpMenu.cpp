#include "VorlanexUI/Help/VorlanexHelpMenu.hpp"

#include "VorlanexUI/Help/VorlanexAppIdentity.hpp"
#include "VorlanexUI/Help/VorlanexHelpLink.hpp"

#include <QAction>
#include <QDesktopServices>
#include <QMenu>

namespace vorlanex {
namespace VorlanexLinkOpener {
namespace {

Opener& current() {
    static Opener opener;
    return opener;
}

}  // namespace

void open(const QUrl& url) {
    if (current())
        current()(url);
    else
        QDesktopServices::openUrl(url);
}

void replace(Opener opener) { current() = std::move(opener); }

}  // namespace VorlanexLinkOpener

namespace VorlanexHelpMenu {
namespace {

QAction* separator(QObject* parent) {
    auto* action = new QAction(parent);
    action->setSeparator(true);
    return action;
}

}  // namespace

QList<QAction*> items(QObject* parent) {
    QList<QAction*> actions;
    for (const auto& link : VorlanexHelpLink::all(VorlanexAppIdentity::appID(), VorlanexAppIdentity::appName())) {
        if (link.startsSection) actions << separator(parent);
        auto* action = new QAction(link.title, parent);
        action->setData(link.url);
        QObject::connect(action, &QAction::triggered, action, [action] {
            if (action->data().typeId() == QMetaType::QUrl) VorlanexLinkOpener::open(action->data().toUrl());
        });
        actions << action;
    }
    return actions;
}

QList<QAction*> commands(QObject* parent) { return QList<QAction*>{separator(parent)} + items(parent); }

QMenu* makeItem(const QString& title) {
    auto* menu = new QMenu(title);
    menu->addActions(items(menu));
    return menu;
}

}  // namespace VorlanexHelpMenu
}  // namespace vorlanex

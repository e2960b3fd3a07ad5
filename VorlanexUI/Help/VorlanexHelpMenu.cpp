/*
 * Turns the help list into Qt actions or into a status menu item, and opens the chosen address.
 * Both menu forms walk the same eachRow(), so their order and separators agree, and both open
 * links through VorlanexLinkOpener::open(), where a replaced opener takes effect for menus already
 * built.
 */
#include "VorlanexUI/Help/VorlanexHelpMenu.hpp"

#include "VorlanexUI/Help/VorlanexAppIdentity.hpp"
#include "VorlanexUI/Help/VorlanexHelpLink.hpp"

#include <QAction>
#include <QDesktopServices>

namespace vorlanex {
namespace VorlanexLinkOpener {
namespace {

// Empty until replace() is called, and an empty function tests false, which is how open() knows to
// use the desktop.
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

// The parent owns the action; with a null parent the caller has to delete it.
QAction* separator(QObject* parent) {
    auto* action = new QAction(parent);
    action->setSeparator(true);
    return action;
}

// The help list for the program's identity, as it stands now: `section` where a separator goes,
// `link` for each entry.
template <typename Section, typename Link>
void eachRow(Section section, Link link) {
    for (const auto& entry : VorlanexHelpLink::all(VorlanexAppIdentity::appID(), VorlanexAppIdentity::appName())) {
        if (entry.startsSection) section();
        link(entry);
    }
}

}  // namespace

QList<QAction*> items(QObject* parent) {
    QList<QAction*> actions;
    eachRow([&] { actions << separator(parent); },
            [&](const VorlanexHelpLink& link) {
                auto* action = new QAction(link.title, parent);
                action->setData(link.url);
                // The action is also the connection's context, so the connection ends with it and
                // the captured pointer cannot outlive it. The address is read from the data when
                // triggered, so a later setData() is followed, and data that is not a QUrl opens
                // nothing.
                QObject::connect(action, &QAction::triggered, action, [action] {
                    if (action->data().typeId() == QMetaType::QUrl) VorlanexLinkOpener::open(action->data().toUrl());
                });
                actions << action;
            });
    return actions;
}

// The leading separator is in addition to the one items() puts before the web site link.
QList<QAction*> commands(QObject* parent) { return QList<QAction*>{separator(parent)} + items(parent); }

beamwisp::MenuItem makeItem(const QString& title) {
    beamwisp::MenuItem item;
    item.label = title.toStdString();
    eachRow([&] { item.children.push_back(beamwisp::MenuItem::separator()); },
            [&](const VorlanexHelpLink& link) {
                // The address is captured by value because the entries are gone once eachRow()
                // returns, long before a choice is made.
                item.children.push_back(beamwisp::MenuItem::action(
                    link.title.toStdString(), [url = link.url] { VorlanexLinkOpener::open(url); }));
            });
    return item;
}

}  // namespace VorlanexHelpMenu
}  // namespace vorlanex

#pragma once

#include "Linux/StatusArea/MenuItem.hpp"

#include <QList>
#include <QString>
#include <QUrl>

#include <functional>

class QAction;
class QObject;

namespace vorlanex {

// Opens the maker's pages: the desktop's browser (QDesktopServices, that is xdg-open) unless a
// test put another opener in its place.
namespace VorlanexLinkOpener {

using Opener = std::function<void(const QUrl&)>;
void open(const QUrl& url);
// Puts `opener` in place; an empty one restores the desktop's.
void replace(Opener opener);

}  // namespace VorlanexLinkOpener

// The help list as menu actions, built afresh for the program's identity on every call. Each link
// action carries its address as its data and opens it when triggered.
namespace VorlanexHelpMenu {

// The help rows: a separator before the web-site link, then each link.
QList<QAction*> items(QObject* parent);
// The rows after the standard help entry of an application Help menu: a separator, then items().
QList<QAction*> commands(QObject* parent);
// A "Help"-style submenu of the rows for the status item's menu, titled `title`. Choosing a link
// opens it.
beamwisp::MenuItem makeItem(const QString& title);

}  // namespace VorlanexHelpMenu
}  // namespace vorlanex

#pragma once

#include <QString>
#include <QUrl>

#include <string_view>
#include <vector>

namespace vorlanex {

// One entry of the help list: the documentation, guides, support, web site, terms and privacy
// pages, for one program's id (addresses) and name (titles).
struct VorlanexHelpLink {
    QString title;       // in menus
    QString shortTitle;  // in the About view's row
    QUrl url;
    bool startsSection = false;  // a separator stands before it in menus

    QString id() const;
    // The six entries, in menu order; the name is used as it is, untrimmed.
    static std::vector<VorlanexHelpLink> all(std::string_view appID, std::string_view appName);
};

}  // namespace vorlanex

/*
 * Builds the fixed list of help entries that the menus and the About view draw on. The program's
 * id shapes only the documentation and guides addresses, and its name only those two titles; the
 * other four entries are the same for every program.
 */
#include "VorlanexUI/Help/VorlanexHelpLink.hpp"

#include "VorlanexUI/Help/VorlanexLinks.hpp"

namespace vorlanex {

QString VorlanexHelpLink::id() const { return VorlanexLinks::id(url); }

std::vector<VorlanexHelpLink> VorlanexHelpLink::all(std::string_view appID, std::string_view appName) {
    // The size is passed along because a string_view need not end in a null character.
    const QString name = QString::fromUtf8(appName.data(), qsizetype(appName.size()));
    return {
        {name + QStringLiteral(" Documentation"), QStringLiteral("Docs"), VorlanexLinks::docs(appID), false},
        {name + QStringLiteral(" Guides"), QStringLiteral("Guides"), VorlanexLinks::guides(appID), false},
        {QStringLiteral("Contact Support"), QStringLiteral("Support"), VorlanexLinks::support(), false},
        {QStringLiteral("Vorlanex Website"), QStringLiteral("Website"), VorlanexLinks::home(), true},
        {QStringLiteral("Terms of Use"), QStringLiteral("Terms"), VorlanexLinks::terms(), false},
        {QStringLiteral("Privacy Policy"), QStringLiteral("Privacy"), VorlanexLinks::privacy(), false},
    };
}

}  // namespace vorlanex

/*
 * Builds the address of a product's appcast from the configured base and a slug, refusing a
 * malformed slug before it reaches the URL.
 */
#include "VorlanexUpdates/VorlanexUpdateFeed.hpp"

#include <algorithm>
#include <cstdlib>

namespace vorlanex::VorlanexUpdateFeed {
namespace {

bool isSlugCharacter(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; }

}  // namespace

const QUrl& baseURL() {
    static const QUrl base = [] {
        QUrl parsed(QStringLiteral(VORLANEX_UPDATES_BASE), QUrl::StrictMode);
        if (!parsed.isValid()) std::abort();  // a build setting, checked when the build is configured
        return parsed;
    }();
    return base;
}

std::optional<QUrl> appcastURL(std::string_view slug, const QUrl& base) {
    // The check keeps slashes, dots and percent signs out of the path, so a slug stays one folder
    // name.
    if (slug.empty() || slug.front() == '-' || !std::all_of(slug.begin(), slug.end(), isSlugCharacter))
        return std::nullopt;
    QString folder = base.toString();
    // With the slug "notes", bases ending in "/updates" and "/updates/" both lead to
    // "/updates/notes/appcast.xml".
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    return QUrl(folder + QString::fromLatin1(slug.data(), static_cast<qsizetype>(slug.size())) +
                QStringLiteral("/appcast.xml"));
}

}  // namespace vorlanex::VorlanexUpdateFeed

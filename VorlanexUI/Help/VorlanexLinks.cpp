#include "VorlanexUI/Help/VorlanexLinks.hpp"

#include "Foundation/Text.hpp"

#include <QChar>

namespace vorlanex::VorlanexLinks {
namespace {

QUrl below(std::string_view path) {
    return QUrl(QString::fromLatin1(VORLANEX_LINKS_BASE) + QString::fromUtf8(path.data(), qsizetype(path.size())));
}

QUrl belowWithSlug(std::string_view path, std::string_view appID) { return below(std::string(path) + slug(appID)); }

}  // namespace

const QUrl& base() {
    static const QUrl url = below("");
    return url;
}
const QUrl& home() { return base(); }
const QUrl& support() {
    static const QUrl url = below("support");
    return url;
}
const QUrl& terms() {
    static const QUrl url = below("terms");
    return url;
}
const QUrl& privacy() {
    static const QUrl url = below("privacy");
    return url;
}

QUrl docs(std::string_view appID) { return belowWithSlug("docs/", appID); }
QUrl guides(std::string_view appID) { return belowWithSlug("guides#", appID); }
QUrl appPage(std::string_view appID) { return belowWithSlug("apps/", appID); }

std::string slug(std::string_view appID) {
    std::u32string kept;
    for (char32_t c : beamwisp::Text::codePoints(beamwisp::Text::lowercased(appID)))
        if (c == U'-' || QChar::isLetterOrNumber(c)) kept += c;
    return kept.empty() ? "vorlanex" : beamwisp::Text::utf8(kept);
}

QString id(const QUrl& url) { return url.toString(QUrl::FullyEncoded); }

}  // namespace vorlanex::VorlanexLinks

#include "VorlanexUI/Help/VorlanexLinks.hpp"

#include "Foundation/Text.hpp"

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
    namespace Text = beamwisp::Text;
    // Full lower-casing in context (a final sigma becomes "ς"), then the characters a person sees,
    // each kept whole when its base is a letter or a number, so accents stay however they are written.
    std::string kept;
    for (const std::string& character : Text::characters(Text::lowercased(appID, beamwisp::Locale::root())))
        if (character == "-" || Text::isLetter(character) || Text::isNumber(character)) kept += character;
    return kept.empty() ? "vorlanex" : kept;
}

QString id(const QUrl& url) { return url.toString(QUrl::FullyEncoded); }

}  // namespace vorlanex::VorlanexLinks

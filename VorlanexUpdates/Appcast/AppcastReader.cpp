/*
 * Parses RSS bytes into release records in one forward pass, then picks the release to offer. The
 * outer loop finds each item and hands the same stream reader to a helper, which must leave it at
 * the item's end for the loop to go on. Versions may come from child elements or from the
 * enclosure, and a non-empty element wins in either order. One XML error anywhere discards the
 * whole list, so a truncated feed never yields a partial result.
 */
#include "VorlanexUpdates/Appcast/AppcastReader.hpp"

#include "VorlanexUpdates/Appcast/UpdateVersion.hpp"

#include <QTextDocumentFragment>
#include <QXmlStreamReader>

namespace vorlanex::AppcastReader {
namespace {

// Compares the namespace address, so the prefix a feed chose for it doesn't matter.
bool inSparkle(const QXmlStreamReader& xml, QLatin1String name) {
    return xml.namespaceUri() == QLatin1String(sparkleNamespace) && xml.name() == name;
}

void readEnclosure(const QXmlStreamAttributes& attributes, AppcastItem& item) {
    const QString sparkle = QString::fromLatin1(sparkleNamespace);
    item.enclosureURL = QUrl(attributes.value(QStringLiteral("url")).toString().trimmed(), QUrl::StrictMode);
    // A length that is missing, not a number, overflowing or not positive becomes 0, which the
    // download takes as unknown: "5000" gives 5000, "-5" and "abc" give 0.
    bool isNumber = false;
    const qint64 length = attributes.value(QStringLiteral("length")).toLongLong(&isNumber);
    item.enclosureLength = isNumber && length > 0 ? length : 0;
    item.edSignature = attributes.value(sparkle, QStringLiteral("edSignature")).toString().trimmed();
    // Fills in only what no earlier element gave; an element that comes later overwrites it.
    if (item.version.isEmpty())
        item.version = attributes.value(sparkle, QStringLiteral("version")).toString().trimmed();
    if (item.displayVersionString.isEmpty())
        item.displayVersionString =
            attributes.value(sparkle, QStringLiteral("shortVersionString")).toString().trimmed();
}

// Reads from just after <item> to its end.
AppcastItem readItem(QXmlStreamReader& xml) {
    AppcastItem item;
    while (xml.readNextStartElement()) {
        if (inSparkle(xml, QLatin1String("version"))) {
            // Element text may hold no child elements: one inside makes the reader fail, and with
            // it the whole feed. Markup in a description must therefore be escaped or in CDATA.
            item.version = xml.readElementText().trimmed();
        } else if (inSparkle(xml, QLatin1String("shortVersionString"))) {
            item.displayVersionString = xml.readElementText().trimmed();
        } else if (xml.namespaceUri().isEmpty() && xml.name() == QLatin1String("title")) {
            item.title = xml.readElementText().trimmed();
        } else if (xml.namespaceUri().isEmpty() && xml.name() == QLatin1String("description")) {
            // Notes are often HTML; people see them as plain text.
            item.notes = QTextDocumentFragment::fromHtml(xml.readElementText()).toPlainText().trimmed();
        } else if (xml.namespaceUri().isEmpty() && xml.name() == QLatin1String("enclosure")) {
            // Attributes are gone once the reader moves on, so they are read before the skip. The
            // skip consumes the enclosure's end tag, which would otherwise end the loop early and
            // lose the elements after it.
            readEnclosure(xml.attributes(), item);
            xml.skipCurrentElement();
        } else {
            xml.skipCurrentElement();
        }
    }
    if (item.displayVersionString.isEmpty()) item.displayVersionString = item.version;
    return item;
}

}  // namespace

tl::expected<std::vector<AppcastItem>, QString> read(const QByteArray& data) {
    if (data.size() > maxFeedBytes) return tl::unexpected(QStringLiteral("The update feed is too large."));
    QXmlStreamReader xml(data);
    std::vector<AppcastItem> items;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || !xml.namespaceUri().isEmpty() || xml.name() != QLatin1String("item")) continue;
        AppcastItem item = readItem(xml);
        // A missing address gives an empty QUrl, which is not valid, so this also drops items
        // without an enclosure.
        if (item.version.isEmpty() || !item.enclosureURL.isValid()) continue;
        // Only usable items count: the 1000th is kept and the 1001st fails the feed.
        if (items.size() == maxItems) return tl::unexpected(QStringLiteral("The update feed has too many items."));
        items.push_back(std::move(item));
    }
    if (xml.hasError())
        return tl::unexpected(QStringLiteral("The update feed could not be read: ") + xml.errorString());
    return items;
}

std::optional<AppcastItem> newestNewerThan(const std::vector<AppcastItem>& items, const QString& current) {
    const AppcastItem* newest = nullptr;
    for (const auto& item : items) {
        if (UpdateVersion::compare(item.version, current) <= 0) continue;
        // Strictly greater, so of two items with equal versions the first in the feed stays.
        if (!newest || UpdateVersion::compare(item.version, newest->version) > 0) newest = &item;
    }
    if (!newest) return std::nullopt;
    return *newest;
}

}  // namespace vorlanex::AppcastReader

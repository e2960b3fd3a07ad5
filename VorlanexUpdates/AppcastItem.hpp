#pragma once

#include <QString>
#include <QUrl>

namespace vorlanex {

// One release of the feed: its build version (compared), the version shown to people, its notes
// and the file to download with its declared size and signature.
struct AppcastItem {
    QString version;               // sparkle:version
    QString displayVersionString;  // sparkle:shortVersionString, else the version
    QString title;
    QString notes;  // the item's description, as plain text
    QUrl enclosureURL;
    qint64 enclosureLength = 0;  // bytes; 0 when the feed does not say
    QString edSignature;         // Base64 of the Ed25519 signature of the file

    friend bool operator==(const AppcastItem&, const AppcastItem&) = default;
};

}  // namespace vorlanex

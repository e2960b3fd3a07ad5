#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QQuickImageProvider>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorlanex {

// The program's symbols by their system names ("checkmark.circle.fill"), drawn from the
// freedesktop icon theme (adwaita-icon-theme) or, for the few that theme lacks, from our own
// SVGs in the library's resources. Views add the names they use to the table.
namespace VorlanexSymbols {

inline constexpr const char* iconTheme = "Adwaita";
inline constexpr const char* providerName = "symbol";
// Where the bundled SVGs lie: ":/vorlanex/symbols/<symbol name>.svg".
inline constexpr const char* bundledFolder = ":/vorlanex/symbols/";

// Where a symbol is drawn from: a freedesktop icon name, or a bundled SVG's resource path.
struct Source {
    std::string themeIcon;
    std::string bundled;
    friend bool operator==(const Source&, const Source&) = default;
};
// Nothing for a name the table lacks.
std::optional<Source> source(std::string_view symbol);
// Every name of the table, in order.
std::vector<std::string_view> names();

// The icon theme to look symbols up in: the desktop's when it has one, else Adwaita ("hicolor",
// which outside a desktop session is all there is, holds no symbolic icons).
QString themeFor(const QString& desktopTheme);
// Where icon themes are looked for: `current`, and after it the "icons" folder of each data
// folder (the XDG data folders, which outside a desktop session Qt does not look in).
QStringList themeSearchPaths(const QStringList& current, const QStringList& dataFolders);
// The symbol's icon (null for an unknown name or a theme without it).
QIcon icon(std::string_view symbol);

// A request "<symbol name>" or "<symbol name>/<colour>", the colour as hexadecimal digits
// "rrggbb" or "aarrggbb" without "#" (a "#" would end the address there).
struct Request {
    std::string symbol;
    std::optional<QColor> color;
    friend bool operator==(const Request&, const Request&) = default;
};
Request parseRequest(const QString& id);
// The request's text: the name, and "/" and the colour's digits when there is one.
QString requestID(const Request& request);
// The image in one colour, keeping its shape's coverage.
QImage tinted(QImage image, const QColor& color);

}  // namespace VorlanexSymbols

// Serves "image://symbol/<request>" to QML: the symbol's icon at the requested size, tinted when
// the request gives a colour, or an empty image for an unknown name. Making it settles the icon
// theme and where themes are looked for (see themeFor and themeSearchPaths).
class VorlanexSymbolProvider : public QQuickImageProvider {
public:
    // `dataFolders` are where icon themes lie below "icons": the XDG data folders in a program.
    explicit VorlanexSymbolProvider(const QStringList& dataFolders = xdgDataFolders());
    static QStringList xdgDataFolders();
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};

// Symbol addresses for QML: "Symbols.url(name, colour)", where a transparent colour leaves the
// symbol as the theme draws it.
class VorlanexSymbolAddresses : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Symbols)
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE QUrl url(const QString& symbol, const QColor& color) const;
};

}  // namespace vorlanex

#include "VorlanexUI/Symbols/VorlanexSymbols.hpp"

#include <QColor>
#include <QIcon>
#include <QPainter>
#include <QStandardPaths>

#include <array>
#include <utility>

namespace vorlanex {
namespace VorlanexSymbols {
namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 19> table{{
    {"arrow.up.left.and.arrow.down.right", "view-fullscreen-symbolic"},
    {"checkmark", "object-select-symbolic"},
    {"checkmark.circle.fill", "emblem-ok-symbolic"},
    {"chevron.right", "go-next-symbolic"},
    {"display", "video-display-symbolic"},
    {"ellipsis", "view-more-symbolic"},
    {"exclamationmark.triangle", "dialog-warning-symbolic"},
    {"gearshape", "emblem-system-symbolic"},
    {"info.circle", "dialog-information-symbolic"},
    {"macwindow", "window-new-symbolic"},
    {"moon", "weather-clear-night-symbolic"},
    {"plus", "list-add-symbolic"},
    {"power", "system-shutdown-symbolic"},
    {"questionmark.circle", "help-browser-symbolic"},
    {"record.circle", "media-record-symbolic"},
    {"rectangle.dashed", "edit-select-all-symbolic"},
    {"square.and.arrow.up", "document-send-symbolic"},
    {"video", "camera-video-symbolic"},
    {"waveform", "audio-x-generic-symbolic"},
}};

}  // namespace

std::optional<std::string> iconName(std::string_view symbol) {
    for (const auto& [name, icon] : table)
        if (name == symbol) return std::string(icon);
    return std::nullopt;
}

}  // namespace VorlanexSymbols

VorlanexSymbolProvider::VorlanexSymbolProvider() : QQuickImageProvider(QQuickImageProvider::Pixmap) {
    // The desktop's icon theme first; where it lacks a symbol (or there is none, as outside a
    // desktop, where Qt names only hicolor), the theme the symbols are chosen from.
    if (QIcon::themeName().isEmpty()) QIcon::setThemeName(QString::fromLatin1(VorlanexSymbols::iconTheme));
    QIcon::setFallbackThemeName(QString::fromLatin1(VorlanexSymbols::iconTheme));
    // Without a desktop's platform theme Qt looks for icon themes in its resources alone: add the
    // system's data folders (not the user's own), where the icon theme is installed.
    QStringList paths = QIcon::themeSearchPaths();
    const QString own = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        const QString icons = folder + QStringLiteral("/icons");
        if (folder != own && !paths.contains(icons)) paths.append(icons);
    }
    QIcon::setThemeSearchPaths(paths);
}

QPixmap VorlanexSymbolProvider::requestPixmap(const QString& id, QSize* size, const QSize& requestedSize) {
    const QSize wanted = requestedSize.isValid() ? requestedSize : QSize(16, 16);
    if (size) *size = wanted;
    const qsizetype query = id.indexOf(QLatin1Char('?'));
    const auto icon = VorlanexSymbols::iconName(id.left(query).toStdString());
    QPixmap pixmap = icon ? QIcon::fromTheme(QString::fromStdString(*icon)).pixmap(wanted) : QPixmap();
    if (pixmap.isNull()) {  // an unknown name, or no theme to draw it from
        QPixmap empty(wanted);
        empty.fill(Qt::transparent);
        return empty;
    }
    const QString tintKey = QStringLiteral("tint=");
    const QStringView rest = query < 0 ? QStringView() : QStringView(id).mid(query + 1);
    if (!rest.startsWith(tintKey)) return pixmap;
    const QColor tint = QColor::fromString(QStringLiteral("#") + rest.mid(tintKey.size()).toString());
    if (!tint.isValid()) return pixmap;
    // The icon's shape in the tint: its colour everywhere the icon covers, as much as it covers.
    QPainter painter(&pixmap);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixmap.rect(), tint);
    return pixmap;
}

}  // namespace vorlanex

/*
 * Turns symbol names into icons and serves them to QML as images. An address made by
 * VorlanexSymbolAddresses::url() carries a name and perhaps a colour, written by requestID(). The
 * provider reads it back with parseRequest(), finds the icon through source() and the table, and
 * tints it if a colour came along. The two text functions must therefore agree on the format.
 * Constructing the provider changes QIcon's theme settings for the whole application, and icon()
 * depends on them for the symbols that come from a theme.
 */
#include "VorlanexUI/Symbols/VorlanexSymbols.hpp"

#include <QPainter>
#include <QStandardPaths>

#include <array>

namespace vorlanex {
namespace VorlanexSymbols {
namespace {

struct Entry {
    std::string_view symbol;
    std::string_view themeIcon;  // empty: bundled
};

// The size must match the number of entries: one too many does not compile, one too few leaves an
// entry with an empty name that names() would list. An empty second string requires an SVG named
// after the symbol in the bundled folder. Several symbols may share one icon, as "alarm" and
// "timer" do.
constexpr std::array<Entry, 76> table{{
    {"alarm", "alarm-symbolic"},
    {"arrow.down.circle", "folder-download-symbolic"},
    {"arrow.down.circle.fill", "software-update-available-symbolic"},
    {"arrow.right", "go-next-symbolic"},
    {"arrow.triangle.2.circlepath.circle", "view-refresh-symbolic"},
    {"arrow.up", "go-up-symbolic"},
    {"arrow.up.left.and.arrow.down.right", "view-fullscreen-symbolic"},
    {"battery.25percent", "battery-level-20-symbolic"},
    {"calendar", "x-office-calendar-symbolic"},
    {"calendar.badge.clock", ""},
    {"chart.bar", "x-office-spreadsheet-symbolic"},
    {"checkmark", "object-select-symbolic"},
    {"checkmark.circle", "emblem-ok-symbolic"},
    {"checkmark.circle.fill", ""},
    {"chevron.down", "go-down-symbolic"},
    {"chevron.right", "go-next-symbolic"},
    {"chevron.up", "go-up-symbolic"},
    {"circle", "radio-symbolic"},
    {"circle.dashed", ""},
    {"circle.fill", "media-record-symbolic"},
    {"clock", "preferences-system-time-symbolic"},
    {"computermouse", "input-mouse-symbolic"},
    {"cpu", ""},
    {"display", "video-display-symbolic"},
    {"display.2", "video-joined-displays-symbolic"},
    {"ellipsis", "view-more-symbolic"},
    {"ellipsis.circle", "view-more-horizontal-symbolic"},
    {"exclamationmark.bubble.fill", "chat-message-new-symbolic"},
    {"exclamationmark.shield", "security-low-symbolic"},
    {"exclamationmark.triangle", "dialog-warning-symbolic"},
    {"exclamationmark.triangle.fill", "dialog-warning-symbolic"},
    {"externaldrive", "drive-harddisk-usb-symbolic"},
    {"eye", "view-reveal-symbolic"},
    {"folder", "folder-symbolic"},
    {"gearshape", "emblem-system-symbolic"},
    {"hand.tap", ""},
    {"headphones", "audio-headphones-symbolic"},
    {"info.circle", "help-about-symbolic"},
    {"laptopcomputer", ""},
    {"lightbulb", ""},
    {"link", "insert-link-symbolic"},
    {"lock", "system-lock-screen-symbolic"},
    {"lock.shield", "network-vpn-symbolic"},
    {"macwindow", ""},
    {"magnifyingglass", "edit-find-symbolic"},
    {"minus.circle", "list-remove-symbolic"},
    {"moon", "weather-clear-night-symbolic"},
    {"moon.stars", "weather-clear-night-symbolic"},
    {"moon.zzz", "weather-clear-night-symbolic"},
    {"pause", "media-playback-pause-symbolic"},
    {"pause.circle", "media-playback-pause-symbolic"},
    {"pencil", "document-edit-symbolic"},
    {"person.crop.circle.badge.clock", ""},
    {"play", "media-playback-start-symbolic"},
    {"plus", "list-add-symbolic"},
    {"power", "system-shutdown-symbolic"},
    {"powerplug", "ac-adapter-symbolic"},
    {"questionmark.circle", ""},
    {"record.circle", "media-record-symbolic"},
    {"rectangle.dashed", "edit-select-all-symbolic"},
    {"shield.lefthalf.filled", "security-high-symbolic"},
    {"slider.horizontal.3", "preferences-other-symbolic"},
    {"sparkles", ""},
    {"speaker.wave.2", "audio-volume-medium-symbolic"},
    {"square.and.arrow.up", "document-send-symbolic"},
    {"stop", "media-playback-stop-symbolic"},
    {"switch.2", ""},
    {"terminal", "utilities-terminal-symbolic"},
    {"thermometer.high", ""},
    {"timer", "alarm-symbolic"},
    {"video", "camera-video-symbolic"},
    {"wand.and.stars", "system-run-symbolic"},
    {"waveform", "audio-x-generic-symbolic"},
    {"wifi", "network-wireless-symbolic"},
    {"xmark", "window-close-symbolic"},
    {"xmark.circle", "process-stop-symbolic"},
}};

// Six digits are opaque, so "ff8800" becomes 0xFFFF8800; eight carry their alpha first, so
// "80ff8800" has alpha 128. Any other length, or text that is not a number, gives nothing, which
// lets parseRequest() take it as part of the name.
std::optional<QColor> colourFromDigits(QStringView digits) {
    if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
    bool ok = false;
    const uint value = digits.toUInt(&ok, 16);
    if (!ok) return std::nullopt;
    // fromRgba() keeps the alpha, which the QColor constructor for a QRgb would ignore.
    QColor colour = QColor::fromRgba(digits.size() == 6 ? (0xFF000000u | value) : value);
    return colour;
}

}  // namespace

// Exactly one of the two fields is filled: "lock" gives the theme icon
// "system-lock-screen-symbolic", "cpu" gives the path ":/vorlanex/symbols/cpu.svg".
std::optional<Source> source(std::string_view symbol) {
    for (const auto& entry : table) {
        if (entry.symbol != symbol) continue;
        if (!entry.themeIcon.empty()) return Source{std::string(entry.themeIcon), {}};
        return Source{{}, std::string(bundledFolder) + std::string(symbol) + ".svg"};
    }
    return std::nullopt;
}

// The views point at string literals, so they stay valid for the life of the program.
std::vector<std::string_view> names() {
    std::vector<std::string_view> all;
    for (const auto& entry : table) all.push_back(entry.symbol);
    return all;
}

QString themeFor(const QString& desktopTheme) {
    if (desktopTheme.isEmpty() || desktopTheme == QLatin1String("hicolor")) return QString::fromLatin1(iconTheme);
    return desktopTheme;
}

// The current paths keep their place and so their precedence. "/usr/share" adds
// "/usr/share/icons", once even when it is given twice, because the check looks at the growing
// list.
QStringList themeSearchPaths(const QStringList& current, const QStringList& dataFolders) {
    QStringList paths = current;
    for (const auto& folder : dataFolders) {
        const QString icons = folder + QStringLiteral("/icons");
        if (!paths.contains(icons)) paths << icons;
    }
    return paths;
}

QIcon icon(std::string_view symbol) {
    const auto found = source(symbol);
    if (!found) return {};
    if (!found->bundled.empty()) return QIcon(QString::fromStdString(found->bundled));
    return QIcon::fromTheme(QString::fromStdString(found->themeIcon));
}

// Only the part after the last slash can be a colour, and only if it reads as one: "lock/ff0000"
// is "lock" in red, while "lock/red" stays a name as a whole, which the table does not have.
Request parseRequest(const QString& id) {
    const auto slash = id.lastIndexOf(QLatin1Char('/'));
    if (slash >= 0) {
        if (const auto colour = colourFromDigits(QStringView(id).mid(slash + 1)))
            return {id.left(slash).toStdString(), colour};
    }
    return {id.toStdString(), std::nullopt};
}

QString requestID(const Request& request) {
    QString id = QString::fromStdString(request.symbol);
    if (!request.color) return id;
    // The short form is enough for an opaque colour: red gives "lock/ff0000", and at alpha 128
    // "lock/80ff0000". mid(1) drops the "#" that QColor puts in front.
    const auto format = request.color->alpha() == 255 ? QColor::HexRgb : QColor::HexArgb;
    return id + QLatin1Char('/') + request.color->name(format).mid(1);
}

QImage tinted(QImage image, const QColor& color) {
    image = std::move(image).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    // SourceIn replaces each pixel with the colour, scaled by the alpha already there: an opaque
    // colour leaves a half covered edge pixel half transparent, and empty pixels stay empty. The
    // symbol's own colours are lost.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), color);
    return image;
}

}  // namespace VorlanexSymbols

VorlanexSymbolProvider::VorlanexSymbolProvider(const QStringList& dataFolders)
    : QQuickImageProvider(QQuickImageProvider::Image) {
    // The current theme name is read and passed through themeFor(), so a real desktop theme is
    // kept. The fallback is set only where none exists, and then supplies the icons such a theme
    // lacks.
    QIcon::setThemeSearchPaths(VorlanexSymbols::themeSearchPaths(QIcon::themeSearchPaths(), dataFolders));
    QIcon::setThemeName(VorlanexSymbols::themeFor(QIcon::themeName()));
    if (QIcon::fallbackThemeName().isEmpty())
        QIcon::setFallbackThemeName(QString::fromLatin1(VorlanexSymbols::iconTheme));
}

QStringList VorlanexSymbolProvider::xdgDataFolders() {
    return QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
}

QImage VorlanexSymbolProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
    // QML passes an invalid size when the image sets no source size; 16 by 16 is used then.
    const QSize wanted = requestedSize.isValid() ? requestedSize : QSize(16, 16);
    if (size) *size = wanted;
    const auto request = VorlanexSymbols::parseRequest(id);
    QImage image = VorlanexSymbols::icon(request.symbol).pixmap(wanted).toImage();
    if (image.isNull()) {
        // A blank image of the wanted size, rather than a null one, keeps QML from reporting a
        // failed load. It has to be filled, as a new QImage's memory is uninitialised.
        image = QImage(wanted, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        return image;
    }
    return request.color ? VorlanexSymbols::tinted(std::move(image), *request.color) : image;
}

QUrl VorlanexSymbolAddresses::url(const QString& symbol, const QColor& color) const {
    VorlanexSymbols::Request request{symbol.toStdString(), std::nullopt};
    if (color.isValid() && color.alpha() > 0) request.color = color;
    return QUrl(QStringLiteral("image://") + QLatin1String(VorlanexSymbols::providerName) + QLatin1Char('/') +
                VorlanexSymbols::requestID(request));
}

}  // namespace vorlanex

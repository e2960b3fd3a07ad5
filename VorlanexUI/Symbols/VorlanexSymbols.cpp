#include "VorlanexUI/Symbols/VorlanexSymbols.hpp"

#include <QIcon>

#include <array>
#include <utility>

namespace vorlanex {
namespace VorlanexSymbols {
namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 10> table{{
    {"checkmark", "object-select-symbolic"},
    {"checkmark.circle.fill", "emblem-ok-symbolic"},
    {"chevron.right", "go-next-symbolic"},
    {"ellipsis", "view-more-symbolic"},
    {"exclamationmark.triangle", "dialog-warning-symbolic"},
    {"gearshape", "emblem-system-symbolic"},
    {"info.circle", "dialog-information-symbolic"},
    {"moon", "weather-clear-night-symbolic"},
    {"power", "system-shutdown-symbolic"},
    {"questionmark.circle", "help-browser-symbolic"},
}};

}  // namespace

std::optional<std::string> iconName(std::string_view symbol) {
    for (const auto& [name, icon] : table)
        if (name == symbol) return std::string(icon);
    return std::nullopt;
}

}  // namespace VorlanexSymbols

VorlanexSymbolProvider::VorlanexSymbolProvider() : QQuickImageProvider(QQuickImageProvider::Pixmap) {
    if (QIcon::themeName().isEmpty()) QIcon::setThemeName(QString::fromLatin1(VorlanexSymbols::iconTheme));
}

QPixmap VorlanexSymbolProvider::requestPixmap(const QString& id, QSize* size, const QSize& requestedSize) {
    const QSize wanted = requestedSize.isValid() ? requestedSize : QSize(16, 16);
    if (size) *size = wanted;
    const auto icon = VorlanexSymbols::iconName(id.toStdString());
    if (!icon) {
        QPixmap empty(wanted);
        empty.fill(Qt::transparent);
        return empty;
    }
    return QIcon::fromTheme(QString::fromStdString(*icon)).pixmap(wanted);
}

}  // namespace vorlanex

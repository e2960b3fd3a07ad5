#pragma once

#include <QQuickImageProvider>

#include <optional>
#include <string>
#include <string_view>

namespace vorlanex {

// The program's symbols by their system names ("checkmark.circle.fill"), drawn from the
// freedesktop icon theme (adwaita-icon-theme). Views add the names they use to the table.
namespace VorlanexSymbols {

inline constexpr const char* iconTheme = "Adwaita";
inline constexpr const char* providerName = "symbol";

// The freedesktop icon for a symbol name; nothing for a name the table lacks.
std::optional<std::string> iconName(std::string_view symbol);

}  // namespace VorlanexSymbols

// Serves "image://symbol/<symbol name>" to QML: the symbol's icon at the requested size, or
// an empty image for an unknown name; "image://symbol/<symbol name>?tint=<hex>" draws its shape in
// that colour (rrggbb or aarrggbb, a QML colour's text without its "#"), as symbols follow text.
class VorlanexSymbolProvider : public QQuickImageProvider {
public:
    VorlanexSymbolProvider();
    QPixmap requestPixmap(const QString& id, QSize* size, const QSize& requestedSize) override;
};

}  // namespace vorlanex

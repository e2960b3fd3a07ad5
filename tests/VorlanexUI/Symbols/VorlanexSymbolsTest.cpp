#include "VorlanexUI/Symbols/VorlanexSymbols.hpp"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

namespace vorlanex {
namespace {

// The symbols' icons come from the installed icon theme (adwaita-icon-theme, a dependency).
TEST(VorlanexSymbolsTest, TintedSymbolTakesTheTintWhereTheIconCovers) {
    VorlanexSymbolProvider provider;
    QSize size;
    const QImage plain = provider.requestPixmap(QStringLiteral("plus"), &size, QSize(16, 16)).toImage();
    const QImage tinted = provider.requestPixmap(QStringLiteral("plus?tint=80ff0000"), &size, QSize(16, 16)).toImage();
    EXPECT_EQ(size, QSize(16, 16));
    ASSERT_EQ(tinted.size(), plain.size());
    int covered = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x) {
            const QColor icon = plain.pixelColor(x, y);
            const QColor tint = tinted.pixelColor(x, y);
            if (icon.alpha() == 255) {
                ++covered;
                EXPECT_EQ(tint.red(), 255);
                EXPECT_EQ(tint.green(), 0);
                EXPECT_NEAR(tint.alpha(), 128, 1);
            }
            if (icon.alpha() == 0) {
                EXPECT_EQ(tint.alpha(), 0);
            }
        }
    EXPECT_GT(covered, 10);  // the plus drawn
}

TEST(VorlanexSymbolsTest, UnknownNamesAndBadTintsDrawNothingOrTheIcon) {
    VorlanexSymbolProvider provider;
    const QImage unknown =
        provider.requestPixmap(QStringLiteral("no.such.symbol?tint=ff0000"), nullptr, QSize(8, 8)).toImage();
    EXPECT_EQ(unknown.size(), QSize(8, 8));
    EXPECT_EQ(unknown.pixelColor(4, 4).alpha(), 0);
    const QImage plain = provider.requestPixmap(QStringLiteral("plus"), nullptr, QSize(16, 16)).toImage();
    EXPECT_EQ(provider.requestPixmap(QStringLiteral("plus?tint=nonsense"), nullptr, QSize(16, 16)).toImage(), plain);
    EXPECT_EQ(VorlanexSymbols::iconName("square.and.arrow.up"), "document-send-symbolic");
    EXPECT_EQ(VorlanexSymbols::iconName("square.and.arrow"), std::nullopt);
}

}  // namespace
}  // namespace vorlanex

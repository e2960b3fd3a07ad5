/*
 * Checks the table that maps symbol names to either a desktop theme icon or a bundled SVG, and the
 * image provider that draws them. A request id is split into a name and an optional colour, the
 * name is looked up in the table, and the resulting image is tinted. The tests follow those steps
 * from lookup through parsing and tinting to finished images. Some of them read the icon themes
 * installed under /usr/share, so they depend on the machine having Adwaita.
 */
#include "VorlanexUI/Symbols/VorlanexSymbols.hpp"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFileInfo>

namespace vorlanex {
namespace {

using namespace VorlanexSymbols;

TEST(VorlanexSymbolsTest, ThemeIconsAndBundledDrawings) {
    // A source holds a theme icon name first and a bundled path second, and the one not used is
    // empty.
    EXPECT_EQ(source("clock"), (Source{"preferences-system-time-symbolic", ""}));
    EXPECT_EQ(source("checkmark.circle.fill"), (Source{"", ":/vorlanex/symbols/checkmark.circle.fill.svg"}));
    EXPECT_EQ(source("no.such.symbol"), std::nullopt);
    EXPECT_TRUE(icon("no.such.symbol").isNull());

    // Every bundled drawing is in the table, and every table entry that points at one finds it.
    QDirIterator bundled(QString::fromLatin1(bundledFolder));
    // Without the count, an empty or missing folder would skip the loop and pass. It has to change
    // whenever a drawing is added or removed.
    int count = 0;
    while (bundled.hasNext()) {
        const QFileInfo file(bundled.next());
        SCOPED_TRACE(file.fileName().toStdString());
        // completeBaseName drops only the last suffix, so "checkmark.circle.fill.svg" gives
        // "checkmark.circle.fill". baseName would stop at "checkmark" and look up the wrong
        // symbol.
        const auto found = source(file.completeBaseName().toStdString());
        ASSERT_TRUE(found);
        EXPECT_EQ(QString::fromStdString(found->bundled), file.filePath());
        EXPECT_FALSE(icon(file.completeBaseName().toStdString()).pixmap(16, 16).toImage().isNull());
        ++count;
    }
    EXPECT_EQ(count, 13);
}

// The installed adwaita-icon-theme has every icon the table names (a misspelt name or one the
// theme dropped would draw nothing).
TEST(VorlanexSymbolsTest, AdwaitaHasEveryThemeIcon) {
    // The icon theme and its search paths belong to the whole application, so both are saved here
    // and put back at the end for the other tests.
    const QString previous = QIcon::themeName();
    const QStringList previousPaths = QIcon::themeSearchPaths();
    QIcon::setThemeSearchPaths({QStringLiteral("/usr/share/icons")});
    QIcon::setThemeName(QString::fromLatin1(iconTheme));
    for (const auto symbol : names()) {
        SCOPED_TRACE(symbol);
        const auto found = source(symbol);
        ASSERT_TRUE(found);
        // A symbol with a bundled drawing has no theme icon to look for, but it must still give an
        // icon.
        if (found->bundled.empty()) {
            EXPECT_TRUE(QIcon::hasThemeIcon(QString::fromStdString(found->themeIcon)));
        }
        EXPECT_FALSE(icon(symbol).isNull());
    }
    QIcon::setThemeName(previous);
    QIcon::setThemeSearchPaths(previousPaths);
}

TEST(VorlanexSymbolsTest, AdwaitaWhereTheDesktopNamesNoTheme) {
    // hicolor is the common fallback theme rather than a desktop's own choice, so it is treated
    // like an empty name. Any other name here is kept.
    const std::pair<const char*, const char*> cases[] = {
        {"", "Adwaita"}, {"hicolor", "Adwaita"}, {"breeze-dark", "breeze-dark"}, {"Adwaita", "Adwaita"}};
    for (const auto& [desktop, chosen] : cases) {
        SCOPED_TRACE(desktop);
        EXPECT_EQ(themeFor(QString::fromLatin1(desktop)), QString::fromLatin1(chosen));
    }
}

TEST(VorlanexSymbolsTest, ThemesAreAlsoLookedForInTheDataFolders) {
    EXPECT_EQ(themeSearchPaths({":/icons"}, {"/home/u/.local/share", "/usr/share"}),
              (QStringList{":/icons", "/home/u/.local/share/icons", "/usr/share/icons"}));
    // A folder that is already in the list is not added a second time.
    EXPECT_EQ(themeSearchPaths({"/usr/share/icons"}, {"/usr/share"}), QStringList{"/usr/share/icons"});
}

TEST(VorlanexSymbolsTest, RequestsCarryAnOptionalColour) {
    // The part after the slash is a colour only when it has six hex digits, or eight with alpha
    // first: 80ffffff is white at alpha 128. Three digits are not accepted, and whatever is not a
    // colour stays in the name.
    const std::pair<const char*, Request> cases[] = {
        {"clock", {"clock", std::nullopt}},
        {"checkmark.circle.fill/d97706", {"checkmark.circle.fill", QColor(0xD9, 0x77, 0x06)}},
        {"stop/80ffffff", {"stop", QColor(255, 255, 255, 0x80)}},
        {"stop/zz0000", {"stop/zz0000", std::nullopt}},  // not a colour: part of the name
        {"stop/fff", {"stop/fff", std::nullopt}},
    };
    for (const auto& [id, request] : cases) {
        SCOPED_TRACE(id);
        EXPECT_EQ(parseRequest(QString::fromLatin1(id)), request);
    }
    // Writing a request as an id and parsing it again must lose nothing, including a low alpha
    // such as 4 and the lack of a colour.
    for (const Request& request : {Request{"play", QColor(0x12, 0x34, 0x56)}, Request{"play", QColor(1, 2, 3, 4)},
                                   Request{"play", std::nullopt}})
        EXPECT_EQ(parseRequest(requestID(request)), request);
    // A fully transparent colour stands for no tint, so the address carries the name alone.
    EXPECT_EQ(VorlanexSymbolAddresses().url("play", QColor(Qt::transparent)), QUrl("image://symbol/play"));
    EXPECT_EQ(VorlanexSymbolAddresses().url("play", QColor(0xD9, 0x77, 0x06)), QUrl("image://symbol/play/d97706"));
}

TEST(VorlanexSymbolsTest, TintingKeepsTheShape) {
    // The four pixels cover the cases: one opaque, one half covered and two clear.
    QImage image(4, 1, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setPixelColor(0, 0, QColor(0x2E, 0x34, 0x36));
    image.setPixelColor(1, 0, QColor(0x2E, 0x34, 0x36, 128));
    const QImage out = tinted(image, QColor(0xD9, 0x77, 0x06));
    EXPECT_EQ(out.pixelColor(0, 0), QColor(0xD9, 0x77, 0x06));
    // Storing premultiplied values rounds them, so the alpha may be off by one.
    EXPECT_NEAR(out.pixelColor(1, 0).alpha(), 128, 1);
    EXPECT_EQ(out.pixelColor(2, 0).alpha(), 0);
}

// The provider draws a symbol in the colour asked for, at the size asked for; an unknown name
// gives an empty image of that size.
TEST(VorlanexSymbolsTest, ProviderServesTintedSymbols) {
    VorlanexSymbolProvider provider({QStringLiteral("/usr/share")});
    QSize size;
    const QImage check = provider.requestImage("checkmark.circle.fill/ff0000", &size, QSize(32, 32));
    EXPECT_EQ(size, QSize(32, 32));
    EXPECT_EQ(check.pixelColor(16, 3), QColor(Qt::red));  // the ring's top
    EXPECT_EQ(check.pixelColor(0, 0).alpha(), 0);
    const QImage unknown = provider.requestImage("no.such.symbol", &size, QSize(20, 20));
    EXPECT_EQ(unknown.size(), QSize(20, 20));
    EXPECT_EQ(unknown.pixelColor(10, 10).alpha(), 0);
}

// A theme icon drawn in a half-transparent colour: the colour everywhere the icon covers, as
// much as it covers, and nothing elsewhere. A colour that isn't one makes the name unknown.
TEST(VorlanexSymbolsTest, ATintedThemeIconTakesTheColourWhereTheIconCovers) {
    VorlanexSymbolProvider provider({QStringLiteral("/usr/share")});
    const QImage plain = provider.requestImage(QStringLiteral("plus"), nullptr, QSize(16, 16));
    const QImage tinted = provider.requestImage(QStringLiteral("plus/80ff0000"), nullptr, QSize(16, 16));
    // The loop reads both images at the same coordinates, so a difference in size has to stop the
    // test here.
    ASSERT_EQ(tinted.size(), plain.size());
    int covered = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x) {
            const QColor icon = plain.pixelColor(x, y);
            const QColor tint = tinted.pixelColor(x, y);
            // Only fully covered and fully clear pixels are checked. A covered pixel takes the
            // tint's own alpha, 0x80 or 128, and partly covered edges are left out.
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
    const QImage nonsense = provider.requestImage(QStringLiteral("plus/nonsense"), nullptr, QSize(16, 16));
    EXPECT_EQ(nonsense.pixelColor(8, 8).alpha(), 0);
    EXPECT_EQ(source("square.and.arrow.up"), (Source{"document-send-symbolic", ""}));
    // The lookup needs the whole name; the beginning of a known one finds nothing.
    EXPECT_EQ(source("square.and.arrow"), std::nullopt);
}

}  // namespace
}  // namespace vorlanex

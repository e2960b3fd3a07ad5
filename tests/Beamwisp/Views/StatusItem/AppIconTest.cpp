#include "Beamwisp/Views/StatusItem/AppIcon.hpp"
#include "Beamwisp/Services/SystemServices/AppIconName.hpp"

#include <gtest/gtest.h>

#include <QImage>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace beamwisp {
namespace {

namespace fs = std::filesystem;

// Drawn, not blank: the square is opaque indigo inside, and the white wisp sits on it.
TEST(AppIconTest, TheSquareCarriesTheWisp) {
    const QImage icon = AppIcon::image(64);
    ASSERT_EQ(icon.size(), QSize(64, 64));
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);  // a rounded corner
    EXPECT_EQ(qAlpha(icon.pixel(32, 2)), 255);
    bool white = false;
    for (int y = 0; y < 64 && !white; ++y)
        for (int x = 0; x < 64 && !white; ++x) white = icon.pixel(x, y) == qRgb(255, 255, 255);
    EXPECT_TRUE(white);
    const std::string svg = AppIcon::svg().toStdString();
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find("viewBox=\"0 0 256 256\""), std::string::npos);
}

// The About view's address carries the same image.
TEST(AppIconTest, TheAddressHoldsThePicture) {
    const QUrl url = AppIcon::url(96);
    ASSERT_EQ(url.scheme(), "data");
    const QString path = url.path();
    ASSERT_TRUE(path.startsWith("image/png;base64,"));
    const QImage decoded =
        QImage::fromData(QByteArray::fromBase64(path.mid(int(std::strlen("image/png;base64,"))).toLatin1()), "PNG");
    EXPECT_EQ(decoded.convertToFormat(QImage::Format_ARGB32_Premultiplied), AppIcon::image(96));
}

// The desktop entry names the icon that the build puts in the hicolor theme, in every size.
TEST(AppIconTest, TheDesktopEntryNamesTheInstalledIcon) {
    std::ifstream entry(fs::path(BEAMWISP_SOURCE_DIR) / "packaging" / "org.beamwisp.Beamwisp.desktop");
    std::string icon;
    for (std::string line; std::getline(entry, line);)
        if (line.starts_with("Icon=")) icon = line.substr(5);
    EXPECT_EQ(icon, appIconName);
    const fs::path theme = BEAMWISP_ICON_THEME;
    EXPECT_TRUE(fs::is_regular_file(theme / "scalable" / "apps" / (icon + ".svg")));
    for (const int side : AppIcon::pixelSizes) {
        SCOPED_TRACE(side);
        const std::string size = std::to_string(side) + "x" + std::to_string(side);
        const QImage png(QString::fromStdString((theme / size / "apps" / (icon + ".png")).string()));
        EXPECT_EQ(png.size(), QSize(side, side));
    }
}

}  // namespace
}  // namespace beamwisp

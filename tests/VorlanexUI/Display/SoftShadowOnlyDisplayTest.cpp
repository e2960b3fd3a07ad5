#include "VorlanexUI/Glass/SoftGlassBridge.hpp"
#include "VorlanexUI/Theme/VorlanexThemeStore.hpp"
#include "support/Patience.hpp"
#include "support/Qml/QtWarningsFail.hpp"
#include "support/VorlanexUI/DisplayTest.hpp"
#include "support/VorlanexUI/SpyDefaultsBackend.hpp"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

namespace vorlanex {
namespace {

// The shadow-only layer drawn by OpenGL on a white window: the shadow shows around the shape and
// never inside it, where the window stays white to the last pixel.
class SoftShadowOnlyDisplayTest : public test::DisplayTest {
protected:
    void SetUp() override {
        test::DisplayTest::SetUp();
        if (IsSkipped()) return;
        VorlanexThemeStore::setShared(&store);
        store.apply();
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    }
    void TearDown() override {
        layer.reset();
        window.reset();
        VorlanexThemeStore::setShared(nullptr);
    }

    beamwisp::test::QtWarningsFail warnings;
    test::SpyDefaults stored;
    AppearanceEnvironment desktop;
    VorlanexThemeStore store{*stored.defaults, desktop};
    SoftGlassBridge glass;
    // The layer of `elevation`'s light shadow, 120 square at `position` on a white window 240
    // square, as drawn by OpenGL; a null image when it could not be drawn.
    QImage drawn(SoftElevation elevation, QPointF position) {
        window = std::make_unique<QQuickWindow>();
        window->setColor(Qt::white);
        window->resize(240, 240);
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Vorlanex/SoftShadowOnly.qml")));
        layer.reset(qobject_cast<QQuickItem*>(component.createWithInitialProperties(
            {{"radius", 16}, {"shadow", QVariant::fromValue(glass.shadow(int(elevation), false))}})));
        EXPECT_NE(layer, nullptr) << component.errorString().toStdString();
        if (!layer) return {};
        layer->setParentItem(window->contentItem());
        layer->setPosition(position);
        layer->setSize({120, 120});
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get(), beamwisp::test::patienceMilliseconds)) return {};
        EXPECT_EQ(window->rendererInterface()->graphicsApi(), QSGRendererInterface::OpenGL);
        // Rendered now, the cached shadows with it.
        return window->grabWindow();
    }

    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<QQuickItem> layer;
};

TEST_F(SoftShadowOnlyDisplayTest, LeavesTheShapesInsideEmpty) {
    const QImage image = drawn(SoftElevation::floating, {60, 50});
    ASSERT_FALSE(image.isNull());

    // Every pixel of the shape's inside, down to 3 px from its edge (its corners' curve aside).
    for (int y = 53; y < 167; ++y)
        for (int x = 76; x < 164; ++x) ASSERT_EQ(image.pixelColor(x, y), QColor(Qt::white)) << "at " << x << ", " << y;
    for (int y = 66; y < 154; ++y) {
        ASSERT_EQ(image.pixelColor(63, y), QColor(Qt::white)) << "at 63, " << y;
        ASSERT_EQ(image.pixelColor(176, y), QColor(Qt::white)) << "at 176, " << y;
    }
    // Below the shape the ambient shadow darkens the window.
    EXPECT_LT(image.pixelColor(120, 178).lightness(), 250);
}

// A shape whose edge falls between pixels, as a card placed at half a pixel or a curved corner
// has it: the pixels the edge crosses show a light shadow at most, never a dark line of the shape.
TEST_F(SoftShadowOnlyDisplayTest, AnEdgeBetweenPixelsShowsNoDarkLine) {
    const QImage image = drawn(SoftElevation::card, {60.5, 50.5});
    ASSERT_FALSE(image.isNull());

    // The top edge's rows and the left edge's columns, down to where the ambient shadow, cast
    // downwards, starts to show beside the shape, and the top-left corner's curve between them.
    for (int x = 61; x < 180; ++x)
        for (int y = 49; y < 53; ++y) ASSERT_GE(image.pixelColor(x, y).lightness(), 235) << "at " << x << ", " << y;
    for (int y = 51; y < 110; ++y)
        for (int x = 59; x < 63; ++x) ASSERT_GE(image.pixelColor(x, y).lightness(), 235) << "at " << x << ", " << y;
    for (int y = 50; y < 68; ++y)
        for (int x = 60; x < 78; ++x) ASSERT_GE(image.pixelColor(x, y).lightness(), 235) << "at " << x << ", " << y;
}

}  // namespace
}  // namespace vorlanex

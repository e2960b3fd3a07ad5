#include "VorlanexUI/Glass/SoftGlassBridge.hpp"
#include "VorlanexUI/Theme/VorlanexThemeStore.hpp"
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
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<QQuickItem> layer;
};

TEST_F(SoftShadowOnlyDisplayTest, LeavesTheShapesInsideEmpty) {
    window = std::make_unique<QQuickWindow>();
    window->setColor(Qt::white);
    window->resize(240, 240);
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Vorlanex/SoftShadowOnly.qml")));
    layer.reset(qobject_cast<QQuickItem*>(component.createWithInitialProperties(
        {{"radius", 16}, {"shadow", QVariant::fromValue(glass.shadow(int(SoftElevation::floating), false))}})));
    ASSERT_NE(layer, nullptr) << component.errorString().toStdString();
    layer->setParentItem(window->contentItem());
    layer->setPosition({60, 50});
    layer->setSize({120, 120});
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_EQ(window->rendererInterface()->graphicsApi(), QSGRendererInterface::OpenGL);
    // Rendered now, the cached shadows with it.
    const QImage image = window->grabWindow();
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

}  // namespace
}  // namespace vorlanex

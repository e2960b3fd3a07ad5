#include "VorlanexUI/Qml/ThemeScope.hpp"
#include "VorlanexUI/Symbols/VorlanexSymbols.hpp"
#include "VorlanexUI/Theme/ThemeCache.hpp"
#include "VorlanexUI/Theme/VorlanexThemeColor.hpp"
#include "VorlanexUI/Theme/VorlanexThemeStore.hpp"
#include "support/Qml/QmlWindow.hpp"
#include "support/Qml/QtWarningsFail.hpp"
#include "support/VorlanexUI/SpyDefaultsBackend.hpp"

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

namespace vorlanex {
namespace {

// Glass controls drawn by the software renderer offscreen, in an appearance of the test's own,
// driven by synthesized pointer and key events.
class SoftGlassControlsTest : public testing::Test {
protected:
    SoftGlassControlsTest() {
        VorlanexThemeStore::setShared(&store);
        store.apply();
        views.engine.addImageProvider(QString::fromLatin1(VorlanexSymbols::providerName), new VorlanexSymbolProvider);
    }
    ~SoftGlassControlsTest() override {
        views.window.reset();
        VorlanexThemeStore::setShared(nullptr);
        ThemeCache::publish(VorlanexTheme::system());
    }

    // `body` inside an item drawn in `appearance`, over a white window of 320 × 200.
    QQuickItem* show(const QString& body, const Appearance& appearance = {}) {
        environment.setDesktop(appearance);
        QQmlComponent component(&views.engine);
        component.setData(QStringLiteral("import QtQuick\nimport QtQuick.Controls\nimport Vorlanex\n"
                                         "Item { required property var environment; "
                                         "ThemeScope.environment: environment\n%1\n}")
                              .arg(body)
                              .toUtf8(),
                          QUrl());
        QQuickItem* root = views.make(component, {{"environment", QVariant::fromValue(&environment)}});
        if (!root) return nullptr;
        views.window->resize(320, 200);
        views.window->setColor(Qt::white);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(views.window.get()));
        QTest::mouseMove(views.window.get(), QPoint(310, 190));
        return root;
    }
    void reset() {
        views.window.reset();
        views.window = std::make_unique<QQuickWindow>();
    }
    QColor pixel(QPoint at) { return views.window->grabWindow().pixelColor(at); }
    // The first item of that name in the window's item tree (delegates are not QObject children).
    QQuickItem* named(const char* name, QQuickItem* from = nullptr) {
        if (!from) from = views.window->contentItem();
        if (from->objectName() == QLatin1String(name)) return from;
        for (QQuickItem* child : from->childItems())
            if (QQuickItem* found = named(name, child)) return found;
        return nullptr;
    }
    void click(QPoint at) { QTest::mouseClick(views.window.get(), Qt::LeftButton, {}, at); }
    // Springs settle within half a second; the reduced curve in 0.15 s.
    static void settle() { QTest::qWait(600); }

    beamwisp::test::QtWarningsFail warnings;
    test::SpyDefaults stored;
    AppearanceEnvironment desktop;
    VorlanexThemeStore store{*stored.defaults, desktop};
    AppearanceEnvironment environment;
    beamwisp::test::QmlWindow views;
};

TEST_F(SoftGlassControlsTest, IconButtonDrawsItsSymbolInItsForeground) {
    ASSERT_NE(show("SoftIconButton { objectName: \"button\"; x: 20; y: 20; symbol: \"plus\"; text: \"Attach\" }"),
              nullptr);
    settle();
    auto* glyph = named("glyph");
    ASSERT_NE(glyph, nullptr);
    EXPECT_EQ(glyph->property("status").toInt(), 1) << glyph->property("source").toString().toStdString();
    const QImage image = views.window->grabWindow();
    int darkest = 255;
    for (int y = 20; y < 48; ++y)
        for (int x = 20; x < 48; ++x) darkest = std::min(darkest, image.pixelColor(x, y).red());
    EXPECT_LT(darkest, 140);  // black at 0.55 over white, where the plus covers
}

// The entrance plays once, when the view first shows: hidden and shown again it stays; a new view
// plays it again.
TEST_F(SoftGlassControlsTest, AppearPlaysOncePerView) {
    QQuickItem* root =
        show("property bool on: true\n"
             "Loader { active: parent.on; sourceComponent: Component { SoftAppear { objectName: \"appear\"; "
             "x: 20; y: 20; delay: 0.1; Rectangle { width: 40; height: 40; color: \"black\" } } } }");
    ASSERT_NE(root, nullptr);
    auto* appear = named("appear");
    ASSERT_NE(appear, nullptr);
    EXPECT_DOUBLE_EQ(appear->opacity(), 0);
    EXPECT_DOUBLE_EQ(appear->scale(), 0.96);
    QTest::qWait(60);  // still waiting out its delay
    EXPECT_DOUBLE_EQ(appear->opacity(), 0);
    settle();
    EXPECT_NEAR(appear->opacity(), 1, 1e-6);
    EXPECT_NEAR(appear->scale(), 1, 1e-6);
    EXPECT_EQ(appear->width(), 40);  // the content's size, whatever the scale

    appear->setVisible(false);
    appear->setVisible(true);
    EXPECT_DOUBLE_EQ(appear->opacity(), 1);

    root->setProperty("on", false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    root->setProperty("on", true);
    appear = named("appear");
    ASSERT_NE(appear, nullptr);
    EXPECT_DOUBLE_EQ(appear->opacity(), 0);
    settle();
    EXPECT_NEAR(appear->opacity(), 1, 1e-6);
}

}  // namespace
}  // namespace vorlanex

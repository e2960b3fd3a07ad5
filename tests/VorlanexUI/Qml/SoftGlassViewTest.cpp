#include "VorlanexUI/Qml/ThemeScope.hpp"
#include "VorlanexUI/Theme/ThemeCache.hpp"
#include "VorlanexUI/Theme/VorlanexThemeColor.hpp"
#include "VorlanexUI/Theme/VorlanexThemeStore.hpp"
#include "support/Patience.hpp"
#include "support/Qml/Animations.hpp"
#include "support/Qml/QmlWindow.hpp"
#include "support/Qml/QtWarningsFail.hpp"
#include "support/VorlanexUI/SpyDefaultsBackend.hpp"

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace vorlanex {
namespace {

// Glass surfaces drawn by the software renderer offscreen, in an appearance of the test's own.
// (That renderer has no shader effects: shadows are checked by their layers, not their pixels.)
class SoftGlassViewTest : public testing::Test {
protected:
    SoftGlassViewTest() {
        VorlanexThemeStore::setShared(&store);
        store.apply();
    }
    ~SoftGlassViewTest() override {
        views.window.reset();
        VorlanexThemeStore::setShared(nullptr);
        ThemeCache::publish(VorlanexTheme::system());
    }

    // `body` is placed at (20, 20) in an item drawn in `appearance`, over a window of `background`.
    QQuickItem* show(const QString& body, const Appearance& appearance, QColor background = Qt::black) {
        environment.setDesktop(appearance);
        QQmlComponent component(&views.engine);
        component.setData(QStringLiteral("import QtQuick\nimport Vorlanex\n"
                                         "Item { required property var environment; "
                                         "ThemeScope.environment: environment\n%1\n}")
                              .arg(body)
                              .toUtf8(),
                          QUrl());
        QQuickItem* root = views.make(component, {{"environment", QVariant::fromValue(&environment)}});
        if (!root) return nullptr;
        views.window->resize(240, 140);
        views.window->setColor(background);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(views.window.get(), beamwisp::test::patienceMilliseconds));
        return root;
    }
    QColor pixel(QPoint at) { return views.window->grabWindow().pixelColor(at); }
    template <typename T = QQuickItem>
    T* named(const char* name) {
        return views.window->findChild<T*>(QString::fromLatin1(name));
    }
    static void expectNear(const QColor& actual, const QColor& expected, int tolerance = 3) {
        EXPECT_NEAR(actual.red(), expected.red(), tolerance) << actual.name().toStdString();
        EXPECT_NEAR(actual.green(), expected.green(), tolerance) << actual.name().toStdString();
        EXPECT_NEAR(actual.blue(), expected.blue(), tolerance) << actual.name().toStdString();
    }

    beamwisp::test::QtWarningsFail warnings;
    test::SpyDefaults stored;
    AppearanceEnvironment desktop;
    VorlanexThemeStore store{*stored.defaults, desktop};
    AppearanceEnvironment environment;
    beamwisp::test::QmlWindow views;
};

// Under reduce transparency a panel is the opaque surface colour with a faint line inside its
// edge, whatever its material and tint.
TEST_F(SoftGlassViewTest, SolidPanelInBothSchemes) {
    struct Case {
        const char* name;
        bool dark;
        QColor surface;
    };
    const Case cases[] = {{"light", false, hexColor(0xF6F6F5)}, {"dark", true, hexColor(0x282827)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(show("SoftGlassPanel { x: 20; y: 20; width: 160; height: 80; radius: 22; "
                       "material: SoftGlassMaterial.Clear; tint: \"red\"; interactive: true }",
                       {c.dark, false, false, true}),
                  nullptr);
        expectNear(pixel({100, 60}), c.surface, 1);
        EXPECT_FALSE(named("tint")->isVisible());
        EXPECT_TRUE(named("inner")->isVisible());
        EXPECT_FALSE(named("outer")->isVisible());
        // The inner line darkens (light) or lightens (dark) the edge's pixel column.
        const QColor edge = pixel({20, 60});
        if (c.dark)
            EXPECT_GT(edge.red(), c.surface.red());
        else
            EXPECT_LT(edge.red(), c.surface.red());
        EXPECT_GE(std::abs(edge.red() - c.surface.red()), 2);
        // Nothing of the panel outside its edge (no outer line).
        expectNear(pixel({18, 60}), Qt::black, 1);
        views.window.reset();
        views.window = std::make_unique<QQuickWindow>();
    }
}

// A material panel lets the window through and washes its tint over it; a flat one has no
// shadow-only layer at all, a raised one has.
TEST_F(SoftGlassViewTest, MaterialPanelAndItsShadowLayer) {
    ASSERT_NE(show("SoftGlassPanel { x: 20; y: 20; width: 160; height: 80; radius: 22; "
                   "elevation: SoftElevation.Flat; tint: \"#0000ff\" }",
                   {false, false, false, false}),
              nullptr);
    auto* shadow = named("shadow");
    ASSERT_NE(shadow, nullptr);
    EXPECT_FALSE(shadow->property("active").toBool());
    EXPECT_EQ(shadow->childItems().size(), 0);
    // Regular material: 0xF6F6F5 at 0.92 over black, then blue at 0.08.
    const double surface = 0xF6 * 0.92;
    expectNear(pixel({100, 60}), QColor::fromRgbF(float(surface * 0.92 / 255), float(0xF6 * 0.92 * 0.92 / 255),
                                                  float((0xF5 * 0.92 * 0.92 + 255 * 0.08) / 255)));
    EXPECT_TRUE(named("tint")->isVisible());

    named("shadow")->parentItem()->setProperty("elevation", 2);  // panel
    EXPECT_TRUE(shadow->property("active").toBool());
    // The layer reaches |8| + 3 × 12 + 4 beyond the panel, and cuts the panel's shape out.
    auto* mask = named("shadowMask");
    ASSERT_NE(mask, nullptr);
    EXPECT_DOUBLE_EQ(mask->x(), -48);
    EXPECT_DOUBLE_EQ(mask->width(), 160 + 96);
    EXPECT_TRUE(mask->property("invert").toBool());
}

// A shadow layer under a hidden item (a button that is not prominent, a row not shown yet) makes
// no blurs, so a window that shows none loads no effects; they are made as the layer shows, in
// the same turn, and kept when it hides again.
TEST_F(SoftGlassViewTest, AShadowLayerMakesItsBlursWhenItFirstShows) {
    ASSERT_NE(show("Item { objectName: \"row\"; visible: false; width: 160; height: 80\n"
                   "    SoftShadowOnly { anchors.fill: parent; radius: 16; "
                   "shadow: SoftGlass.shadow(SoftElevation.Card, false) } }",
                   {false, false, false, false}),
              nullptr);
    EXPECT_EQ(named("shadowMask"), nullptr);
    EXPECT_EQ(named("contact"), nullptr);

    named("row")->setVisible(true);
    auto* mask = named("shadowMask");
    ASSERT_NE(mask, nullptr);
    EXPECT_NE(named("contact"), nullptr);
    EXPECT_NE(named("ambient"), nullptr);
    // The blurs follow the layer's size and shadow from then on.
    const double outset = mask->width() - 160;
    EXPECT_GT(outset, 0);
    named("row")->setWidth(200);
    EXPECT_DOUBLE_EQ(mask->width(), 200 + outset);

    named("row")->setVisible(false);
    EXPECT_EQ(named("shadowMask"), mask);
}

// A card is its fill, never a material; under increased contrast it wears a 1-point line just
// outside its edge and none inside.
TEST_F(SoftGlassViewTest, CardFillsAndContrastLine) {
    ASSERT_NE(show("SoftGlassCard { x: 20; y: 20; width: 160; height: 80 }", {false, true, false, true}, Qt::white),
              nullptr);
    expectNear(pixel({100, 60}), Qt::white, 0);                          // reduce transparency plays no part
    expectNear(pixel({20, 60}), Qt::white, 0);                           // no inner line
    expectNear(pixel({19, 60}), QColor::fromRgbF(0.78f, 0.78f, 0.78f));  // black at 0.22, one point wide
    expectNear(pixel({17, 60}), Qt::white, 0);
    EXPECT_FALSE(named("inner")->isVisible());

    views.window.reset();
    views.window = std::make_unique<QQuickWindow>();
    ASSERT_NE(show("SoftGlassCard { x: 20; y: 20; width: 160; height: 80 }", {true, false, false, false}), nullptr);
    expectNear(pixel({100, 60}), hexColor(0x2A2A29), 1);
    views.window.reset();
    views.window = std::make_unique<QQuickWindow>();
    ASSERT_NE(show("SoftGlassCard { x: 20; y: 20; width: 160; height: 80; padding: 0; fill: \"#336699\" }",
                   {true, false, false, false}),
              nullptr);
    expectNear(pixel({100, 60}), hexColor(0x336699), 1);
}

// The lines and the shadow lie over and under a panel's content, and take none of its clicks.
TEST_F(SoftGlassViewTest, ClickAtThePanelsEdgeReachesTheControl) {
    QQuickItem* root = show("SoftGlassPanel { x: 20; y: 20; width: 160; height: 80; radius: 22\n"
                            "  MouseArea { objectName: \"control\"; anchors.fill: parent; "
                            "    property int clicks: 0; onClicked: clicks++ } }",
                            {false, true, false, false});
    ASSERT_NE(root, nullptr);
    QTest::mouseClick(views.window.get(), Qt::LeftButton, {}, QPoint(20, 60));  // on the line
    QTest::mouseClick(views.window.get(), Qt::LeftButton, {}, QPoint(100, 20));
    EXPECT_EQ(named("control")->property("clicks").toInt(), 2);
}

// Liquid glass is allowed unless a subtree refuses it; the refusal holds below, not beside.
TEST_F(SoftGlassViewTest, ASubtreeRefusesLiquidGlass) {
    QQuickItem* root = show("readonly property bool outside: sibling.ThemeScope.softGlassAllowsLiquidGlass\n"
                            "readonly property bool inside: grandchild.ThemeScope.softGlassAllowsLiquidGlass\n"
                            "Item { id: sibling }\n"
                            "Item { ThemeScope.softGlassAllowsLiquidGlass: false; Item { Item { id: grandchild } } }",
                            {});
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->property("outside").toBool());
    EXPECT_FALSE(root->property("inside").toBool());
}

class SoftHoverTest : public SoftGlassViewTest {
protected:
    QQuickItem* hoverOver(const QString& properties, const Appearance& appearance = {}) {
        QQuickItem* root = show(QStringLiteral("SoftHover { objectName: \"hover\"; x: 20; y: 20; %1\n"
                                               "  Rectangle { width: 100; height: 26; color: \"transparent\" } }")
                                    .arg(properties),
                                appearance);
        QTest::mouseMove(views.window.get(), QPoint(200, 120));
        return root ? named("hover") : nullptr;
    }
    double scale() { return named("hover")->childItems().at(0)->scale(); }
    double washOpacity() { return named("wash")->opacity(); }
    // Springs settle within half a second; the reduced curve in 0.15 s.
    static void settle() { beamwisp::test::playAnimations(std::chrono::milliseconds(600)); }
};

TEST_F(SoftHoverTest, LiftIsHeldWithinOneAndOneFiftieth) {
    struct Case {
        const char* name;
        double requested, scale;
    };
    const Case cases[] = {{"beyond 1.02", 1.5, 1.02}, {"below 1 never shrinks", 0.9, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(hoverOver(QStringLiteral("effect: SoftHoverEffect.Lift; liftScale: %1").arg(c.requested)), nullptr);
        QTest::mouseMove(views.window.get(), QPoint(60, 30));
        settle();
        EXPECT_NEAR(scale(), c.scale, 1e-6);
        // The layout size is the content's, whatever the scale.
        EXPECT_DOUBLE_EQ(named("hover")->width(), 100);
        QTest::mouseMove(views.window.get(), QPoint(200, 120));
        settle();
        EXPECT_NEAR(scale(), 1, 1e-6);
        views.window.reset();
        views.window = std::make_unique<QQuickWindow>();
    }
}

// Disabled, nothing shows however long the pointer stays; enabled under the pointer, the effect
// shows at once, without the pointer moving.
TEST_F(SoftHoverTest, ReenablingUnderThePointer) {
    QQuickItem* hover = hoverOver("effect: SoftHoverEffect.LiftAndFill; liftScale: 1.02; radius: 13; isEnabled: false");
    ASSERT_NE(hover, nullptr);
    QTest::mouseMove(views.window.get(), QPoint(60, 30));
    settle();
    EXPECT_TRUE(hover->property("hovering").toBool());
    EXPECT_DOUBLE_EQ(scale(), 1);
    EXPECT_DOUBLE_EQ(washOpacity(), 0);
    hover->setProperty("isEnabled", true);
    beamwisp::test::playAnimations(std::chrono::milliseconds(50));
    EXPECT_GT(washOpacity(), 0);  // animated, under way
    EXPECT_LT(washOpacity(), 1);
    settle();
    EXPECT_NEAR(scale(), 1.02, 1e-6);
    EXPECT_NEAR(washOpacity(), 1, 1e-6);
    // The wash is the hover fill, black at 0.10 in light, scaled with the content.
    const QColor wash = named("wash")->property("fillColor").value<QColor>();
    EXPECT_NEAR(wash.alphaF(), 0.10, 0.003);
    EXPECT_EQ(named("wash")->parentItem(), hover->childItems().at(0));
}

TEST_F(SoftHoverTest, ReduceMotionFadesTheWashWithoutScaling) {
    QQuickItem* hover =
        hoverOver("effect: SoftHoverEffect.LiftAndFill; liftScale: 1.02; radius: 13", {true, true, true, false});
    ASSERT_NE(hover, nullptr);
    QTest::mouseMove(views.window.get(), QPoint(60, 30));
    settle();
    EXPECT_DOUBLE_EQ(scale(), 1);
    EXPECT_NEAR(washOpacity(), 1, 1e-6);
    // Dark and increased contrast: white at 0.18.
    const QColor wash = named("wash")->property("fillColor").value<QColor>();
    EXPECT_EQ(wash.rgb(), QColor(Qt::white).rgb());
    EXPECT_NEAR(wash.alphaF(), 0.18, 0.003);
    QTest::mouseMove(views.window.get(), QPoint(200, 120));
    settle();
    EXPECT_NEAR(washOpacity(), 0, 1e-6);
}

}  // namespace
}  // namespace vorlanex

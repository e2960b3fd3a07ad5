#include "VorlanexUI/Flat/VorlanexFlat.hpp"
#include "VorlanexUI/Glass/SoftGlassBridge.hpp"
#include "VorlanexUI/Help/VorlanexAboutModel.hpp"
#include "VorlanexUI/Qml/ThemeScope.hpp"
#include "VorlanexUI/Settings/VorlanexAppearanceSettingsModel.hpp"
#include "VorlanexUI/Symbols/VorlanexSymbols.hpp"
#include "VorlanexUI/Theme/ThemeCache.hpp"
#include "VorlanexUI/Theme/VorlanexThemeColor.hpp"
#include "support/Qml/QmlWindow.hpp"
#include "support/Qml/QtWarningsFail.hpp"
#include "support/VorlanexUI/SpyDefaultsBackend.hpp"

#include <gtest/gtest.h>

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <map>

namespace vorlanex {
namespace {

class QmlTest : public testing::Test {
protected:
    QmlTest() {
        VorlanexThemeStore::setShared(&store);
        store.apply();
        // Symbols come from our own provider, as in the program.
        engine.addImageProvider(QString::fromLatin1(VorlanexSymbols::providerName), new VorlanexSymbolProvider);
    }
    ~QmlTest() override {
        views.window.reset();
        VorlanexThemeStore::setShared(nullptr);
        ThemeCache::publish(VorlanexTheme::system());
    }

    QQuickItem* make(QQmlComponent& component, const QVariantMap& properties = {}) {
        return views.make(component, properties);
    }

    beamwisp::test::QtWarningsFail warnings;
    test::SpyDefaults stored;
    AppearanceEnvironment desktop;
    VorlanexThemeStore store{*stored.defaults, desktop};
    VorlanexAppearanceSettingsModel model{store, store.environment()};
    VorlanexAboutModel about{"Beamwisp", "Keep Awake", {"2.1", "57", "© Vorlanex", {}}};
    beamwisp::test::QmlWindow views;
    QQmlEngine& engine = views.engine;
    SoftGlassBridge glass;
};

TEST_F(QmlTest, EveryFileOfTheModuleLoads) {
    const std::map<QString, QVariantMap> properties{
        {"VorlanexText.qml", {{"text", "Text"}, {"textStyle", "numeral"}}},
        {"ThemeSwatch.qml",
         {{"name", "Graphite"},
          {"selected", true},
          {"cardColor", QColor(Qt::white)},
          {"chipColor", QColor(Qt::gray)},
          {"linesColor", QColor(Qt::black)},
          {"accentColor", QColor(Qt::blue)}}},
        {"VorlanexAppearanceSettings.qml", {{"model", QVariant::fromValue(&model)}}},
        {"VorlanexAboutView.qml", {{"model", QVariant::fromValue(&about)}}},
        {"VorlanexButton.qml", {{"text", "Start"}, {"prominent", true}}},
        {"VorlanexCard.qml", {}},
        {"SoftSquircle.qml", {{"radius", 8}, {"fillColor", QColor(Qt::white)}}},
        {"SoftHairlineOverlay.qml",
         {{"radius", 8},
          {"hairline", QVariant::fromValue(glass.hairline(int(SoftSurfaceKind::material), true, false))}}},
        {"SoftShadowOnly.qml",
         {{"radius", 8}, {"shadow", QVariant::fromValue(glass.shadow(int(SoftElevation::floating), false))}}},
        {"SoftGlassGroup.qml", {}},
        {"SoftGlassPanel.qml", {{"radius", 22}, {"tint", QColor(Qt::blue)}}},
        {"SoftGlassCard.qml", {{"fill", QColor(Qt::gray)}}},
        {"SoftHover.qml", {{"effect", 2}, {"radius", 6}}},
        {"SoftNumberAnimation.qml", {{"role", int(SoftMotionRole::pop)}}},
        {"VorlanexSymbol.qml", {{"name", "checkmark.circle.fill"}, {"color", QColor(Qt::red)}}},
        {"VorlanexSectionHeader.qml", {{"title", "Recent"}}},
        {"VorlanexEmptyState.qml",
         {{"systemImage", "clock"}, {"title", "Nothing yet"}, {"message", "Sessions show up here."}}},
        {"VorlanexPill.qml", {{"text", "On"}, {"systemImage", "sparkles"}, {"tinted", true}}},
        {"VorlanexPulseDot.qml", {{"size", 8}}},
        {"VorlanexCheckPop.qml", {{"trigger", 3}}},
        {"VorlanexRollingNumber.qml", {{"value", 9}}},
        {"VorlanexAppear.qml", {{"index", 40}}},
        {"VorlanexShimmer.qml", {}},
        {"VorlanexBeamBackground.qml", {}},
    };
    const auto files = QDir(QStringLiteral(":/qt/qml/Vorlanex")).entryList({QStringLiteral("*.qml")});
    ASSERT_FALSE(files.isEmpty());
    for (const auto& file : files) {
        SCOPED_TRACE(file.toStdString());
        ASSERT_TRUE(properties.count(file)) << "a QML file without a load case";
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Vorlanex/") + file));
        if (file == "SoftNumberAnimation.qml") {  // an animation, not an item
            std::unique_ptr<QObject> animation(component.createWithInitialProperties(properties.at(file)));
            EXPECT_NE(animation, nullptr) << component.errorString().toStdString();
            continue;
        }
        EXPECT_NE(make(component, properties.at(file)), nullptr);
    }
    // Choosing a fixed theme redraws the section in place without warnings.
    model.chooseTheme("nord");
    QCoreApplication::processEvents();
}

// A scope set on an item holds for its subtree, follows later changes and leaves the rest alone.
TEST_F(QmlTest, ThemeScopeOverridesASubtree) {
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import Vorlanex
        Item {
            id: root
            readonly property color outside: sibling.ThemeScope.colors.text
            readonly property color inside: grandchild.ThemeScope.colors.background
            readonly property bool insideDark: grandchild.ThemeScope.dark
            Item { id: sibling }
            Item { id: scoped; objectName: "scoped"; ThemeScope.themeID: "midnight"; Item { Item { id: grandchild } } }
        }
    )",
                      QUrl());
    QQuickItem* root = make(component);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->property("inside").value<QColor>(), hexColor(0x0B0E14));
    EXPECT_FALSE(root->property("insideDark").toBool());

    auto* scoped = root->findChild<QQuickItem*>(QStringLiteral("scoped"));
    auto* scope = qobject_cast<ThemeScope*>(qmlAttachedPropertiesObject<ThemeScope>(scoped));
    AppearanceEnvironment dark(desktop, true);
    scope->setEnvironment(&dark);
    scope->setThemeID(QStringLiteral("graphite"));
    EXPECT_TRUE(root->property("insideDark").toBool());
    EXPECT_EQ(root->property("inside").value<QColor>(), hexColor(0x1A1A1C));

    // Outside the scope: the store's theme in the store's appearance.
    store.setThemeID("paper");
    EXPECT_EQ(root->property("outside").value<QColor>(), hexColor(0x2B2722));
    EXPECT_EQ(root->property("inside").value<QColor>(), hexColor(0x1A1A1C));
    scope->setEnvironment(nullptr);
}

}  // namespace
}  // namespace vorlanex

namespace vorlanex {
namespace {

// One pixel per component state, drawn by the software renderer offscreen.
class ComponentPixelTest : public QmlTest {
protected:
    QQuickItem* place(const char* file, const QVariantMap& properties, QRectF geometry) {
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Vorlanex/") + file));
        QQuickItem* item = make(component, properties);
        if (!item) return nullptr;
        views.window->resize(200, 100);
        views.window->setColor(Qt::black);
        item->setPosition(geometry.topLeft());
        item->setSize(geometry.size());
        EXPECT_TRUE(QTest::qWaitForWindowExposed(views.window.get()));
        return item;
    }
    QColor pixel(QPoint at) {
        QTest::qWait(400);  // let springs settle
        return views.window->grabWindow().pixelColor(at);
    }
    static void expectNear(const QColor& actual, const QColor& expected) {
        EXPECT_NEAR(actual.red(), expected.red(), 3) << actual.name().toStdString();
        EXPECT_NEAR(actual.green(), expected.green(), 3) << actual.name().toStdString();
        EXPECT_NEAR(actual.blue(), expected.blue(), 3) << actual.name().toStdString();
    }
};

TEST_F(ComponentPixelTest, QuietButtonTurnsDarkerUnderThePointer) {
    ASSERT_NE(place("VorlanexButton.qml", {{"text", "Go"}}, {20, 20, 120, 40}), nullptr);
    expectNear(pixel({26, 40}), hexColor(0xF4F4F5));
    QTest::mouseMove(views.window.get(), QPoint(80, 40));
    expectNear(pixel({26, 40}), hexColor(0xE4E4E7));
}

TEST_F(ComponentPixelTest, DisabledProminentButtonIsTheAccentAtReducedOpacity) {
    ASSERT_NE(place("VorlanexButton.qml", {{"text", "Go"}, {"prominent", true}, {"enabled", false}}, {20, 20, 120, 40}),
              nullptr);
    QTest::mouseMove(views.window.get(), QPoint(80, 40));  // no hover layer while disabled
    const QColor accent = VorlanexAccent::defaultValue().solid();
    expectNear(pixel({26, 40}), QColor::fromRgbF(accent.redF() * 0.45f, accent.greenF() * 0.45f,
                                                 accent.blueF() * 0.45f));  // over black
}

TEST_F(ComponentPixelTest, LiftingCardRisesUnderThePointer) {
    QQuickItem* card = place("VorlanexCard.qml", {}, {20, 20, 160, 60});
    ASSERT_NE(card, nullptr);
    expectNear(pixel({100, 19}), Qt::black);
    QTest::mouseMove(views.window.get(), QPoint(100, 50));
    const QColor lifted = pixel({100, 19});
    EXPECT_TRUE(card->property("lifted").toBool());
    expectNear(lifted, Qt::white);
}

}  // namespace
}  // namespace vorlanex

#include "Beamwisp/HUD/HUDWindow.hpp"
#include "Beamwisp/HotKeys/HotKeyCenter.hpp"
#include "Beamwisp/HotKeys/HotKeyRecorderModel.hpp"
#include "BeamwispKit/Preferences/BeamwispDefaults.hpp"
#include "Foundation/UserDefaults.hpp"
#include "Linux/Keys/X11KeyGrabs.hpp"
#include "VorlanexUI/Qml/ThemeScope.hpp"
#include "VorlanexUI/Symbols/VorlanexSymbols.hpp"
#include "VorlanexUI/Theme/ThemeCache.hpp"
#include "VorlanexUI/Theme/VorlanexThemeStore.hpp"
#include "support/Qml/QmlWindow.hpp"
#include "support/Qml/QtWarningsFail.hpp"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <QtMath>

#include <map>
#include <utility>
#include <vector>

namespace beamwisp {
namespace {

// Every file of the module made in a window, with the theme store the program sets up first.
class ViewsLoadTest : public ::testing::Test {
protected:
    ViewsLoadTest() {
        views.engine.addImageProvider(QString::fromLatin1(vorlanex::VorlanexSymbols::providerName),
                                      new vorlanex::VorlanexSymbolProvider({QStringLiteral("/usr/share")}));
        vorlanex::VorlanexThemeStore::setShared(&store);
        store.apply();
    }
    ~ViewsLoadTest() override {
        views.window.reset();
        vorlanex::VorlanexThemeStore::setShared(nullptr);
        vorlanex::ThemeCache::publish(vorlanex::VorlanexTheme::system());
    }

    QQuickItem* make(const QString& file, const QVariantMap& properties) {
        QQmlComponent component(&views.engine, QUrl(QStringLiteral("qrc:/qt/qml/Beamwisp/") + file));
        return views.make(component, properties);
    }

    test::QtWarningsFail warnings;
    std::unique_ptr<UserDefaults> defaults = UserDefaults::inMemory();
    vorlanex::AppearanceEnvironment desktop;
    vorlanex::VorlanexThemeStore store{*defaults, desktop};
    HotKeyCenter hotKeys{std::make_unique<UnavailableKeyGrabs>()};
    HotKeyRecorderModel toggleRecorder{HotKeyTarget::toggle, true, *defaults, hotKeys, [] {}};
    test::QmlWindow views;
};

TEST_F(ViewsLoadTest, EveryFileOfTheModuleLoads) {
    const std::map<QString, QVariantMap> properties{
        {"HotKeyRecorder.qml", {{"model", QVariant::fromValue(&toggleRecorder)}}},
        {"HUDPanel.qml", {{"title", "Keeping Awake"}, {"detail", "While make runs"}, {"symbol", "eye"}}},
        {"HUDView.qml", {{"title", "Awake"}, {"detail", ""}, {"symbol", ""}}},
        {"HolderIcon.qml", {{"symbol", "sparkles"}}},
        {"BeamGlassSurface.qml", {{"cornerRadius", 20}}},
        {"BeamGroupWell.qml", {{"hoverable", true}}},
        {"BeamHairline.qml", {}},
        {"ChipButton.qml", {{"text", "15m"}, {"selected", true}, {"compact", true}}},
        {"PresetSegmentButton.qml", {{"text", "1h"}, {"selected", true}}},
        {"RowButton.qml", {{"text", "Stop Everything"}}},
    };
    const auto files = QDir(QStringLiteral(":/qt/qml/Beamwisp")).entryList({QStringLiteral("*.qml")});
    ASSERT_FALSE(files.isEmpty());
    for (const auto& file : files) {
        SCOPED_TRACE(file.toStdString());
        ASSERT_TRUE(properties.count(file)) << "a QML file without a load case";
        EXPECT_NE(make(file, properties.at(file)), nullptr);
    }
}

TEST_F(ViewsLoadTest, TheRecordButtonReadsByState) {
    QQuickItem* row = make("HotKeyRecorder.qml", {{"model", QVariant::fromValue(&toggleRecorder)}});
    ASSERT_NE(row, nullptr);
    auto* record = row->findChild<QQuickItem*>(QStringLiteral("record"));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->property("text").toString(), "Record Shortcut");
    toggleRecorder.startRecording();
    EXPECT_EQ(record->property("text").toString(), "Press Keys…");
    toggleRecorder.stopRecording();
    toggleRecorder.useSuggestion();
    EXPECT_EQ(record->property("text").toString(), "Ctrl+Alt+Super+A");
    // Unavailable here: the bound shortcut failed, and the row says why.
    hotKeys.apply(HotKeyMap::fromStoredString(defaults->string(BeamwispDefaults::hotKeys)));
    EXPECT_EQ(toggleRecorder.warning(), "Global shortcuts aren't available in this desktop session.");
}

TEST_F(ViewsLoadTest, HolderIconTakesTheApplicationIconWhereOneIsDrawn) {
    QQmlComponent appIcon(&views.engine);
    appIcon.setData(
        "import QtQuick\nItem { objectName: \"appIcon\"; property string appID; property string placeholder }", QUrl());
    QQuickItem* icon = make("HolderIcon.qml", {{"symbol", "macwindow"}, {"appID", "firefox-esr"}});
    ASSERT_NE(icon, nullptr);
    auto* symbol = icon->findChild<QQuickItem*>(QStringLiteral("kindSymbol"));
    ASSERT_NE(symbol, nullptr);
    // Until an icon component is handed in, the kind symbol stands for the application.
    EXPECT_TRUE(symbol->isVisible());
    icon->setProperty("appIcon", QVariant::fromValue(&appIcon));
    auto* drawn = icon->findChild<QQuickItem*>(QStringLiteral("appIcon"));
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->property("appID").toString(), "firefox-esr");
    EXPECT_EQ(drawn->property("placeholder").toString(), "macwindow");
    EXPECT_FALSE(symbol->isVisible());
}

// Screen readers hear each display: an alert from the window's content, named with the title and
// the detail.
std::vector<std::pair<QAccessible::Event, QString>> alerts;
void recordAlert(QAccessibleEvent* event) {
    if (event->type() != QAccessible::Alert) return;
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(event->object());
    alerts.emplace_back(event->type(), element ? element->text(QAccessible::Name) : QString());
}

TEST_F(ViewsLoadTest, TheHeadsUpWindowAnnouncesAndNeverTakesInput) {
    alerts.clear();
    // Qt hands events to update handlers only while a screen reader listens, which the offscreen
    // platform never has: the handler takes the events directly.
    HUDWindow hud([this]() -> QQmlEngine& { return views.engine; }, recordAlert);
    hud.show({"eye", "Keeping Awake", "While make runs"}, std::nullopt);
    hud.show({"", "Awake", ""}, std::nullopt);
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[0].second, "Keeping Awake, While make runs");
    EXPECT_EQ(alerts[1].second, "Awake");

    QQuickWindow* window = hud.window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->flags().testFlag(Qt::WindowTransparentForInput));
    EXPECT_TRUE(window->flags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(window->flags().testFlag(Qt::WindowStaysOnTopHint));
    // The window is the card and its margins; without a symbol the wisp stands in its place.
    auto* wisp = hud.root()->findChild<QQuickItem*>(QStringLiteral("wisp"));
    ASSERT_NE(wisp, nullptr);
    EXPECT_TRUE(wisp->isVisible());
    // The window fits the card whatever its text, right after the show; the card is drawn dark in
    // a light desktop.
    hud.show({"computermouse", "Right-Click for Durations", "Middle-click opens the panel."}, std::nullopt);
    for (const char* name : {"title", "detail"}) {
        SCOPED_TRACE(name);
        auto* text = hud.root()->findChild<QQuickItem*>(QString::fromLatin1(name));
        ASSERT_NE(text, nullptr);
        const QRectF drawn = text->mapRectToItem(hud.root(), QRectF(0, 0, text->implicitWidth(), text->height()));
        EXPECT_LE(drawn.right() + 16 + 32, window->width());
        auto* scope = qobject_cast<vorlanex::ThemeScope*>(qmlAttachedPropertiesObject<vorlanex::ThemeScope>(text));
        ASSERT_NE(scope, nullptr);
        EXPECT_TRUE(scope->dark());
    }
    EXPECT_FALSE(store.environment().dark());

    // A fade-out that a show interrupts never reports; one that ends does.
    int faded = 0;
    hud.fadeOut([&faded] { ++faded; });
    hud.show({"", "Awake", ""}, std::nullopt);
    hud.root()->setOpacity(1);
    hud.root()->setOpacity(0);
    EXPECT_EQ(faded, 0);
    hud.fadeOut([&faded] { ++faded; });
    hud.root()->setOpacity(1);
    hud.root()->setOpacity(0);
    EXPECT_EQ(faded, 1);
}

}  // namespace
}  // namespace beamwisp

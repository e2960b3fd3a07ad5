#include "Beamwisp/HotKeys/HotKeyCenter.hpp"
#include "Beamwisp/HotKeys/HotKeyRecorderModel.hpp"
#include "BeamwispKit/Preferences/BeamwispDefaults.hpp"
#include "Foundation/UserDefaults.hpp"
#include "Linux/Keys/X11KeyGrabs.hpp"
#include "VorlanexUI/Theme/ThemeCache.hpp"
#include "VorlanexUI/Theme/VorlanexThemeStore.hpp"
#include "support/Qml/QmlWindow.hpp"
#include "support/Qml/QtWarningsFail.hpp"

#include <gtest/gtest.h>

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <map>

namespace beamwisp {
namespace {

// Every file of the module made in a window, with the theme store the program sets up first.
class ViewsLoadTest : public ::testing::Test {
protected:
    ViewsLoadTest() {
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

}  // namespace
}  // namespace beamwisp

#include "Beamwisp/Views/SettingsWindow/SettingsWindow.hpp"
#include "Foundation/UserDefaults.hpp"
#include "VorlanexUI/Symbols/VorlanexSymbols.hpp"
#include "VorlanexUI/Theme/ThemeCache.hpp"
#include "VorlanexUI/Theme/VorlanexThemeStore.hpp"
#include "support/Qml/Eventually.hpp"
#include "support/Qml/ItemsNamed.hpp"
#include "support/Qml/QtWarningsFail.hpp"

#include <gtest/gtest.h>

#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>

#include <memory>

namespace beamwisp {
namespace {

// The settings window on a real X server, closed as the window system closes it: the same close
// event a window manager's close button sends.
class SettingsWindowX11Test : public ::testing::Test {
protected:
    SettingsWindowX11Test() {
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine.addImageProvider(QString::fromLatin1(vorlanex::VorlanexSymbols::providerName),
                                new vorlanex::VorlanexSymbolProvider({QStringLiteral("/usr/share")}));
        vorlanex::VorlanexThemeStore::setShared(&store);
        store.apply();
    }
    ~SettingsWindowX11Test() override {
        settings.reset();
        vorlanex::VorlanexThemeStore::setShared(nullptr);
        vorlanex::ThemeCache::publish(vorlanex::VorlanexTheme::system());
    }
    // Opened and drawn on the display; the window it opened in.
    QQuickWindow* open() {
        settings->show();
        QQuickWindow* window = settings->window();
        if (!window || !test::eventually([&] { return window->isExposed(); })) return nullptr;
        return window;
    }

    test::QtWarningsFail warnings;
    NotificationCenter center;
    std::unique_ptr<UserDefaults> defaults = UserDefaults::inMemory(center);
    vorlanex::AppearanceEnvironment desktop;
    vorlanex::VorlanexThemeStore store{*defaults, desktop};
    QQmlEngine engine;
    // No tab models: the window and its tab bar are what is looked at.
    std::unique_ptr<SettingsWindow> settings = std::make_unique<SettingsWindow>(SettingsWindow::Environment{
        .engine = [this]() -> QQmlEngine& { return engine; },
        .defaults = *defaults,
        .tabModels = {},
        .visibleHeight = {},
        .focused = {},
    });
};

TEST_F(SettingsWindowX11Test, AClosedWindowIsKeptWithoutItsViewsUntilReleased) {
    QQuickWindow* window = open();
    ASSERT_NE(window, nullptr);
    const QPointer<SettingsViewModel> firstView = settings->view();

    window->close();
    EXPECT_EQ(settings->window(), window) << "kept for a quick reopening";
    EXPECT_FALSE(window->isVisible());
    EXPECT_NE(window->handle(), nullptr) << "with its native window, which an accepted close destroys";
    // Bindings left without their model would warn here, failing the test.
    EXPECT_TRUE(test::eventually([&] {
        return !firstView && test::itemsNamed(window->contentItem(), QStringLiteral("tabBar")).isEmpty();
    })) << "its views go";

    ASSERT_EQ(open(), window) << "opened again in the kept window";
    EXPECT_NE(settings->view(), nullptr) << "with views made anew";
    settings->release();
    EXPECT_EQ(settings->window(), window) << "never while shown";

    window->close();
    settings->release();  // before the views' own turn to go: they go with the window, as quietly
    EXPECT_EQ(settings->window(), nullptr);
    EXPECT_NE(open(), nullptr) << "made anew after a release";
}

}  // namespace
}  // namespace beamwisp

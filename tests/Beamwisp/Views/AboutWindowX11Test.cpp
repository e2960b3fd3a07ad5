#include "Beamwisp/Views/SettingsWindow/SettingsWindow.hpp"
#include "VorlanexUI/Help/VorlanexAboutModel.hpp"
#include "VorlanexUI/Symbols/VorlanexSymbols.hpp"
#include "support/Linux/X11Windows.hpp"
#include "support/Qml/Eventually.hpp"
#include "support/Qml/QtWarningsFail.hpp"

#include <gtest/gtest.h>

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <utility>

namespace beamwisp {
namespace {

// The About window on a real X server: as large as its content, and fixed there, so that a window
// manager offers neither resizing nor a maximize button; asked for again, it is the same window.
// Nothing warns, when it is made or when it goes.
TEST(AboutWindowX11Test, FixedToItsContent) {
    const test::QtWarningsFail warnings;
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.addImageProvider(QString::fromLatin1(vorlanex::VorlanexSymbols::providerName),
                            new vorlanex::VorlanexSymbolProvider({QStringLiteral("/usr/share")}));
    AboutWindow about([&engine]() -> QQmlEngine& { return engine; },
                      [](QObject* parent) -> QObject* {
                          return new vorlanex::VorlanexAboutModel(
                              QStringLiteral("Beamwisp"), QStringLiteral("Keep Awake"),
                              {QStringLiteral("1.0"), QStringLiteral("1"), QStringLiteral("© Vorlanex"), QUrl()},
                              parent);
                      });
    about.show();
    QQuickWindow* window = about.window();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(test::eventually([&] { return window->isExposed(); }));
    EXPECT_EQ(window->title(), QStringLiteral("About Beamwisp"));
    ASSERT_EQ(window->contentItem()->childItems().size(), 1);
    const QQuickItem* view = window->contentItem()->childItems().front();
    EXPECT_EQ(window->size(), QSize(static_cast<int>(view->implicitWidth()), static_cast<int>(view->implicitHeight())));

    test::X11Windows x11(qEnvironmentVariable("DISPLAY").toStdString());
    ASSERT_TRUE(x11.isOpen());
    const auto hints = x11.sizeHints(static_cast<std::uint32_t>(window->winId()));
    EXPECT_EQ(QSize(hints.minimumWidth, hints.minimumHeight), window->size());
    EXPECT_EQ(QSize(hints.maximumWidth, hints.maximumHeight), window->size());
    EXPECT_FALSE(hints.maximizable);

    window->close();
    about.show();
    EXPECT_EQ(about.window(), window);

    // Escape and Ctrl+W close it as its close button does; it comes back when asked for.
    const std::pair<Qt::Key, Qt::KeyboardModifier> keys[] = {{Qt::Key_Escape, Qt::NoModifier},
                                                             {Qt::Key_W, Qt::ControlModifier}};
    for (const auto& [key, modifiers] : keys) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(test::eventually([&] { return window->isExposed() && window->isActive(); }));
        QTest::keyClick(window, key, modifiers);
        EXPECT_FALSE(window->isVisible());
        about.show();
        EXPECT_EQ(about.window(), window);
        EXPECT_TRUE(window->isVisible());
    }
}

}  // namespace
}  // namespace beamwisp

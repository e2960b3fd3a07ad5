/*
 * Takes one process picker through a whole life on a real X server: shown, shown again, closed
 * with Escape and shown once more. The picker gets its engine and its surroundings from functions,
 * and here these give it a fake process tree and fixed answers. What the window system does
 * arrives later than the call that causes it, so exposure, activation and destruction are waited
 * for before anything that depends on them is read.
 */
#include "Beamwisp/Views/KeepAwakeWhile/ProcessPickerWindow.hpp"
#include "Linux/Loop/PollLoop.hpp"
#include "VorlanexUI/Symbols/VorlanexSymbols.hpp"
#include "support/Linux/FakeProcTree.hpp"
#include "support/Linux/X11Windows.hpp"
#include "support/Qml/Eventually.hpp"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTest>

namespace beamwisp {
namespace {

// The picker's window on a real X server: asked for twice it is one window; closed, it goes with
// its list, and the next request starts with an empty search.
TEST(ProcessPickerWindowX11Test, OneWindowThatStartsEmptyAfterAClose) {
    test::FakeProcTree proc;
    proc.put({10, 1000, "/usr/bin/make", {"make", "-j4"}});
    PollLoop loop;
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.addImageProvider(QString::fromLatin1(vorlanex::VorlanexSymbols::providerName),
                            new vorlanex::VorlanexSymbolProvider({QStringLiteral("/usr/share")}));
    // Both functions refer to the locals above, so the picker is declared after them and is
    // destroyed before them.
    ProcessPickerWindow picker([&engine]() -> QQmlEngine& { return engine; },
                               [&] {
                                   // Built anew at each call, with a process table of its own over
                                   // the fake tree.
                                   return ProcessPickerModel::Surroundings{loop,
                                                                           ProcessTable(proc.root(), 100),
                                                                           [] { return Date{700'000'000}; },
                                                                           [](std::int32_t) { return false; },
                                                                           [] { return nullptr; },
                                                                           [] {},
                                                                           {},
                                                                           {},
                                                                           1000,
                                                                           1};
                               });
    picker.show();
    // Becomes null when the window is destroyed, which lets the test tell a destroyed window from
    // a hidden one.
    QPointer<QQuickWindow> first = picker.window();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(test::eventually([&] { return first->isExposed(); }));
    EXPECT_EQ(first->title(), QStringLiteral("Keep Awake While a Process Runs"));
    EXPECT_EQ(first->size(), QSize(560, 420));
    EXPECT_EQ(first->minimumSize(), QSize(460, 300));
    // A list window: the window manager may make it larger, up to the whole screen.
    const auto hints = test::X11Windows(qEnvironmentVariable("DISPLAY").toStdString())
                           .sizeHints(static_cast<std::uint32_t>(first->winId()));
    // Read from the X server, so this checks what the window manager is told and not just what Qt
    // remembers.
    EXPECT_EQ(QSize(hints.minimumWidth, hints.minimumHeight), QSize(460, 300));
    // Zero stands for no upper limit.
    EXPECT_EQ(hints.maximumWidth, 0);
    EXPECT_TRUE(hints.maximizable);
    EXPECT_TRUE(picker.picker()->model().list().isRunning());
    // Left in place as a mark: it must survive a second request and be gone after a close.
    picker.picker()->setQuery(QStringLiteral("make"));

    picker.show();
    EXPECT_EQ(picker.window(), first.data());
    EXPECT_EQ(picker.picker()->query(), QStringLiteral("make"));

    // Escape closes it, as the window's close button does.
    ASSERT_TRUE(test::eventually([&] { return first->isActive(); }));
    // Sent only once the window is active, so that the key finds the item with the focus.
    QTest::keyClick(first.data(), Qt::Key_Escape);
    ASSERT_TRUE(test::eventually([&] { return first.isNull(); }));
    EXPECT_EQ(picker.window(), nullptr);

    picker.show();
    ASSERT_NE(picker.window(), nullptr);
    EXPECT_EQ(picker.picker()->query(), QString());
    EXPECT_TRUE(test::eventually([&] { return picker.window()->isExposed(); }));
}

}  // namespace
}  // namespace beamwisp

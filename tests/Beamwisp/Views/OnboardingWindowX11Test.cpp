/*
 * Opens the onboarding window on an X server and checks when it appears, where it stays, what
 * closing it records and that its size holds. showOnboardingIfNeeded() passes its work to a delay
 * the test keeps until runDelayed(), while showOnboardingWindow() opens at once; both need
 * setModel() first. The shown flag in the defaults links the steps: closing sets it, and the
 * launch path reads it before and after the delay. Closed windows are deleted on a later turn,
 * which letGo() forces.
 */
#include "Beamwisp/Services/HotKeys/HotKeyCenter.hpp"
#include "Beamwisp/Views/HotKeys/HotKeyRecorderModel.hpp"
#include "Beamwisp/Views/OnboardingView/OnboardingViewModel.hpp"
#include "Beamwisp/Views/OnboardingWindow/OnboardingWindow.hpp"
#include "BeamwispKit/Onboarding/Onboarding.hpp"
#include "VorlanexUI/Symbols/VorlanexSymbols.hpp"
#include "VorlanexUI/Theme/ThemeCache.hpp"
#include "VorlanexUI/Theme/VorlanexThemeStore.hpp"
#include "support/Beamwisp/KeepAwakeModelFixture.hpp"
#include "support/Beamwisp/RecordingKeyGrabs.hpp"
#include "support/Qml/Eventually.hpp"
#include "support/Qml/QtWarningsFail.hpp"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>

#include <functional>
#include <utility>
#include <vector>

namespace beamwisp {
namespace {

// Searches depth first through the visual children, which can differ from the QObject children
// that findChild() follows. The starting item is not compared itself, and the result is null when
// no name matches.
QQuickItem* itemNamed(QQuickItem* item, const QString& name) {
    for (auto* child : item->childItems()) {
        if (child->objectName() == name) return child;
        if (auto* found = itemNamed(child, name)) return found;
    }
    return nullptr;
}

// The welcome window over a started model, on a real X server, with a delay that waits until the
// test runs it.
class OnboardingWindowX11Test : public test::KeepAwakeModelFixture {
protected:
    OnboardingWindowX11Test() {
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        // The engine takes ownership of the provider. It is added before a window exists, as the
        // page's images are looked up through it.
        engine.addImageProvider(QString::fromLatin1(vorlanex::VorlanexSymbols::providerName),
                                new vorlanex::VorlanexSymbolProvider({QStringLiteral("/usr/share")}));
        vorlanex::VorlanexThemeStore::setShared(&store);
        store.apply();
        started();
    }
    ~OnboardingWindowX11Test() override {
        // The order matters. The window goes first, and letGo() finishes its deletion while the
        // engine and the theme store still exist. Then the shared pointer is cleared, because the
        // store is a member about to be destroyed, and the system theme is published so that the
        // next test doesn't inherit this one's.
        onboarding.reset();
        letGo();
        vorlanex::VorlanexThemeStore::setShared(nullptr);
        vorlanex::ThemeCache::publish(vorlanex::VorlanexTheme::system());
    }
    // Windows let go of on a later turn are gone after this.
    static void letGo() {
        // Processing events does not by itself deliver deferred deletions outside a running event
        // loop, so they are sent explicitly. The second pass takes those posted while the events
        // in between were handled.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void runDelayed() {
        // The list is emptied before the work runs. Work that asks for another delay then adds to
        // the new list, not to the one being walked, and waits for the next call.
        auto due = std::exchange(delayed, {});
        for (auto& [seconds, work] : due) work();
    }
    // The page's model is found among the window's children, so it has to be looked up again after
    // a window is closed and reopened.
    OnboardingViewModel* page() const {
        return onboarding->window() ? onboarding->window()->findChild<OnboardingViewModel*>() : nullptr;
    }

    test::QtWarningsFail warnings;
    test::RecordingKeyGrabs::Log grabs;
    HotKeyCenter hotKeys{std::make_unique<test::RecordingKeyGrabs>(grabs)};
    vorlanex::AppearanceEnvironment desktop;
    vorlanex::VorlanexThemeStore store{*defaults, desktop};
    QQmlEngine engine;
    std::vector<std::pair<double, std::function<void()>>> delayed;
    // Declared last, as its callbacks use the engine, the hot keys and the delayed list, which
    // therefore exist before it and outlive it.
    std::unique_ptr<OnboardingWindow> onboarding = std::make_unique<OnboardingWindow>(OnboardingWindow::Environment{
        .engine = [this]() -> QQmlEngine& { return engine; },
        .defaults = *defaults,
        .delay = [this](double seconds, std::function<void()> work) { delayed.emplace_back(seconds, std::move(work)); },
        .loginItem = nullptr,
        .shortcutRecorder = [this](QObject* parent) -> QObject* {
            // Owned by the parent passed in. That also places it below the window, where a later
            // test finds it with findChild().
            return new HotKeyRecorderModel(
                HotKeyTarget::toggle, true, *defaults, hotKeys, [] {}, parent);
        },
        .notifications = {},
    });
};

TEST_F(OnboardingWindowX11Test, NothingShowsBeforeTheModelIsSet) {
    onboarding->showOnboardingIfNeeded();
    onboarding->showOnboardingWindow();
    // Without a model the request is dropped and not saved up: no delay is left behind to open a
    // window later.
    EXPECT_TRUE(delayed.empty());
    EXPECT_EQ(onboarding->window(), nullptr);
}

TEST_F(OnboardingWindowX11Test, AtFirstRunTheWindowOpensAfterTheDelay) {
    onboarding->setModel(model.get());
    onboarding->showOnboardingIfNeeded();
    ASSERT_EQ(delayed.size(), 1u);
    // The delay is checked as a number and never waited for, so the test takes no longer because
    // of it.
    EXPECT_EQ(delayed[0].first, 0.6);
    EXPECT_EQ(onboarding->window(), nullptr);
    runDelayed();
    ASSERT_NE(onboarding->window(), nullptr);
    EXPECT_TRUE(onboarding->window()->isVisible());
    EXPECT_EQ(onboarding->window()->title(), "Welcome to Beamwisp");
    EXPECT_EQ(onboarding->window()->width(), 520);
    ASSERT_NE(page(), nullptr);
    EXPECT_FALSE(page()->hasArrow()) << "no icon frame: centred, without an arrow";
    EXPECT_TRUE(page()->showsHelp());
    EXPECT_TRUE(Onboarding::shouldShow(*defaults)) << "opening does not count as shown";
}

// The flag is read again when the delay ends: set meanwhile (another copy's window, say), nothing
// opens.
TEST_F(OnboardingWindowX11Test, AFlagSetDuringTheDelayOpensNothing) {
    onboarding->setModel(model.get());
    onboarding->showOnboardingIfNeeded();
    // Set between the request and the end of the delay. The first check has passed by now, so the
    // one made when the delay ends has to catch it.
    Onboarding::markShown(*defaults);
    runDelayed();
    EXPECT_EQ(onboarding->window(), nullptr);
}

TEST_F(OnboardingWindowX11Test, OnceShownLaunchStartsNoDelay) {
    Onboarding::markShown(*defaults);
    onboarding->setModel(model.get());
    onboarding->showOnboardingIfNeeded();
    EXPECT_TRUE(delayed.empty());
    // The settings' button opens it all the same.
    onboarding->showOnboardingWindow();
    EXPECT_NE(onboarding->window(), nullptr);
}

TEST_F(OnboardingWindowX11Test, ShowingAgainBringsTheSameWindowForwardUnmoved) {
    QRectF icon(300, 0, 24, 22);
    // The anchor reads the variable afresh on each call, so moving the icon further down changes
    // what the window would be told.
    onboarding->setAnchor([&icon] { return std::optional<QRectF>(icon); });
    onboarding->setModel(model.get());
    onboarding->showOnboardingWindow();
    QQuickWindow* first = onboarding->window();
    ASSERT_NE(first, nullptr);
    // Guards both optionals before they are dereferenced below.
    ASSERT_TRUE(onboarding->placement() && onboarding->placement()->topLeft);
    const QPoint placed = onboarding->placement()->topLeft->toPoint();
    EXPECT_EQ(first->position(), placed);
    EXPECT_TRUE(page()->hasArrow());
    // Moves the icon by 300. A window placed anew would follow it, so an unchanged position shows
    // that the second call just brings it forward.
    icon.moveLeft(600);
    onboarding->showOnboardingWindow();
    EXPECT_EQ(onboarding->window(), first);
    EXPECT_EQ(first->position(), placed);
}

// The window's own close, the title area's close button and "Done" each count as having seen it.
TEST_F(OnboardingWindowX11Test, ClosingItInAnyWayMarksOnboardingShown) {
    // The assertions in here return from the lambda and not from the test, so after a failed click
    // the expectations that follow still run. Waiting for exposure makes sure the window is on
    // screen before it is clicked.
    const auto click = [this](const char* name) {
        QQuickWindow* window = onboarding->window();
        ASSERT_TRUE(test::eventually([&] { return window->isExposed(); }));
        QQuickItem* button = itemNamed(window->contentItem(), QString::fromLatin1(name));
        ASSERT_NE(button, nullptr);
        // The click is given in window coordinates, so the button's middle is mapped out of the
        // button's own coordinates first.
        const QPointF centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
    };
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"the window closed", [this] { onboarding->window()->close(); }},
        {"the close button", [&] { click("close"); }},
        {"Done", [&] { click("done"); }},
    };
    for (const auto& [name, close] : ways) {
        SCOPED_TRACE(name);
        // Clears the mark left by the way before. Without this the second and third ways would
        // pass even if they recorded nothing.
        defaults->removeObject(Onboarding::shownKey);
        onboarding->setModel(model.get());
        onboarding->showOnboardingWindow();
        ASSERT_NE(onboarding->window(), nullptr);
        close();
        // The owner has let go of the window as soon as it is closed, though the object itself may
        // last until letGo() at the end of the round.
        EXPECT_EQ(onboarding->window(), nullptr);
        EXPECT_FALSE(Onboarding::shouldShow(*defaults));
        letGo();
    }
}

TEST_F(OnboardingWindowX11Test, ReturnPressesDone) {
    onboarding->setModel(model.get());
    onboarding->showOnboardingWindow();
    QQuickWindow* window = onboarding->window();
    ASSERT_NE(window, nullptr);
    // Waits for the window to be active before the key is sent, since keyboard input depends on
    // focus and the window system grants that in its own time.
    ASSERT_TRUE(test::eventually([&] { return window->isActive(); }));
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_EQ(onboarding->window(), nullptr);
    EXPECT_FALSE(Onboarding::shouldShow(*defaults));
}

// The advice's height goes into the window's, which keeps to the page's own size.
TEST_F(OnboardingWindowX11Test, TheWindowTakesThePagesHeight) {
    onboarding->setModel(model.get());
    onboarding->showOnboardingWindow();
    QQuickWindow* window = onboarding->window();
    ASSERT_NE(window, nullptr);
    // Without an icon the advice starts open, so this is the taller height, and the toggle below
    // has to reduce it.
    const int open = window->height();
    page()->toggleHelp();
    // The window follows the page on a later turn, so the height is polled and not read once.
    EXPECT_TRUE(test::eventually([&] { return window->height() < open; }));
    EXPECT_EQ(window->minimumHeight(), window->height());
}

// Choosing a setup and setting the shortcut change what the page says, not the window's size.
TEST_F(OnboardingWindowX11Test, ChoosingASetupOrSettingTheShortcutKeepsTheWindowsSize) {
    onboarding->setModel(model.get());
    onboarding->showOnboardingWindow();
    QQuickWindow* window = onboarding->window();
    ASSERT_NE(window, nullptr);
    // The height the window is given once the page is laid out as for a frame.
    const auto height = [window] {
        // Grabbing renders a frame, which lays out the page first. Without it the height read next
        // could date from before the change.
        window->grabWindow();
        return window->minimumHeight();
    };
    const int opened = height();
    // Goes through all three cards, whose summaries differ in length. Each has to fit the room
    // that was already kept when nothing was chosen.
    for (const int setup : {2, 0, 1}) {
        SCOPED_TRACE(setup);
        page()->choose(setup);
        EXPECT_EQ(height(), opened);
    }
    auto* recorder = window->findChild<HotKeyRecorderModel*>();
    ASSERT_NE(recorder, nullptr);
    // Makes sure there is a suggestion to take. Otherwise the steps below would change nothing on
    // the page and the height would hold for no reason.
    ASSERT_TRUE(recorder->showsSuggestion());
    recorder->useSuggestion();
    ASSERT_FALSE(recorder->showsSuggestion());
    EXPECT_EQ(height(), opened);
    // Back to no shortcut, so the size is checked in both directions: after one is set and after
    // it is removed.
    recorder->clearShortcut();
    EXPECT_EQ(height(), opened);
}

}  // namespace
}  // namespace beamwisp

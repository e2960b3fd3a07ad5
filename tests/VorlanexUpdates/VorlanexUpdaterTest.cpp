/*
 * Drives VorlanexUpdater through its life: before start, running, disabled by its setup, and
 * failed to start. The fixture's environment hands it a recording framework and keeps the
 * delegates the updater passes along, so a test can play the framework's part by calling the user
 * driver. Values such as canCheckForUpdates are mirrored from the framework on a later turn of the
 * event queue, so tests call processEvents before they read them. Updates found on schedule become
 * a pending reminder or are left to the framework, depending on the taskbar button.
 */
#include "VorlanexUpdates/VorlanexUpdater.hpp"

#include "support/RecordingLogSink.hpp"
#include "support/Updates/RecordingUpdateFramework.hpp"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>

#include <string>
#include <utility>
#include <vector>

namespace vorlanex {
namespace {

constexpr const char* key = "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8=";

using RecordingFramework = beamwisp::test::RecordingUpdateFramework;

class VorlanexUpdaterTest : public ::testing::Test {
protected:
    // The updater is declared before the members its lambdas use, so these functions may run only
    // once the fixture is complete, as they do when a test calls start.
    VorlanexUpdater updater{VorlanexUpdater::Environment{
        .makeFramework =
            [this](const FeedURLDelegate& feed, UpdateUserDriverDelegate& driver, const QVariantMap&) {
                auto made = std::make_unique<RecordingFramework>();
                // Copied when the framework is made, so a test sets failure before it calls start.
                made->failure = failure;
                // The updater receives the ownership; this pointer only observes and is good for
                // as long as the updater keeps its framework.
                framework = made.get();
                feedString = feed.feedURLStringForUpdater();
                // Kept so that tests can call the updater the way a framework would.
                userDriver = &driver;
                ++frameworksMade;
                return made;
            },
        .activate = [this] { ++activations; },
        .hasTaskbarButton = [this] { return taskbarButton; },
        .info = {},
    }};
    // A complete setup by default. A test that needs a disabled updater takes an entry out before
    // start.
    QVariantMap info{{"SUFeedURL", "https://updates.example/updates/beamwisp/appcast.xml"}, {"SUPublicEDKey", key}};
    std::optional<QString> failure;
    RecordingFramework* framework = nullptr;
    QString feedString;
    UpdateUserDriverDelegate* userDriver = nullptr;
    int frameworksMade = 0, activations = 0;
    bool taskbarButton = false;
    beamwisp::test::ScopedLogRecorder log;

    // The updater's own log: the maker's subsystem, category "updater".
    bool logged(beamwisp::LogLevel level, const std::string& message) const {
        // Level, subsystem, category and the full message must all match; part of a message isn't
        // enough.
        for (const auto& record : log.records())
            if (record.level == level && record.subsystem == "com.vorlanex.updates" && record.category == "updater" &&
                record.message == message)
                return true;
        return false;
    }

    // Start alone leaves the mirrored values at their defaults; the event turn brings in the
    // framework's.
    void startRunning() {
        updater.start(std::nullopt, info);
        QCoreApplication::processEvents();
    }
    // Needs a started updater, as userDriver is null until then. The updater is first asked
    // whether the framework should show the update, and its answer is handed back: true leaves the
    // showing to the framework, false makes a reminder.
    void findOnSchedule(const char* version) {
        AppcastItem item;
        item.displayVersionString = QString::fromUtf8(version);
        userDriver->willHandleShowingUpdate(userDriver->shouldHandleShowingScheduledUpdate(item, false), item);
    }
};

TEST_F(VorlanexUpdaterTest, BeforeStartNothingCanBeDone) {
    EXPECT_EQ(updater.disabledReason(), "Updater not started.");
    EXPECT_FALSE(updater.isRunning());
    EXPECT_FALSE(updater.canCheckForUpdates());
    EXPECT_FALSE(updater.automaticallyChecksForUpdates());
    // Without a framework there is nothing to hold the setting, so the call is dropped and not
    // kept for a later start.
    updater.setAutomaticallyChecksForUpdates(true);
    EXPECT_FALSE(updater.automaticallyChecksForUpdates());
    updater.checkForUpdates();
    // The check stops before it brings the program forward.
    EXPECT_EQ(activations, 0);
}

TEST_F(VorlanexUpdaterTest, StartsOneFrameworkAndMirrorsItOnALaterTurn) {
    updater.start(std::nullopt, info);
    EXPECT_TRUE(updater.isRunning());
    EXPECT_EQ(updater.disabledReason(), std::nullopt);
    EXPECT_EQ(feedString, "https://updates.example/updates/beamwisp/appcast.xml");
    // Set after start and still picked up below, because the values are read on the event turn and
    // not during start.
    framework->lastCheck = beamwisp::Date{1000};
    // Not before start returns: the framework's values arrive through the event queue.
    EXPECT_FALSE(updater.canCheckForUpdates());
    QCoreApplication::processEvents();
    EXPECT_TRUE(updater.canCheckForUpdates());
    EXPECT_EQ(updater.lastUpdateCheckDate(), beamwisp::Date{1000});

    framework->canCheck = false;
    // Made after the first turn, so the change that start brought isn't counted.
    QSignalSpy canCheck(&updater, &VorlanexUpdater::canCheckForUpdatesChanged);
    Q_EMIT framework->canCheckForUpdatesChanged();
    QCoreApplication::processEvents();
    EXPECT_FALSE(updater.canCheckForUpdates());
    EXPECT_EQ(canCheck.count(), 1);

    // A second start is ignored while running, even with another feed URL.
    updater.start(QUrl(QStringLiteral("https://other.example/feed.xml")), info);
    EXPECT_EQ(frameworksMade, 1);
    EXPECT_EQ(framework->starts, 1);
}

TEST_F(VorlanexUpdaterTest, ADisabledUpdaterMayStartAgain) {
    info.remove("SUFeedURL");
    updater.start(std::nullopt, info);
    EXPECT_EQ(updater.disabledReason(),
              "No SUFeedURL in the build configuration and no feed URL passed to start(feedURL:).");
    // A disabled setup ends before a framework is made, which is why a later start can still
    // succeed.
    EXPECT_EQ(frameworksMade, 0);
    EXPECT_TRUE(logged(beamwisp::LogLevel::notice,
                       "Auto-updates disabled: No SUFeedURL in the build configuration and no feed URL passed to "
                       "start(feedURL:)."));
    // The info map still lacks SUFeedURL, so the passed URL alone makes the difference.
    updater.start(QUrl(QStringLiteral("https://passed.example/feed.xml")), info);
    EXPECT_TRUE(updater.isRunning());
    EXPECT_EQ(feedString, "https://passed.example/feed.xml");
}

TEST_F(VorlanexUpdaterTest, AFailedStartKeepsItsFrameworkAndIgnoresLaterStarts) {
    failure = QStringLiteral("no network stack");
    updater.start(std::nullopt, info);
    EXPECT_FALSE(updater.isRunning());
    EXPECT_EQ(updater.disabledReason(), "The updater failed to start: no network stack");
    EXPECT_TRUE(logged(beamwisp::LogLevel::error, "The updater failed to start: no network stack"));
    updater.start(std::nullopt, info);
    // Unlike a disabled setup, a failed start has made its framework, and that uses up the one
    // start.
    EXPECT_EQ(frameworksMade, 1);
}

TEST_F(VorlanexUpdaterTest, AChecksStepsLetAPendingReminderThrough) {
    startRunning();
    // No signal is sent, so the mirrored value is still the true that startRunning brought. That
    // the check is refused shows that the framework's current value is the one that counts.
    framework->canCheck = false;
    updater.checkForUpdates();
    EXPECT_EQ(framework->checks, 0);
    EXPECT_EQ(activations, 0);

    findOnSchedule("2.1");
    // canCheck is still false; the pending reminder alone lets this check through.
    updater.checkForUpdates();
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(framework->checks, 1);
}

TEST_F(VorlanexUpdaterTest, AScheduledFindBecomesAReminderInTheStatusArea) {
    startRunning();
    QSignalSpy pending(&updater, &VorlanexUpdater::pendingUpdateVersionChanged);
    findOnSchedule(" 2.1 ");
    // The version keeps its spaces, and only the title trims them.
    EXPECT_EQ(updater.pendingUpdateVersion(), " 2.1 ");
    EXPECT_EQ(updater.pendingUpdateTitle(), "Update Available (2.1)\u2026");
    findOnSchedule(" 2.1 ");
    // Finding the same version again is no change, so the signal isn't sent a second time.
    EXPECT_EQ(pending.count(), 1);

    // What the framework shows itself leaves the reminder as it is.
    userDriver->willHandleShowingUpdate(true, AppcastItem{"3", "3.0", {}, {}, {}, 0, {}});
    EXPECT_EQ(updater.pendingUpdateVersion(), " 2.1 ");
    userDriver->didReceiveUserAttention({});
    EXPECT_EQ(updater.pendingUpdateVersion(), std::nullopt);
    EXPECT_EQ(updater.pendingUpdateTitle(), std::nullopt);

    findOnSchedule("  ");
    // A blank version is still a pending update; the title just leaves out the brackets.
    EXPECT_EQ(updater.pendingUpdateTitle(), "Update Available\u2026");
    // The end of a session clears the reminder, as the user's attention did above.
    userDriver->willFinishUpdateSession();
    EXPECT_EQ(updater.pendingUpdateVersion(), std::nullopt);
}

TEST_F(VorlanexUpdaterTest, WithATaskbarButtonTheFrameworkShowsScheduledUpdates) {
    // Set before start, but the updater asks for it anew at each find, as the change further down
    // shows.
    taskbarButton = true;
    startRunning();
    EXPECT_TRUE(userDriver->supportsGentleScheduledUpdateReminders());
    findOnSchedule("2.1");
    EXPECT_EQ(updater.pendingUpdateVersion(), std::nullopt);
    taskbarButton = false;
    // Without a taskbar button, true as the second argument is enough to leave the update to the
    // framework. In findOnSchedule it is false, which gives a reminder.
    EXPECT_TRUE(userDriver->shouldHandleShowingScheduledUpdate({}, true));
}

TEST_F(VorlanexUpdaterTest, AutomaticChecksLiveInTheFramework) {
    startRunning();
    QSignalSpy changed(&updater, &VorlanexUpdater::automaticallyChecksForUpdatesChanged);
    updater.setAutomaticallyChecksForUpdates(true);
    // The framework is already on, so setting true again writes nothing.
    EXPECT_EQ(framework->automaticWrites, 0);
    updater.setAutomaticallyChecksForUpdates(false);
    EXPECT_FALSE(framework->automatic);
    // Read back with no event turn between: the updater's own write shows at once.
    EXPECT_FALSE(updater.automaticallyChecksForUpdates());
    EXPECT_EQ(changed.count(), 1);
}

// Observers hear of a change before the framework takes it, and the bindings once it has.
TEST_F(VorlanexUpdaterTest, AChangeOfAutomaticChecksIsAnnouncedBeforeItIsMade) {
    startRunning();
    std::vector<std::pair<std::string, bool>> heard;
    // Both handlers read the framework's value at the moment of the signal, which shows on which
    // side of the write each one runs.
    QObject::connect(&updater, &VorlanexUpdater::automaticallyChecksForUpdatesWillChange,
                     [&] { heard.emplace_back("will change", framework->automatic); });
    QObject::connect(&updater, &VorlanexUpdater::automaticallyChecksForUpdatesChanged,
                     [&] { heard.emplace_back("changed", framework->automatic); });
    // Already true, so neither signal is sent, and the list below holds only the two entries of
    // the next call.
    updater.setAutomaticallyChecksForUpdates(true);
    updater.setAutomaticallyChecksForUpdates(false);
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, bool>>{{"will change", true}, {"changed", false}}));
}

}  // namespace
}  // namespace vorlanex

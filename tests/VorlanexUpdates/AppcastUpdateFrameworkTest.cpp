/*
 * Runs the updater and its appcast framework together against a local HTTPS server, from fetching
 * the feed to saving the package. The fixture serves a feed and files, start() brings the
 * framework to life through the updater's environment, and tests then start checks through either
 * object. Results arrive in three places: the updater's pending version, the windows passed to
 * present, and the files passed to reveal. Network work is asynchronous, so a check is followed by
 * settle() before its results are read. The clock, settings and download folder belong to the
 * fixture.
 */
#include "VorlanexUpdates/Appcast/AppcastUpdateFramework.hpp"
#include "VorlanexUpdates/Appcast/UpdateDownload.hpp"

#include "Foundation/UserDefaults.hpp"
#include "VorlanexUpdates/VorlanexUpdater.hpp"
#include "support/Patience.hpp"
#include "support/TemporaryFolder.hpp"
#include "support/Updates/LocalHttpsServer.hpp"
#include "support/Updates/SigningKey.hpp"

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTest>

namespace vorlanex {
namespace {

using beamwisp::Date;
using beamwisp::test::SigningKey;

// Builds a feed of two items: one at 1.0, older than the 2.0 the tests run as, and one filled in
// from the arguments. All the values go to a single arg() call, which replaces the markers in one
// pass, so a percent sign inside a URL or signature isn't taken for a marker.
QByteArray feedWith(const QString& version, const QString& url, qint64 length, const QString& signature) {
    return QStringLiteral(R"(<?xml version="1.0"?>
<rss version="2.0" xmlns:sparkle="http://www.andymatuschak.org/xml-namespaces/sparkle"><channel>
<item><title>Old</title><sparkle:version>1.0</sparkle:version>
  <enclosure url="https://127.0.0.1/old.deb" length="1" sparkle:edSignature="AA=="/></item>
<item><title>New</title><sparkle:version>%1</sparkle:version><sparkle:shortVersionString>%1</sparkle:shortVersionString>
  <description>Quieter fans.</description>
  <enclosure url="%2" length="%3" sparkle:edSignature="%4"/></item>
</channel></rss>)")
        .arg(version, url, QString::number(length), signature)
        .toUtf8();
}

// The updater over our framework, against a local HTTPS server whose authority it is handed, as
// the status-area program it is (no taskbar button).
class AppcastUpdateFrameworkTest : public ::testing::Test {
protected:
    // The starting state is an update that passes its checks: version 2.1, with the length and
    // signature of the very bytes served. The second file is there for a test that points the feed
    // at bytes other than the signed ones.
    AppcastUpdateFrameworkTest() {
        const QByteArray file = "the new package";
        server.set(QStringLiteral("/beamwisp-2.1.deb"), file);
        server.set(QStringLiteral("/tampered.deb"), "the new package, changed");
        setFeed(QStringLiteral("2.1"), QStringLiteral("/beamwisp-2.1.deb"), file.size(), key.sign(file));
    }

    // Replaces the served feed, so it has to come before the check meant to see it. The path is
    // one on the local server, which puts its own address in front.
    void setFeed(const QString& version, const QString& path, qint64 length, const QString& signature) {
        server.set(QStringLiteral("/updates/beamwisp/appcast.xml"),
                   feedWith(version, server.url(path), length, signature));
    }

    // Starts the updater with the feed's address and the public key that matches the fixture's
    // signing key. The framework pointer is set by makeFramework, so tests use it only after this
    // call.
    AppcastUpdateFramework& start() {
        updater.start(QUrl(server.url(QStringLiteral("/updates/beamwisp/appcast.xml"))),
                      {{"SUPublicEDKey", key.publicKeyBase64()}});
        // If the updater declines to run, its own reason is printed with the failure.
        EXPECT_TRUE(updater.isRunning()) << updater.disabledReason().value_or("").toStdString();
        QCoreApplication::processEvents();
        return *framework;
    }
    // Waits for the check in flight to end.
    void settle() {
        // The framework refuses new checks while one is in flight, so being able to check again
        // marks the end. With no check in flight this returns at once, so the check has to be
        // started first.
        EXPECT_TRUE(
            QTest::qWaitFor([this] { return framework->canCheckForUpdates(); }, beamwisp::test::patienceMilliseconds));
        QCoreApplication::processEvents();
    }

    beamwisp::test::LocalHttpsServer server;
    SigningKey key;
    beamwisp::test::TemporaryFolder downloads;
    // Nothing, not even part of a file, is in the download folder.
    bool downloadsHoldNothing() const {
        // For a folder that doesn't exist, is_empty() sets the error code and returns false
        // instead of throwing; that case counts as holding nothing.
        std::error_code missing;
        return std::filesystem::is_empty(downloads.path() / "Downloads", missing) || missing;
    }
    std::unique_ptr<beamwisp::UserDefaults> defaults = beamwisp::UserDefaults::inMemory();
    // Stands still during a test, so times worked out from it can be compared exactly.
    Date now{800'000'000};
    std::vector<std::filesystem::path> revealed;
    // Borrowed pointers, the newest at the back. A window is deleted after it is closed, so its
    // entry must not be used from then on.
    std::vector<UpdateWindowModel*> presented;
    // Borrowed too: the updater receives the owning pointer.
    AppcastUpdateFramework* framework = nullptr;
    // Declared last so that it is destroyed first: its callbacks capture the fixture and use the
    // members above.
    VorlanexUpdater updater{VorlanexUpdater::Environment{
        .makeFramework =
            [this](const FeedURLDelegate& feed, UpdateUserDriverDelegate& driver, const QVariantMap& info) {
                // factory() takes a function that makes the environment and returns one that makes
                // the framework, which is called at once with the updater's arguments.
                auto made = AppcastUpdateFramework::factory([this] {
                    return AppcastUpdateFramework::Environment{
                        .defaults = *defaults,
                        .now = [this] { return now; },
                        .appName = QStringLiteral("Beamwisp"),
                        .currentVersion = QStringLiteral("2.0"),
                        .downloads = [this] { return downloads.path() / "Downloads"; },
                        .reveal = [this](const std::filesystem::path& file) { revealed.push_back(file); },
                        .present = [this](UpdateWindowModel& window) { presented.push_back(&window); },
                        .authorities = {beamwisp::test::LocalHttpsServer::authority()},
                        .timeout = beamwisp::test::patience,
                    };
                })(feed, driver, info);
                // The plain pointer is taken before ownership passes to the updater. The cast
                // holds because the factory above makes this very type.
                framework = static_cast<AppcastUpdateFramework*>(made.get());
                return made;
            },
        .activate = [] {},
        .hasTaskbarButton = [] { return false; },
        .info = {},
    }};
};

TEST_F(AppcastUpdateFrameworkTest, AScheduledFindWaitsAsTheUpdatersPendingVersion) {
    start().checkInBackground();
    EXPECT_FALSE(framework->canCheckForUpdates());
    // One check at a time.
    framework->checkInBackground();
    framework->checkForUpdates();
    settle();
    // Three calls led to one request, so the two made during the first check were dropped, not
    // queued.
    EXPECT_EQ(server.requested(), QStringList{QStringLiteral("/updates/beamwisp/appcast.xml")});
    EXPECT_EQ(updater.pendingUpdateVersion(), "2.1");
    // A scheduled find opens no window; it waits until the user asks.
    EXPECT_TRUE(presented.empty());
    EXPECT_EQ(updater.lastUpdateCheckDate(), now);
    // The time is also stored, because the next scheduled check is counted from it.
    EXPECT_EQ(defaults->object(AppcastUpdateFramework::lastCheckKey)->asDate()->secondsSinceReferenceDate,
              now.secondsSinceReferenceDate);
}

TEST_F(AppcastUpdateFrameworkTest, AUsersCheckOpensTheWindowAndClearsTheReminder) {
    start().checkInBackground();
    settle();
    ASSERT_EQ(updater.pendingUpdateVersion(), "2.1");
    // The same version is found again, but this time the user asked, so it goes to a window and no
    // longer waits as a reminder.
    updater.checkForUpdates();
    settle();
    ASSERT_EQ(presented.size(), 1u);
    EXPECT_EQ(presented[0]->outcome(), UpdateWindowModel::Outcome::available);
    EXPECT_EQ(presented[0]->heading(), "Beamwisp 2.1 is available");
    EXPECT_EQ(presented[0]->notes(), "Quieter fans.");
    EXPECT_TRUE(presented[0]->canDownload());
    EXPECT_EQ(updater.pendingUpdateVersion(), std::nullopt);
}

TEST_F(AppcastUpdateFrameworkTest, AnEqualVersionIsNothingNew) {
    // The feed offers the version already running. The length and signature fit no file, which
    // doesn't matter since nothing is downloaded.
    setFeed(QStringLiteral("2.0"), QStringLiteral("/beamwisp-2.1.deb"), 1, QStringLiteral("AA=="));
    start().checkInBackground();
    settle();
    EXPECT_EQ(updater.pendingUpdateVersion(), std::nullopt);
    // A scheduled check that finds nothing stays silent, whereas the user's own check below gets
    // an answer.
    EXPECT_TRUE(presented.empty());
    updater.checkForUpdates();
    settle();
    ASSERT_EQ(presented.size(), 1u);
    EXPECT_EQ(presented[0]->outcome(), UpdateWindowModel::Outcome::upToDate);
    EXPECT_EQ(presented[0]->detail(), "Beamwisp 2.0 is the newest version.");
    EXPECT_FALSE(presented[0]->canDownload());
}

TEST_F(AppcastUpdateFrameworkTest, AFailedUserCheckSaysWhy) {
    // The XML breaks off inside an item, so the fetch succeeds and the reading fails.
    server.set(QStringLiteral("/updates/beamwisp/appcast.xml"), "<rss><channel><item>");
    start().checkForUpdates();
    settle();
    ASSERT_EQ(presented.size(), 1u);
    EXPECT_EQ(presented[0]->outcome(), UpdateWindowModel::Outcome::failed);
    // Only the start is compared, as the rest is the reader's own description of the error.
    EXPECT_TRUE(presented[0]->detail().startsWith("The update feed could not be read: "));
}

// The download folder is made when it is missing; a second download of the same file takes the
// next free name.
TEST_F(AppcastUpdateFrameworkTest, AWellSignedDownloadIsKeptAndRevealed) {
    start();
    const auto folder = downloads.path() / "Downloads";
    // The names expected in turn: the first round has to create the folder, and the second finds
    // the first file there and adds a number before the extension.
    for (const char* name : {"beamwisp-2.1.deb", "beamwisp-2.1 (2).deb"}) {
        SCOPED_TRACE(name);
        updater.checkForUpdates();
        settle();
        ASSERT_FALSE(presented.empty());
        UpdateWindowModel& window = *presented.back();
        // Counted before the download starts, so the wait below ends on this round's file and not
        // on an earlier one.
        const std::size_t shown = revealed.size();
        window.download();
        EXPECT_FALSE(window.canDownload());
        ASSERT_TRUE(QTest::qWaitFor([&] { return revealed.size() > shown; }, beamwisp::test::patienceMilliseconds));
        const auto kept = folder / name;
        EXPECT_EQ(revealed.back(), kept);
        QFile file(QString::fromStdString(kept.string()));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), "the new package");
        EXPECT_EQ(window.status(), QStringLiteral("Saved to ") + QString::fromStdString(kept.string()) +
                                       QStringLiteral(". Install it with your package manager."));
        // Once the file is saved there is nothing left to download, unlike after a refusal, when
        // the button comes back.
        EXPECT_FALSE(window.canDownload());
    }
}

struct RefusedCase {
    const char* name;
    const char* path;
    qint64 length;
    bool signedWell;
    const char* status;
};

TEST_F(AppcastUpdateFrameworkTest, ADownloadThatFailsACheckIsNotKept) {
    const QByteArray file = "the new package";
    // Each row breaks one thing only. The changed file really is 24 bytes long, so its size passes
    // and the signature decides. In the last two rows the signature fits the 15 bytes served, but
    // the feed says 16 or 14, so the size decides.
    const RefusedCase cases[] = {
        {"signed for other bytes", "/tampered.deb", 24, true, UpdateDownload::signatureReason},
        {"signed by another key", "/beamwisp-2.1.deb", file.size(), false, UpdateDownload::signatureReason},
        {"shorter than the feed says", "/beamwisp-2.1.deb", file.size() + 1, true, UpdateDownload::sizeReason},
        {"longer than the feed says", "/beamwisp-2.1.deb", file.size() - 1, true, UpdateDownload::sizeReason},
    };
    start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString signature = key.sign(file);
        // A signature made with the same key over other text: well formed, but it doesn't fit the
        // file served.
        if (!c.signedWell) signature = key.sign("something else");
        setFeed(QStringLiteral("2.1"), QString::fromLatin1(c.path), c.length, signature);
        updater.checkForUpdates();
        settle();
        ASSERT_FALSE(presented.empty());
        UpdateWindowModel& window = *presented.back();
        window.download();
        // Waits for any other status, so a wrong reason fails in the comparison below with both
        // texts shown, not as a timeout.
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.status() != QStringLiteral("Downloading\u2026"); },
                                    beamwisp::test::patienceMilliseconds));
        EXPECT_EQ(window.status(), c.status);
        // A refused download may be tried again from the same window.
        EXPECT_TRUE(window.canDownload());
        EXPECT_TRUE(revealed.empty());
        EXPECT_TRUE(downloadsHoldNothing());
        // Ends this session before the next row changes the feed.
        window.close();
    }
}

TEST_F(AppcastUpdateFrameworkTest, OnlyHTTPSDownloadsAreFetched) {
    // Written without setFeed(), which would put the server's HTTPS address in front. The length
    // of 15 and the signature are right for the package, which leaves the scheme as the reason to
    // refuse.
    server.set(QStringLiteral("/updates/beamwisp/appcast.xml"),
               feedWith(QStringLiteral("2.1"), QStringLiteral("http://127.0.0.1:1/beamwisp-2.1.deb"), 15,
                        key.sign("the new package")));
    start().checkForUpdates();
    settle();
    ASSERT_EQ(presented.size(), 1u);
    presented[0]->download();
    ASSERT_TRUE(QTest::qWaitFor([&] { return presented[0]->status() == UpdateDownload::notHTTPSReason; },
                                beamwisp::test::patienceMilliseconds));
    EXPECT_TRUE(downloadsHoldNothing());
}

TEST_F(AppcastUpdateFrameworkTest, ChecksOnItsOwnADayAfterTheLast) {
    // The last check was an hour ago and checks are a day apart, so 24 - 1 = 23 hours remain.
    defaults->set(AppcastUpdateFramework::lastCheckKey, now.adding(-3600));
    start();
    ASSERT_TRUE(framework->isCheckScheduled());
    EXPECT_EQ(framework->scheduledIn(), std::chrono::hours(23));
    updater.setAutomaticallyChecksForUpdates(false);
    EXPECT_FALSE(framework->isCheckScheduled());
    // Switching checks off cancels the one scheduled and also stores the choice.
    EXPECT_FALSE(defaults->boolValue(AppcastUpdateFramework::automaticChecksKey));
    // Overdue: a minute after it is switched back on.
    defaults->set(AppcastUpdateFramework::lastCheckKey, now.adding(-5 * 86400));
    updater.setAutomaticallyChecksForUpdates(true);
    // Five days have passed, so the check was due four days ago; the wait is a short one, not zero
    // or negative.
    EXPECT_EQ(framework->scheduledIn(), std::chrono::minutes(1));
}

TEST_F(AppcastUpdateFrameworkTest, ClosingTheWindowEndsTheSession) {
    start().checkInBackground();
    settle();
    updater.checkForUpdates();
    settle();
    ASSERT_EQ(presented.size(), 1u);
    // A QPointer turns null when its object is deleted, which makes the deletion visible below.
    QPointer<UpdateWindowModel> window = presented[0];
    window->close();
    // A deferred deletion waits for an event loop, and none is running in the test body, so it is
    // carried out by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    // Closing the window doesn't bring the reminder back for the version it showed.
    EXPECT_EQ(updater.pendingUpdateVersion(), std::nullopt);
}

}  // namespace
}  // namespace vorlanex

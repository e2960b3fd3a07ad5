/*
 * Runs update checks from timer to window. A check, started by the schedule or the user, fetches
 * the feed, records the time, starts the timer again and picks a newer release; the outcome then
 * goes to the user-driver delegate, the window or nowhere, depending on who asked. From the window
 * the user can start a download, which lives no longer than that window. The checking flag keeps
 * checks from overlapping, and nothing runs until the updater has been started with a key.
 */
#include "VorlanexUpdates/Appcast/AppcastUpdateFramework.hpp"

#include "Foundation/UserDefaults.hpp"
#include "VorlanexUpdates/Appcast/AppcastReader.hpp"
#include "VorlanexUpdates/Appcast/UpdateDownload.hpp"
#include "VorlanexUpdates/UpdaterSetup.hpp"

#include <QNetworkReply>
#include <QSslConfiguration>

#include <algorithm>
#include <cmath>

namespace vorlanex {

// Keeps references to the feed and user-driver delegates, so both must outlive this object. The
// timer fires once per start; each finished check starts it again.
AppcastUpdateFramework::AppcastUpdateFramework(const FeedURLDelegate& feed, UpdateUserDriverDelegate& userDriver,
                                               std::optional<QByteArray> publicKey, Environment environment)
    : m_feed(feed),
      m_userDriver(userDriver),
      m_publicKey(std::move(publicKey)),
      m_environment(std::move(environment)) {
    m_schedule.setSingleShot(true);
    connect(&m_schedule, &QTimer::timeout, this, [this] { checkInBackground(); });
}

// The window is a child of this object and its callbacks use the members, so it goes first, while
// they still exist.
AppcastUpdateFramework::~AppcastUpdateFramework() {
    if (m_window) delete m_window.data();
}

// The environment is built anew each time a framework is made, not when the factory is.
UpdateFramework::Factory AppcastUpdateFramework::factory(std::function<Environment()> environment) {
    return [environment = std::move(environment)](const FeedURLDelegate& feed, UpdateUserDriverDelegate& userDriver,
                                                  const QVariantMap& info) -> std::unique_ptr<UpdateFramework> {
        return std::make_unique<AppcastUpdateFramework>(feed, userDriver, UpdaterSetup::publicKey(info), environment());
    };
}

tl::expected<void, QString> AppcastUpdateFramework::startUpdater() {
    // Without a key the updater stays unstarted, so later checks return at once and nothing is
    // scheduled.
    if (!m_publicKey) return tl::unexpected(QString::fromLatin1(noKeyError));
    m_environment.defaults.registerDefaults({{automaticChecksKey, true}});
    // Set before the signal, whose listeners may ask whether a check is possible, and before
    // scheduling, which does nothing until it is set.
    m_started = true;
    Q_EMIT canCheckForUpdatesChanged();
    schedule();
    return {};
}

std::optional<beamwisp::Date> AppcastUpdateFramework::lastUpdateCheckDate() const {
    // A missing value or one that is not a date counts as never checked, which makes the next
    // check due at once.
    const auto stored = m_environment.defaults.object(lastCheckKey);
    if (!stored || !stored->asDate()) return std::nullopt;
    return *stored->asDate();
}

bool AppcastUpdateFramework::automaticallyChecksForUpdates() const {
    return m_environment.defaults.boolValue(automaticChecksKey);
}

void AppcastUpdateFramework::setAutomaticallyChecksForUpdates(bool on) {
    // Stored first, because scheduling reads the setting back. Turning it off stops the timer but
    // not a check already under way.
    m_environment.defaults.set(automaticChecksKey, on);
    schedule();
}

// The next check 24 hours after the last one, and never sooner than a minute from now.
void AppcastUpdateFramework::schedule() {
    m_schedule.stop();
    if (!m_started || !automaticallyChecksForUpdates()) return;
    const beamwisp::Date now = m_environment.now();
    const std::optional<beamwisp::Date> last = lastUpdateCheckDate();
    // Seconds until 24 hours after the last check. Checked 10 hours ago: -36000 + 86400 = 50400.
    // Checked 30 hours ago: -21600, raised to 60 below. A last check in the future, after the
    // clock was set back, is capped at 86400 so it can't put checks off for longer.
    const double due = last ? std::min(last->secondsSince(now) + checkInterval, checkInterval) : 0;
    const double wait = std::max(due, firstCheckDelay);
    m_schedule.start(std::chrono::milliseconds(static_cast<long long>(std::ceil(wait * 1000))));
}

QNetworkRequest AppcastUpdateFramework::request(const QUrl& url) const {
    QNetworkRequest request(url);
    // Limits the time without any progress, not the whole transfer, so a long download that keeps
    // moving isn't cut off.
    request.setTransferTimeout(static_cast<int>(m_environment.timeout.count()));
    // Follows redirects, but never from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    if (!m_environment.authorities.isEmpty()) {
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        // Replaces the system's authorities for this request rather than adding to them.
        ssl.setCaCertificates(m_environment.authorities);
        request.setSslConfiguration(ssl);
    }
    return request;
}

void AppcastUpdateFramework::setChecking(bool checking) {
    if (checking == m_checking) return;
    m_checking = checking;
    Q_EMIT canCheckForUpdatesChanged();
}

void AppcastUpdateFramework::check(Kind kind) {
    // A call while a check is under way is dropped, not queued.
    if (!m_started || m_checking) return;
    setChecking(true);
    // Stopped for the length of the check; the timer starts again once the reply has been handled.
    m_schedule.stop();
    QNetworkReply* reply = m_network.get(request(QUrl(m_feed.feedURLStringForUpdater(), QUrl::StrictMode)));
    // The feed is capped: a larger one is cut off and fails to read.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > AppcastReader::maxFeedBytes) reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, kind] {
        reply->deleteLater();
        const bool failed = reply->error() != QNetworkReply::NoError;
        // One byte over the limit is enough for the reader to see that the feed is too large;
        // reading exactly the limit would hide the excess.
        checked(kind, failed ? QByteArray() : reply->read(AppcastReader::maxFeedBytes + 1),
                failed ? reply->errorString() : QString());
    });
}

void AppcastUpdateFramework::checked(Kind kind, const QByteArray& feed, const QString& error) {
    // Recorded for failed checks too, so an unreachable feed is tried again after a day and not
    // every minute. It must come before scheduling, which counts from this date.
    m_environment.defaults.set(lastCheckKey, m_environment.now());
    Q_EMIT lastUpdateCheckDateChanged();
    setChecking(false);
    schedule();

    auto items = error.isEmpty() ? AppcastReader::read(feed) : tl::unexpected(error);
    std::optional<AppcastItem> newest;
    if (items) newest = AppcastReader::newestNewerThan(*items, m_environment.currentVersion);
    if (kind == Kind::scheduled) {
        // A scheduled check that finds nothing, or fails, says nothing.
        if (!newest) return;
        // The delegate decides whether the window opens, and is told of the update either way;
        // when it declines, the update is left to it as a reminder.
        const bool shows = m_userDriver.shouldHandleShowingScheduledUpdate(*newest, false);
        m_userDriver.willHandleShowingUpdate(shows, *newest);
        if (shows)
            present(UpdateWindowModel::available(m_environment.appName, newest->displayVersionString,
                                                 m_environment.currentVersion, newest->notes),
                    newest);
        return;
    }
    // The user asked, so each outcome opens a window, failure and being up to date included.
    if (!items) return present(UpdateWindowModel::failed(items.error()), std::nullopt);
    if (!newest) return present(UpdateWindowModel::upToDate(m_environment.appName, m_environment.currentVersion), {});
    m_userDriver.willHandleShowingUpdate(true, *newest);
    present(UpdateWindowModel::available(m_environment.appName, newest->displayVersionString,
                                         m_environment.currentVersion, newest->notes),
            newest);
    m_userDriver.didReceiveUserAttention(*newest);
}

void AppcastUpdateFramework::present(UpdateWindowModel::Content content, std::optional<AppcastItem> item) {
    // A new outcome replaces the old window and drops its download, which stops the transfer.
    if (m_window) delete m_window.data();
    m_download.reset();
    auto* window = new UpdateWindowModel(
        std::move(content),
        [this, item] {
            if (item) download(*item);
        },
        [this] { closeWindow(); }, this);
    // Set before the window is opened, since starting a download needs it.
    m_window = window;
    if (m_environment.present) m_environment.present(*window);
}

void AppcastUpdateFramework::download(const AppcastItem& item) {
    if (!m_window || !m_publicKey) return;
    m_window->setDownloading();
    m_download = std::make_unique<UpdateDownload>(
        m_network, request(item.enclosureURL), item, *m_publicKey, m_environment.downloads(),
        [this](tl::expected<std::filesystem::path, QString> outcome) {
            // The outcome arrives from the event loop, when the window may be gone.
            if (!m_window) return;
            if (!outcome) return m_window->setDownloadFailed(outcome.error());
            m_window->setDownloaded(QString::fromStdString(outcome->string()));
            if (m_environment.reveal) m_environment.reveal(*outcome);
        });
}

void AppcastUpdateFramework::closeWindow() {
    m_download.reset();
    // The close callback runs inside the window's own code, so deletion waits for the event loop;
    // the pointer is cleared now so that nothing uses the window in between.
    if (m_window) m_window->deleteLater();
    m_window = nullptr;
    m_userDriver.willFinishUpdateSession();
}

}  // namespace vorlanex

#pragma once

#include "Foundation/Date.hpp"
#include "VorlanexUpdates/UpdateFramework.hpp"
#include "VorlanexUpdates/Views/UpdateWindowModel.hpp"

#include <QList>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QSslCertificate>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace beamwisp {
class UserDefaults;
}

namespace vorlanex {

class UpdateDownload;

// The update framework of this program: reads the feed over https, keeps the newest release that
// is newer than this build, checks on its own every 24 hours while automatic checks are on, one
// check at a time, and shows what a check finds in the update window, or (for a scheduled check
// that the user-driver delegate leaves to the program) hands it over as a reminder. A download is
// checked (size, Ed25519 signature) before it is kept, and then shown in the file manager;
// installing it is the package manager's. Main thread only.
class AppcastUpdateFramework final : public UpdateFramework {
    Q_OBJECT

public:
    static constexpr const char* automaticChecksKey = "vorlanex.updates.automaticChecks";
    static constexpr const char* lastCheckKey = "vorlanex.updates.lastCheck";
    static constexpr double checkInterval = 24 * 60 * 60;
    // A scheduled check that is due waits this long after start, so as not to race the network
    // coming up at login.
    static constexpr double firstCheckDelay = 60;
    static constexpr const char* noKeyError = "this build has no key to check updates with";

    struct Environment {
        beamwisp::UserDefaults& defaults;
        std::function<beamwisp::Date()> now;
        QString appName;
        QString currentVersion;                                    // this build's version, compared with the feed's
        std::function<std::filesystem::path()> downloads;          // the user's download folder
        std::function<void(const std::filesystem::path&)> reveal;  // shows a file in the file manager
        std::function<void(UpdateWindowModel&)> present;           // opens the update window
        QList<QSslCertificate> authorities{};                      // trusted for https; empty: the system's
        std::chrono::milliseconds timeout = std::chrono::seconds(30);
    };

    AppcastUpdateFramework(const FeedURLDelegate& feed, UpdateUserDriverDelegate& userDriver,
                           std::optional<QByteArray> publicKey, Environment environment);
    ~AppcastUpdateFramework() override;

    // The framework for the updater's factory, in the given environment.
    static Factory factory(std::function<Environment()> environment);

    tl::expected<void, QString> startUpdater() override;
    bool canCheckForUpdates() const override { return m_started && !m_checking; }
    std::optional<beamwisp::Date> lastUpdateCheckDate() const override;
    void checkForUpdates() override { check(Kind::user); }
    bool automaticallyChecksForUpdates() const override;
    void setAutomaticallyChecksForUpdates(bool on) override;

    // What the schedule runs when a check is due.
    void checkInBackground() { check(Kind::scheduled); }
    bool isCheckScheduled() const { return m_schedule.isActive(); }
    std::chrono::milliseconds scheduledIn() const { return m_schedule.intervalAsDuration(); }
    UpdateWindowModel* window() const { return m_window; }

private:
    enum class Kind { user, scheduled };
    void check(Kind kind);
    void checked(Kind kind, const QByteArray& feed, const QString& error);
    void present(UpdateWindowModel::Content content, std::optional<AppcastItem> item);
    void download(const AppcastItem& item);
    void closeWindow();
    void schedule();
    void setChecking(bool checking);
    QNetworkRequest request(const QUrl& url) const;

    const FeedURLDelegate& m_feed;
    UpdateUserDriverDelegate& m_userDriver;
    std::optional<QByteArray> m_publicKey;
    Environment m_environment;
    QNetworkAccessManager m_network;
    QTimer m_schedule;
    bool m_started = false;
    bool m_checking = false;
    QPointer<UpdateWindowModel> m_window;
    std::unique_ptr<UpdateDownload> m_download;
};

}  // namespace vorlanex

#pragma once

#include "Foundation/Date.hpp"
#include "Foundation/Log.hpp"
#include "VorlanexUpdates/UpdateFramework.hpp"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace vorlanex {

class VorlanexUpdater;

// Turns an update that a scheduled check found into a quiet reminder while the program lives in
// the status area (it has no taskbar button): the update waits as the owner's pending version.
class GentleReminderDelegate final : public UpdateUserDriverDelegate {
public:
    explicit GentleReminderDelegate(VorlanexUpdater& owner);

    bool supportsGentleScheduledUpdateReminders() const override { return true; }
    bool shouldHandleShowingScheduledUpdate(const AppcastItem& update, bool immediateFocus) const override;
    void willHandleShowingUpdate(bool handleShowingUpdate, const AppcastItem& update) override;
    void didReceiveUserAttention(const AppcastItem& update) override;
    void willFinishUpdateSession() override;

private:
    QPointer<VorlanexUpdater> m_owner;
};

// The program's updater: decides once whether this build can update itself, starts the update
// framework, mirrors its state for the views and runs the checks people start. Main thread only.
class VorlanexUpdater final : public QObject {
    Q_OBJECT

public:
    static constexpr const char* notStartedReason = "Updater not started.";
    static constexpr const char* failedToStartPrefix = "The updater failed to start: ";

    struct Environment {
        UpdateFramework::Factory makeFramework;
        std::function<void()> activate;                 // brings the program to the front
        std::function<bool()> hasTaskbarButton;         // the program shows ordinary windows
        std::function<QVariantMap()> info = buildInfo;  // the build configuration
    };

    explicit VorlanexUpdater(Environment environment, QObject* parent = nullptr);
    ~VorlanexUpdater() override;

    // The process's updater, made on first use with nothing to start a framework with until the
    // program hands its environment over (configureShared).
    static VorlanexUpdater& shared();
    static void configureShared(Environment environment);
    // Starts the shared updater with the build configuration; later starts change nothing once a
    // framework exists.
    static VorlanexUpdater& start(const std::optional<QUrl>& feedURL);

    // "SUFeedURL" and "SUPublicEDKey" as this build was configured (each left out when empty).
    static QVariantMap buildInfo();

    void start(const std::optional<QUrl>& feedURL, const QVariantMap& info);
    void checkForUpdates();

    bool canCheckForUpdates() const { return m_canCheckForUpdates; }
    const std::optional<beamwisp::Date>& lastUpdateCheckDate() const { return m_lastUpdateCheckDate; }
    const std::optional<QString>& pendingUpdateVersion() const { return m_pendingUpdateVersion; }
    bool isRunning() const { return m_isRunning; }
    const std::optional<QString>& disabledReason() const { return m_disabledReason; }
    // The menu title of the pending update: "Update Available (2.1)…", "Update Available…".
    std::optional<QString> pendingUpdateTitle() const;
    bool automaticallyChecksForUpdates() const;
    void setAutomaticallyChecksForUpdates(bool on);

    bool hasFramework() const { return m_framework != nullptr; }

Q_SIGNALS:
    void canCheckForUpdatesChanged();
    void lastUpdateCheckDateChanged();
    void pendingUpdateVersionChanged();
    void isRunningChanged();
    void disabledReasonChanged();
    // A write that changes the framework's value is announced before the framework takes it;
    // bindings hear `…Changed` once it has.
    void automaticallyChecksForUpdatesWillChange();
    void automaticallyChecksForUpdatesChanged();

private:
    friend class GentleReminderDelegate;
    void setPendingUpdateVersion(std::optional<QString> version);
    void setCanCheckForUpdates(bool can);
    void setLastUpdateCheckDate(std::optional<beamwisp::Date> date);
    void setRunning(bool running);
    void setDisabledReason(std::optional<QString> reason);
    void mirrorFramework();

    Environment m_environment;
    beamwisp::Logger m_log;
    bool m_canCheckForUpdates = false;
    std::optional<beamwisp::Date> m_lastUpdateCheckDate;
    std::optional<QString> m_pendingUpdateVersion;
    bool m_isRunning = false;
    std::optional<QString> m_disabledReason = QString::fromLatin1(notStartedReason);
    std::unique_ptr<FeedURLDelegate> m_feedDelegate;
    std::unique_ptr<GentleReminderDelegate> m_reminderDelegate;
    std::unique_ptr<UpdateFramework> m_framework;
};

}  // namespace vorlanex

#pragma once

#include "Foundation/Date.hpp"
#include "VorlanexUpdates/AppcastItem.hpp"

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <tl/expected.hpp>

#include <functional>
#include <memory>
#include <optional>

namespace vorlanex {

// The framework's callbacks on how an update is shown; the updater answers them.
class UpdateUserDriverDelegate {
public:
    virtual ~UpdateUserDriverDelegate() = default;
    virtual bool supportsGentleScheduledUpdateReminders() const = 0;
    // Whether the framework shows an update that a scheduled check found itself.
    virtual bool shouldHandleShowingScheduledUpdate(const AppcastItem& update, bool immediateFocus) const = 0;
    // Before an update is shown: by the framework (true) or left to the application (false).
    virtual void willHandleShowingUpdate(bool handleShowingUpdate, const AppcastItem& update) = 0;
    virtual void didReceiveUserAttention(const AppcastItem& update) = 0;
    virtual void willFinishUpdateSession() = 0;
};

// Answers the framework's question for the feed address.
class FeedURLDelegate {
public:
    explicit FeedURLDelegate(QString feedURLString) : m_feedURLString(std::move(feedURLString)) {}
    const QString& feedURLStringForUpdater() const { return m_feedURLString; }

private:
    QString m_feedURLString;
};

// The update framework as the updater drives it: started once, it checks on its own schedule and
// when asked, shows what a check finds (or leaves it to the application, as the user-driver
// delegate says) and keeps its own settings. Main thread only.
class UpdateFramework : public QObject {
    Q_OBJECT

public:
    // The framework made for the feed delegate, the user-driver delegate and the build
    // configuration; the delegates outlive it.
    using Factory = std::function<std::unique_ptr<UpdateFramework>(const FeedURLDelegate&, UpdateUserDriverDelegate&,
                                                                   const QVariantMap& info)>;

    // Fails with a description that people can read.
    virtual tl::expected<void, QString> startUpdater() = 0;
    virtual bool canCheckForUpdates() const = 0;
    virtual std::optional<beamwisp::Date> lastUpdateCheckDate() const = 0;
    // A check the user asked for; the framework shows its outcome.
    virtual void checkForUpdates() = 0;
    virtual bool automaticallyChecksForUpdates() const = 0;
    virtual void setAutomaticallyChecksForUpdates(bool on) = 0;

Q_SIGNALS:
    void canCheckForUpdatesChanged();
    void lastUpdateCheckDateChanged();
};

}  // namespace vorlanex

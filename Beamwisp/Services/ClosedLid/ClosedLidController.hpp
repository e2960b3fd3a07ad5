#pragma once

#include "Beamwisp/Services/ClosedLid/HelperRegistration.hpp"
#include "Beamwisp/Services/KeepAwakeModel/StateObservation.hpp"
#include "Beamwisp/Services/Loop/WallClock.hpp"
#include "BeamwispKit/ClosedLid/ClosedLidStatus.hpp"
#include "BeamwispKit/ClosedLid/ClosedLidSync.hpp"
#include "BeamwispKit/ClosedLid/HelperInstallState.hpp"
#include "BeamwispKit/ClosedLid/HelperSleepState.hpp"
#include "BeamwispKit/Preferences/CoalescedDefaultsObserver.hpp"
#include "Foundation/MainQueue.hpp"
#include "Linux/Helper/HelperLink.hpp"
#include "Linux/Notifications/UserNotifications.hpp"
#include "Linux/Session/SystemEvents.hpp"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace beamwisp {

class KeepAwakeModel;
class UserDefaults;

// The application's side of closed-lid mode. While the user has the mode on, the helper is set up
// and a session keeps the computer awake (within the mode's own battery and heat limits), it asks
// the helper to keep lid sleep off, renews that lease every 10 s, and asks for sleep back as soon
// as the mode is no longer wanted. It also sets the helper up and takes it down, says what state
// everything is in, and tells the user once per closed-lid stretch that the lid is closed while
// sleep is held off.
//
// One per process, from attach until the process ends. Main thread only: helper answers, lid
// changes and registration results arrive there; stale answers are recognised by number.
class ClosedLidController final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isOn READ isOn NOTIFY isOnChanged)
    Q_PROPERTY(bool isWorking READ isWorking NOTIFY isWorkingChanged)

public:
    // No command is sent this long after a failed enable or restore, or after a lost connection.
    static constexpr double failureBackOff = 10;
    static constexpr double connectionBackOff = 2;
    // The deadline timer never fires sooner than this after it is armed.
    static constexpr double minimumDelay = 0.5;
    // The floor the lid notice names when the model is gone.
    static constexpr long long fallbackFloor = 20;
    static constexpr const char* lidNotificationIdentifier = "beamwisp.closedLid";
    static constexpr const char* lidNotificationTitle = "Lid closed, staying awake";
    // Why a removal changed nothing, after "Couldn't remove the helper: ".
    static constexpr const char* serviceManagerSilent = "the system's service manager didn't answer";
    static constexpr const char* stillSetUp = "the system still has it set up";

    // Opens a connection to the helper; `closed` runs on a later turn when it ends by itself.
    using Connect = std::function<std::unique_ptr<HelperLink>(std::function<void()> closed)>;
    // Runs work off the main thread.
    using Background = std::function<void(std::function<void()>)>;

    struct Surroundings {
        WallClock& clock;
        MainQueue& mainQueue;
        std::shared_ptr<HelperRegistration> registration;
        Connect connect;
        SystemEventSource* lid = nullptr;                 // absent: the lid is never known to be closed
        UserNotificationCenter* notifications = nullptr;  // absent: the lid notice is not shown
        Background background = {};                       // empty: a thread of its own for each task
    };

    // Reads the stored switch. Everything in `surroundings` must outlive the controller.
    ClosedLidController(UserDefaults& defaults, Surroundings surroundings);
    ~ClosedLidController() override;
    ClosedLidController(const ClosedLidController&) = delete;
    ClosedLidController& operator=(const ClosedLidController&) = delete;

    // The process's controller while one exists.
    static ClosedLidController* shared();

    // Follows the model (held weakly), the registration, the stored switch and the lid from now on,
    // and decides at once. Called once.
    void attach(KeepAwakeModel& model);
    // At termination: gives the lease back without waiting for the answer, and closes the connection.
    void restoreSleep();
    // The settings switch: on also sets the helper up when it is not, and goes back off when that
    // fails; off reads the helper's install state again, which reads differently with the switch off.
    void setEnabled(bool on);
    // Switches the mode off and takes the helper down.
    void removeHelper();
    // The application came to the front: a person may have allowed the helper meanwhile.
    void applicationDidBecomeActive() { refreshInstallState(); }

    HelperInstallState install() const { return m_install; }
    const ClosedLidStatus& status() const { return m_status; }
    bool isOn() const { return m_isOn; }
    bool isWorking() const { return m_isWorking; }
    const std::optional<std::string>& serviceError() const { return m_serviceError; }

    // The lease as the application sees it, and what the helper last said.
    const ClosedLidSync& sync() const { return m_sync; }
    HelperSleepState helperState() const { return m_helperState; }
    bool helperFailed() const { return m_helperFailed; }
    bool isInFlight() const { return m_inFlight; }
    std::optional<Date> retryAfter() const { return m_retryAfter; }

    // "Normal sleep returns when the session ends, below 20% battery, or if your computer runs hot."
    static std::string lidNotificationBody(long long floor);

Q_SIGNALS:
    void installChanged();
    void statusChanged();
    void isOnChanged();
    void isWorkingChanged();
    void serviceErrorChanged();

private:
    HelperRegistration::Status refreshInstallState();
    void defaultsChanged();
    void evaluate();
    void pump(Date now);
    void scheduleDeadline(Date now);
    void send(HelperCommand command);
    HelperLink& makeConnection();
    void dropConnection();
    void handleReply(HelperCommand command, std::int64_t sequence, bool ok, std::optional<HelperSleepState> state);
    void handleFailure(HelperCommand command, std::int64_t sequence);
    void settle(HelperCommand command, bool ok, Date now);
    void connectionLost(std::int64_t generation);
    void registerHelper();
    void finishRegistration(const std::optional<HelperRegistration::Failure>& failure);
    void finishRemoval(const std::optional<HelperRegistration::Failure>& failure);
    void checkLid();
    void announceLidClosed();
    void runInBackground(std::function<tl::expected<void, HelperRegistration::Failure>()> work,
                         void (ClosedLidController::*finish)(const std::optional<HelperRegistration::Failure>&));
    std::function<void()> weakly(void (ClosedLidController::*member)());

    void setInstall(HelperInstallState install);
    void setStatus(ClosedLidStatus status);
    void setIsOn(bool on);
    void setIsWorking(bool working);
    void setServiceError(std::optional<std::string> error);

    UserDefaults& m_defaults;
    Surroundings m_surroundings;

    HelperInstallState m_install = HelperInstallState::notInstalled;
    ClosedLidStatus m_status = ClosedLidStatus::off();
    bool m_isOn = false;
    bool m_isWorking = false;
    std::optional<std::string> m_serviceError;

    QPointer<KeepAwakeModel> m_model;
    ClosedLidSync m_sync;
    std::unique_ptr<HelperLink> m_connection;
    std::int64_t m_connectionGeneration = 0;
    bool m_inFlight = false;
    std::int64_t m_requestSeq = 0;
    std::optional<Date> m_retryAfter;
    bool m_helperFailed = false;
    HelperSleepState m_helperState = HelperSleepState::normal;
    bool m_wantsSleepDisabled = false;
    std::unique_ptr<WallClock::Wake> m_timer;
    std::unique_ptr<CoalescedDefaultsObserver> m_defaultsObserver;
    std::unique_ptr<StateObservation> m_modelObservation;
    bool m_lidAnnounced = false;
    bool m_askedForNotifications = false;
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
};

}  // namespace beamwisp

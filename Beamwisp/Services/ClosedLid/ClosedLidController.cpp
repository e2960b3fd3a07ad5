#include "Beamwisp/Services/ClosedLid/ClosedLidController.hpp"

#include "Beamwisp/Services/KeepAwakeModel/KeepAwakeModel.hpp"
#include "BeamwispKit/ClosedLid/ClosedLidPolicy.hpp"
#include "BeamwispKit/ClosedLid/ClosedLidPreference.hpp"
#include "Foundation/UserDefaults.hpp"

#include <algorithm>
#include <thread>

namespace beamwisp {
namespace {

ClosedLidController* s_sharedController = nullptr;

bool mayRun(const ClosedLidStatus& status) {
    return status.kind() == ClosedLidStatus::Kind::ready || status.kind() == ClosedLidStatus::Kind::active;
}

// Why a registration that ended with `failure`, after which the system reads `after`, set nothing
// up. A helper the system does not have comes with the package, unless no service manager answered
// at all, which no package mends.
std::string registrationProblem(const HelperRegistration::Failure& failure, HelperRegistration::Status after) {
    if (!failure.missing) return ClosedLidPreference::serviceErrorMessage(true, failure.reason);
    if (after == HelperRegistration::Status::unknown)
        return ClosedLidPreference::serviceErrorMessage(true, ClosedLidController::serviceManagerSilent);
    return ClosedLidStatus::unavailable().caption();
}

// Why a removal that ended with `failure`, and after which the system reads `after`, changed
// nothing; nothing when the helper is gone. A removal that found no helper took down what was
// there, unless the system could not be asked at all; one the system took but that left the helper
// set up leaves the button as it was, and a press that changes nothing in sight must say why.
std::optional<std::string> removalProblem(const std::optional<HelperRegistration::Failure>& failure,
                                          HelperRegistration::Status after) {
    using Status = HelperRegistration::Status;
    if (failure && !failure->missing) return failure->reason;
    switch (after) {
    case Status::notRegistered:
    case Status::notFound: return std::nullopt;
    case Status::unknown:
        if (!failure) return std::nullopt;
        return std::string(ClosedLidController::serviceManagerSilent);
    case Status::enabled:
    case Status::requiresApproval:
    case Status::other: break;
    }
    return std::string(ClosedLidController::stillSetUp);
}

}  // namespace

ClosedLidController::ClosedLidController(UserDefaults& defaults, Surroundings surroundings)
    : m_defaults(defaults),
      m_surroundings(std::move(surroundings)),
      m_isOn(ClosedLidPreference::isEnabled(defaults)) {
    if (!m_surroundings.background) {
        m_surroundings.background = [](std::function<void()> work) { std::thread(std::move(work)).detach(); };
    }
    if (!s_sharedController) s_sharedController = this;
}

ClosedLidController::~ClosedLidController() {
    if (s_sharedController == this) s_sharedController = nullptr;
    if (m_defaultsObserver) m_defaultsObserver->invalidate();
    if (m_surroundings.lid) m_surroundings.lid->stop();
}

ClosedLidController* ClosedLidController::shared() { return s_sharedController; }

std::function<void()> ClosedLidController::weakly(void (ClosedLidController::*member)()) {
    return [alive = std::weak_ptr<const bool>(m_alive), controller = this, member] {
        if (alive.lock()) (controller->*member)();
    };
}

void ClosedLidController::attach(KeepAwakeModel& model) {
    m_model = &model;
    refreshInstallState();
    m_surroundings.registration->observe([alive = std::weak_ptr<const bool>(m_alive), this] {
        if (alive.lock()) refreshInstallState();
    });
    MainQueue& queue = m_surroundings.mainQueue;
    m_defaultsObserver = std::make_unique<CoalescedDefaultsObserver>(
        m_defaults, m_defaults.notificationCenter(),
        [&queue](CoalescedDefaultsObserver::Work work) { queue.async(std::move(work)); },
        weakly(&ClosedLidController::defaultsChanged));
    if (m_surroundings.lid) {
        m_surroundings.lid->start([check = weakly(&ClosedLidController::checkLid)](SystemEvent event) {
            if (event == SystemEvent::lidClosed || event == SystemEvent::lidOpened) check();
        });
    }
    m_modelObservation =
        std::make_unique<StateObservation>(model, queue,
                                           std::initializer_list<StateObservation::Signal>{
                                               &KeepAwakeModel::stateChanged, &KeepAwakeModel::powerChanged,
                                               &KeepAwakeModel::thermalChanged, &KeepAwakeModel::settingsChanged},
                                           weakly(&ClosedLidController::evaluate));
    evaluate();
}

HelperRegistration::Status ClosedLidController::refreshInstallState() {
    const HelperRegistration::Status status = m_surroundings.registration->status();
    HelperInstallState mapped = HelperInstallState::unavailable;
    switch (status) {
    case HelperRegistration::Status::enabled:
        mapped = HelperInstallState::enabled;
        if (m_isOn) setServiceError(std::nullopt);
        break;
    case HelperRegistration::Status::requiresApproval: mapped = HelperInstallState::requiresApproval; break;
    // A status nobody answered is no helper known to be set up: with the switch off there is
    // nothing to offer for removal.
    case HelperRegistration::Status::notRegistered:
    case HelperRegistration::Status::notFound:
    case HelperRegistration::Status::unknown:
        mapped = m_isOn ? HelperInstallState::unavailable : HelperInstallState::notInstalled;
        break;
    case HelperRegistration::Status::other: break;
    }
    if (mapped != m_install) {
        setInstall(mapped);
        if (mapped != HelperInstallState::enabled) {
            dropConnection();
            m_sync.connectionLost();
        }
    }
    evaluate();
    return status;
}

// Only setEnabled sets the helper up: a switch stored elsewhere turns the mode on or off alone.
void ClosedLidController::defaultsChanged() {
    const bool stored = ClosedLidPreference::isEnabled(m_defaults);
    if (stored == m_isOn) return;
    setIsOn(stored);
    evaluate();
}

void ClosedLidController::evaluate() {
    if (!m_model) return;
    const Date now = m_surroundings.clock.now();
    const ClosedLidDecision decision = ClosedLidPolicy::decide(ClosedLidInputs{
        .enabled = m_isOn,
        .install = m_install,
        .sessionAwake = m_model->state().isAwake(),
        .power = m_model->power(),
        .thermal = m_model->thermal(),
        .batteryFloor = m_model->settings().safety.batteryFloor(),
    });
    m_wantsSleepDisabled = decision.wantsSleepDisabled;
    ClosedLidStatus status = decision.status;
    if (mayRun(status)) {
        // A failed enable says more than what the helper last reported.
        if (m_helperFailed) {
            status = ClosedLidStatus::helperError();
        } else if (m_helperState == HelperSleepState::disabledElsewhere) {
            status = ClosedLidStatus::disabledElsewhere();
        }
    }
    if (m_serviceError) status = ClosedLidStatus::serviceError(*m_serviceError);
    setStatus(std::move(status));
    if (!m_wantsSleepDisabled) m_lidAnnounced = false;
    pump(now);
    checkLid();
    scheduleDeadline(now);
}

// An elapsed retryAfter stays set but no longer holds anything back.
void ClosedLidController::pump(Date now) {
    if (m_inFlight) return;
    if (m_retryAfter && *m_retryAfter > now) return;
    const auto command = m_sync.command(m_wantsSleepDisabled, m_install == HelperInstallState::enabled, now);
    if (command) send(*command);
}

void ClosedLidController::scheduleDeadline(Date now) {
    m_timer.reset();
    std::optional<Date> deadline = m_sync.nextDeadline(m_wantsSleepDisabled);
    if (m_retryAfter && *m_retryAfter > now) deadline = deadline ? std::min(*deadline, *m_retryAfter) : *m_retryAfter;
    if (!deadline) return;
    m_timer = m_surroundings.clock.wake(std::max(*deadline, now.adding(minimumDelay)),
                                        weakly(&ClosedLidController::evaluate));
}

void ClosedLidController::send(HelperCommand command) {
    m_inFlight = true;
    const std::int64_t sequence = ++m_requestSeq;
    makeConnection().send(command, [alive = std::weak_ptr<const bool>(m_alive), this, command,
                                    sequence](std::optional<HelperReply> reply) {
        if (!alive.lock()) return;
        if (!reply) return handleFailure(command, sequence);
        // A restore's reply carries no state: one that worked leaves sleep as it normally is.
        const std::optional<HelperSleepState> state =
            command == HelperCommand::restore ? (reply->ok ? std::optional(HelperSleepState::normal) : std::nullopt)
                                              : reply->state;
        handleReply(command, sequence, reply->ok, state);
    });
}

HelperLink& ClosedLidController::makeConnection() {
    if (m_connection) return *m_connection;
    const std::int64_t generation = ++m_connectionGeneration;
    m_connection = m_surroundings.connect([alive = std::weak_ptr<const bool>(m_alive), this, generation] {
        if (alive.lock()) connectionLost(generation);
    });
    return *m_connection;
}

// Closing answers a command in flight with a failure, on a later turn.
void ClosedLidController::dropConnection() { m_connection.reset(); }

void ClosedLidController::handleReply(HelperCommand command, std::int64_t sequence, bool ok,
                                      std::optional<HelperSleepState> state) {
    if (!m_inFlight || sequence != m_requestSeq) return;
    m_inFlight = false;
    const Date now = m_surroundings.clock.now();
    m_sync.completed(command, ok, now);
    if (state) m_helperState = *state;
    settle(command, ok, now);
    evaluate();
}

void ClosedLidController::handleFailure(HelperCommand command, std::int64_t sequence) {
    if (!m_inFlight || sequence != m_requestSeq) return;
    m_inFlight = false;
    const Date now = m_surroundings.clock.now();
    // As an answer of "not ok": the lease of an enable or heartbeat is gone, a restore is still owed.
    m_sync.completed(command, false, now);
    settle(command, false, now);
    evaluate();
}

// A heartbeat that failed means only that the lease is gone: enable follows at once. A failed
// enable or restore waits before it is tried again.
void ClosedLidController::settle(HelperCommand command, bool ok, Date now) {
    if (ok || command == HelperCommand::heartbeat) {
        m_helperFailed = false;
        m_retryAfter.reset();
        return;
    }
    m_helperFailed = command == HelperCommand::enable;
    m_retryAfter = now.adding(failureBackOff);
}

// Every close of the socket ends the connection for good; the next command opens a new one.
void ClosedLidController::connectionLost(std::int64_t generation) {
    if (generation != m_connectionGeneration || !m_connection) return;
    m_connection.reset();
    m_sync.connectionLost();
    m_helperState = HelperSleepState::normal;
    m_inFlight = false;
    ++m_requestSeq;
    m_retryAfter = m_surroundings.clock.now().adding(connectionBackOff);
    evaluate();
}

void ClosedLidController::setEnabled(bool on) {
    setServiceError(std::nullopt);
    setIsOn(on);
    ClosedLidPreference::setEnabled(on, m_defaults);
    if (!on) {
        refreshInstallState();
        return;
    }
    if (m_surroundings.registration->status() != HelperRegistration::Status::enabled) registerHelper();
    evaluate();
}

void ClosedLidController::registerHelper() {
    if (m_isWorking) return;
    setIsWorking(true);
    runInBackground([registration = m_surroundings.registration] { return registration->registerHelper(); },
                    &ClosedLidController::finishRegistration);
}

// A registration that failed set nothing up: the switch goes back off, the install state is read
// for the switch off, and the reason stays shown until the switch is used again.
void ClosedLidController::finishRegistration(const std::optional<HelperRegistration::Failure>& failure) {
    setIsWorking(false);
    const HelperRegistration::Status status = refreshInstallState();
    if (status == HelperRegistration::Status::requiresApproval) {
        // Approval is the next step, not a failure.
        m_surroundings.registration->openApprovalSettings();
        return;
    }
    if (status == HelperRegistration::Status::enabled || !failure) return;
    setServiceError(registrationProblem(*failure, status));
    setIsOn(false);
    ClosedLidPreference::setEnabled(false, m_defaults);
    refreshInstallState();
}

void ClosedLidController::removeHelper() {
    setServiceError(std::nullopt);
    setIsOn(false);
    ClosedLidPreference::setEnabled(false, m_defaults);
    evaluate();
    if (m_isWorking) return;
    setIsWorking(true);
    dropConnection();
    m_sync.connectionLost();
    runInBackground([registration = m_surroundings.registration] { return registration->unregisterHelper(); },
                    &ClosedLidController::finishRemoval);
}

void ClosedLidController::finishRemoval(const std::optional<HelperRegistration::Failure>& failure) {
    setIsWorking(false);
    const HelperRegistration::Status status = refreshInstallState();
    const std::optional<std::string> why = removalProblem(failure, status);
    if (!why) return;
    setServiceError(ClosedLidPreference::serviceErrorMessage(false, *why));
    evaluate();
}

void ClosedLidController::runInBackground(
    std::function<tl::expected<void, HelperRegistration::Failure>()> work,
    void (ClosedLidController::*finish)(const std::optional<HelperRegistration::Failure>&)) {
    m_surroundings.background([work = std::move(work), &queue = m_surroundings.mainQueue,
                               alive = std::weak_ptr<const bool>(m_alive), this, finish]() mutable {
        const auto done = work();
        // What the work holds goes on this thread before the result is told, never after.
        work = nullptr;
        std::optional<HelperRegistration::Failure> failure;
        if (!done) failure = done.error();
        queue.async([alive, this, finish, failure = std::move(failure)] {
            if (alive.lock()) (this->*finish)(failure);
        });
    });
}

void ClosedLidController::checkLid() {
    if (m_status.kind() != ClosedLidStatus::Kind::active || !m_sync.leaseHeld) return;
    const std::optional<bool> closed = m_surroundings.lid ? m_surroundings.lid->isLidClosed() : std::nullopt;
    if (closed != true) {
        m_lidAnnounced = false;
        return;
    }
    if (m_lidAnnounced) return;
    m_lidAnnounced = true;
    announceLidClosed();
}

std::string ClosedLidController::lidNotificationBody(long long floor) {
    return "Normal sleep returns when the session ends, below " + std::to_string(floor) +
           "% battery, or if your computer runs hot.";
}

// Notifications are asked for once; the first notice waits for the answer, later ones do not ask.
void ClosedLidController::announceLidClosed() {
    UserNotificationCenter* notifications = m_surroundings.notifications;
    if (!notifications) return;
    const long long floor = m_model ? m_model->settings().safety.batteryFloor() : fallbackFloor;
    const NotificationRequest request{
        .identifier = lidNotificationIdentifier,
        .title = lidNotificationTitle,
        .body = lidNotificationBody(floor),
        .categoryIdentifier = "",
        .sound = true,
    };
    if (m_askedForNotifications) {
        notifications->add(request);
        return;
    }
    m_askedForNotifications = true;
    notifications->authorization(
        [alive = std::weak_ptr<const bool>(m_alive), notifications, request](NotificationAuthorization answer) {
            if (alive.lock() && answer == NotificationAuthorization::authorized) notifications->add(request);
        });
}

void ClosedLidController::restoreSleep() {
    m_timer.reset();
    // The helper also restores when the connection closes; asking first says it was on purpose.
    if (m_sync.leaseHeld && m_connection) m_connection->send(HelperCommand::restore, [](std::optional<HelperReply>) {});
    dropConnection();
}

void ClosedLidController::setInstall(HelperInstallState install) {
    if (install == m_install) return;
    m_install = install;
    Q_EMIT installChanged();
}

void ClosedLidController::setStatus(ClosedLidStatus status) {
    if (status == m_status) return;
    m_status = std::move(status);
    Q_EMIT statusChanged();
}

void ClosedLidController::setIsOn(bool on) {
    if (on == m_isOn) return;
    m_isOn = on;
    Q_EMIT isOnChanged();
}

void ClosedLidController::setIsWorking(bool working) {
    if (working == m_isWorking) return;
    m_isWorking = working;
    Q_EMIT isWorkingChanged();
}

void ClosedLidController::setServiceError(std::optional<std::string> error) {
    if (error == m_serviceError) return;
    m_serviceError = std::move(error);
    Q_EMIT serviceErrorChanged();
}

}  // namespace beamwisp

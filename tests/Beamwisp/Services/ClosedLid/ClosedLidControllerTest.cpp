#include "Beamwisp/Services/ClosedLid/ClosedLidController.hpp"

#include "Beamwisp/Views/ClosedLid/ClosedLidSettingsSectionModel.hpp"
#include "BeamwispKit/ClosedLid/ClosedLidPreference.hpp"
#include "support/Beamwisp/KeepAwakeModelFixture.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QSignalSpy>

namespace beamwisp {
namespace {

using Status = HelperRegistration::Status;
using Failure = HelperRegistration::Failure;
using ::testing::Contains;

// The service manager as the test sets it: a status, and what registering and removing do.
class RecordingRegistration final : public HelperRegistration {
public:
    Status status() override { return current; }
    tl::expected<void, Failure> registerHelper() override {
        ++registers;
        if (registerError) return tl::unexpected(*registerError);
        current = afterRegister;
        return {};
    }
    tl::expected<void, Failure> unregisterHelper() override {
        ++unregisters;
        if (unregisterError) return tl::unexpected(*unregisterError);
        current = afterUnregister;
        return {};
    }
    void openApprovalSettings() override { ++approvalsOpened; }
    void observe(std::function<void()> changed) override { m_changed = std::move(changed); }

    // Acting as the service manager: the registration changed.
    void announce(Status status) {
        current = status;
        if (m_changed) m_changed();
    }

    Status current = Status::enabled;
    Status afterRegister = Status::enabled;
    Status afterUnregister = Status::notRegistered;  // when the removal works
    std::optional<Failure> registerError;
    std::optional<Failure> unregisterError;
    int registers = 0;
    int unregisters = 0;
    int approvalsOpened = 0;

private:
    std::function<void()> m_changed;
};

// Stands in for the helper's connections. Every command the application sends is kept with its
// answer, which the test gives (on a later turn, as the socket would) whenever it likes, late and
// stale ones included. Like the socket client, a connection the application closes fails what it
// left unanswered, and a second command while one is unanswered fails at once.
class ScriptedHelper {
public:
    struct Sent {
        int connection;
        HelperCommand command;
        HelperLink::Answer answer;
        bool answered = false;
    };

    explicit ScriptedHelper(MainQueue& queue) : m_queue(queue) {}

    // Forgets every connection and command, for the next row of a table.
    void reset() {
        m_sent.clear();
        m_closed.clear();
        closedByApplication = 0;
    }

    ClosedLidController::Connect connector() {
        return [this](std::function<void()> closed) {
            m_closed.push_back(std::move(closed));
            return std::make_unique<Link>(*this, static_cast<int>(m_closed.size()) - 1);
        };
    }

    // Acting as the helper.
    void reply(std::size_t index, bool ok, std::optional<HelperSleepState> state = std::nullopt) {
        answer(index, HelperReply{ok, state});
    }
    void fail(std::size_t index) { answer(index, std::nullopt); }
    // The helper went away: the connection tells of its end.
    void drop(int connection) { m_queue.async(m_closed.at(static_cast<std::size_t>(connection))); }

    std::vector<HelperCommand> commands() const {
        std::vector<HelperCommand> result;
        for (const auto& sent : m_sent) result.push_back(sent.command);
        return result;
    }
    const Sent& last() const { return m_sent.back(); }
    bool answered(std::size_t index) const { return m_sent.at(index).answered; }
    std::size_t lastIndex() const { return m_sent.size() - 1; }
    std::size_t count() const { return m_sent.size(); }
    int connections() const { return static_cast<int>(m_closed.size()); }
    int closedByApplication = 0;

private:
    class Link final : public HelperLink {
    public:
        Link(ScriptedHelper& helper, int number) : m_helper(helper), m_number(number) {}
        ~Link() override { close(); }
        void send(HelperCommand command, Answer answer) override {
            if (m_closed || m_helper.unanswered(m_number)) {
                m_helper.m_queue.async([answer = std::move(answer)] { answer(std::nullopt); });
                return;
            }
            m_helper.m_sent.push_back({m_number, command, std::move(answer)});
        }
        void close() override {
            if (m_closed) return;
            m_closed = true;
            ++m_helper.closedByApplication;
            for (std::size_t i = 0; i < m_helper.m_sent.size(); ++i)
                if (m_helper.m_sent[i].connection == m_number && !m_helper.m_sent[i].answered) m_helper.fail(i);
        }

    private:
        ScriptedHelper& m_helper;
        int m_number;
        bool m_closed = false;
    };

    bool unanswered(int connection) const {
        return std::any_of(m_sent.begin(), m_sent.end(),
                           [&](const Sent& sent) { return sent.connection == connection && !sent.answered; });
    }
    void answer(std::size_t index, std::optional<HelperReply> reply) {
        Sent& sent = m_sent.at(index);
        sent.answered = true;
        m_queue.async([answer = sent.answer, reply] { answer(reply); });
    }

    MainQueue& m_queue;
    std::vector<Sent> m_sent;
    std::vector<std::function<void()>> m_closed;
};

constexpr auto enable = HelperCommand::enable;
constexpr auto heartbeat = HelperCommand::heartbeat;
constexpr auto restore = HelperCommand::restore;
using Commands = std::vector<HelperCommand>;

class ClosedLidControllerTest : public test::KeepAwakeModelFixture {
protected:
    std::shared_ptr<RecordingRegistration> registration = std::make_shared<RecordingRegistration>();
    ScriptedHelper helper{queue};
    std::vector<std::function<void()>> background;
    test::RecordingSystemEvents lid;  // the controller's own source, beside the model's
    std::unique_ptr<ClosedLidController> controller;

    void SetUp() override { started(); }

    // The controller of a launch with the switch as stored and the helper as registered.
    ClosedLidController& attach(bool on = true, Status status = Status::enabled) {
        ClosedLidPreference::setEnabled(on, *defaults);
        registration->current = status;
        controller = std::make_unique<ClosedLidController>(
            *defaults, ClosedLidController::Surroundings{
                           .clock = clock,
                           .mainQueue = queue,
                           .registration = registration,
                           .connect = helper.connector(),
                           .lid = &lid,
                           .notifications = &notifications,
                           .background = [this](std::function<void()> work) { background.push_back(std::move(work)); },
                       });
        controller->attach(*model);
        settle();
        return *controller;
    }
    // Attached with the mode on, the launch's restore answered, and a session holding the lease.
    ClosedLidController& leaseHeld() {
        attach();
        helper.reply(helper.lastIndex(), true);
        settle();
        awake();
        helper.reply(helper.lastIndex(), true, HelperSleepState::heldByBeamwisp);
        settle();
        EXPECT_TRUE(controller->sync().leaseHeld);
        return *controller;
    }
    void awake() {
        model->start(AwakeDuration::indefinitely());
        settle();
    }
    void stopSession() {
        if (model->manualHolder()) model->toggle();
        settle();
    }
    // A change of the model that leaves closed-lid mode as it was.
    void touchModel() {
        thermal.change(thermal.level == ThermalLevel::fair ? ThermalLevel::nominal : ThermalLevel::fair);
        settle();
    }
    void runBackground() {
        auto work = std::exchange(background, {});
        for (auto& item : work) item();
        settle();
    }
    ClosedLidStatus::Kind status() const { return controller->status().kind(); }
};

// The launch's restore is owed even without a lease, and sent again every 10 s while it fails;
// once it worked nothing more is sent until a lease is held.
TEST_F(ClosedLidControllerTest, TheRestoreAfterLaunchIsRepeatedUntilItWorksThenNeverAgain) {
    attach();
    ASSERT_EQ(helper.commands(), Commands{restore});
    const Date launched = now();

    helper.fail(0);
    settle();
    EXPECT_EQ(controller->retryAfter(), launched.adding(10));
    EXPECT_EQ(status(), ClosedLidStatus::Kind::ready) << "a failed restore is no helper error";
    pass(9.75);
    EXPECT_EQ(helper.count(), 1u);
    pass(0.25);
    ASSERT_EQ(helper.commands(), (Commands{restore, restore}));

    helper.reply(1, false);
    settle();
    pass(10);
    ASSERT_EQ(helper.commands(), (Commands{restore, restore, restore}));
    helper.reply(2, true);
    settle();
    EXPECT_FALSE(controller->sync().needsInitialRestore);
    touchModel();
    pass(600);
    EXPECT_EQ(helper.count(), 3u);
}

TEST_F(ClosedLidControllerTest, NothingIsSentWhileTheHelperIsNotEnabled) {
    for (const Status registered : {Status::notRegistered, Status::notFound, Status::other, Status::requiresApproval}) {
        SCOPED_TRACE(static_cast<int>(registered));
        attach(true, registered);
        awake();
        pass(60);
        EXPECT_EQ(helper.count(), 0u);
        EXPECT_EQ(helper.connections(), 0);
        stopSession();
    }
}

// A heartbeat goes out exactly 10 s after the last beat, not before; the timer is armed for that
// moment, and never for sooner than 0.5 s after it is armed.
TEST_F(ClosedLidControllerTest, HeartbeatsExactlyTenSecondsAfterTheLastBeat) {
    leaseHeld();
    const Date beat = now();
    EXPECT_EQ(controller->sync().lastBeat, beat);
    EXPECT_THAT(clock.pendingWakes(), Contains(beat.adding(10)));
    pass(9.75);
    EXPECT_EQ(helper.commands().back(), enable);
    pass(0.25);
    EXPECT_EQ(helper.commands().back(), heartbeat);
    EXPECT_EQ(now(), beat.adding(10));

    // While the heartbeat is unanswered the deadline has passed: a change of the model arms the
    // timer half a second out, and sends nothing.
    pass(1);
    touchModel();
    EXPECT_EQ(clock.requested.back(), now().adding(0.5));
    EXPECT_EQ(helper.commands().back(), heartbeat);
    const std::size_t sent = helper.count();

    helper.reply(helper.lastIndex(), true, HelperSleepState::heldByBeamwisp);
    settle();
    EXPECT_EQ(controller->sync().lastBeat, now());
    EXPECT_THAT(clock.pendingWakes(), Contains(now().adding(10)));
    EXPECT_EQ(helper.count(), sent);
}

// Back-off by command and outcome: an answer of "not ok" and a failure are handled alike, except
// that a heartbeat's failure only forgets the lease.
struct OutcomeCase {
    const char* name;
    HelperCommand command;
    bool failed;  // a failure rather than an answer of "not ok"
    std::optional<double> backOff;
    bool helperFailed;
    ClosedLidStatus::Kind status;
    HelperCommand next;  // sent once the back-off has passed
};

TEST_F(ClosedLidControllerTest, BacksOffByCommandAndOutcome) {
    using K = ClosedLidStatus::Kind;
    const OutcomeCase cases[] = {
        {"enable not ok", enable, false, 10, true, K::helperError, enable},
        {"enable failed", enable, true, 10, true, K::helperError, enable},
        {"heartbeat not ok", heartbeat, false, std::nullopt, false, K::active, enable},
        {"heartbeat failed", heartbeat, true, std::nullopt, false, K::active, enable},
        {"restore not ok", restore, false, 10, false, K::ready, restore},
        {"restore failed", restore, true, 10, false, K::ready, restore},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        helper.reset();
        leaseHeld();
        if (c.command != restore) pass(10);
        if (c.command == enable) {
            // A heartbeat answered "not ok" has enable follow at once.
            helper.reply(helper.lastIndex(), false);
            settle();
        }
        if (c.command == restore) stopSession();
        ASSERT_EQ(helper.last().command, c.command);
        const std::size_t sent = helper.count();
        const Date answered = now();
        if (c.failed) {
            helper.fail(helper.lastIndex());
        } else {
            helper.reply(helper.lastIndex(), false);
        }
        settle();
        EXPECT_EQ(controller->helperFailed(), c.helperFailed);
        EXPECT_EQ(status(), c.status);
        if (c.backOff) {
            EXPECT_EQ(controller->retryAfter(), answered.adding(*c.backOff));
            EXPECT_EQ(helper.count(), sent);
            pass(*c.backOff - 0.25);
            EXPECT_EQ(helper.count(), sent);
            pass(0.25);
        } else {
            EXPECT_EQ(controller->retryAfter(), std::nullopt);
        }
        ASSERT_EQ(helper.count(), sent + 1);
        EXPECT_EQ(helper.last().command, c.next);
        stopSession();
        controller.reset();
        settle();
    }
}

// While retryAfter lies ahead nothing is sent, whatever changes; the timer fires at retryAfter, or
// earlier at a beat deadline.
TEST_F(ClosedLidControllerTest, NothingIsSentBeforeRetryAfterAndTheTimerFiresThen) {
    attach();
    helper.fail(0);
    settle();
    const Date retry = now().adding(10);
    pass(3);
    awake();
    touchModel();
    EXPECT_EQ(helper.count(), 1u);
    EXPECT_THAT(clock.pendingWakes(), Contains(retry));
    pass(7);
    EXPECT_EQ(helper.commands(), (Commands{restore, enable}));
}

// The connection ends: the lease is forgotten and enable follows after 2 s. A reply that arrives
// after that, or after a newer command, changes nothing; so does the end of an older connection.
TEST_F(ClosedLidControllerTest, StaleRepliesAndConnectionEndsChangeNothing) {
    leaseHeld();
    pass(10);
    ASSERT_EQ(helper.last().command, heartbeat);
    const std::size_t beat = helper.lastIndex();

    helper.drop(0);
    settle();
    EXPECT_FALSE(controller->sync().leaseHeld);
    EXPECT_FALSE(controller->isInFlight());
    EXPECT_EQ(controller->helperState(), HelperSleepState::normal);
    EXPECT_EQ(controller->retryAfter(), now().adding(2));

    helper.reply(beat, true, HelperSleepState::disabledElsewhere);
    settle();
    EXPECT_FALSE(controller->sync().leaseHeld) << "a reply after the connection ended";
    EXPECT_EQ(controller->helperState(), HelperSleepState::normal);

    pass(2);
    ASSERT_EQ(helper.last().command, enable);
    EXPECT_EQ(helper.last().connection, 1);
    // The old heartbeat answered again while the enable waits: it must not pass for the enable's answer.
    helper.reply(beat, true, HelperSleepState::disabledElsewhere);
    settle();
    EXPECT_TRUE(controller->isInFlight()) << "a reply to a superseded request";
    EXPECT_EQ(controller->helperState(), HelperSleepState::normal);
    helper.drop(0);
    settle();
    EXPECT_TRUE(controller->isInFlight()) << "the end of an older connection";
    helper.reply(helper.lastIndex(), true, HelperSleepState::heldByBeamwisp);
    settle();
    EXPECT_TRUE(controller->sync().leaseHeld);
    EXPECT_EQ(status(), ClosedLidStatus::Kind::active);
}

TEST_F(ClosedLidControllerTest, AHeartbeatAnsweredNotOkTakesTheLeaseAgainAtOnce) {
    leaseHeld();
    pass(10);
    helper.reply(helper.lastIndex(), false, HelperSleepState::normal);
    settle();
    EXPECT_EQ(helper.commands(), (Commands{restore, enable, heartbeat, enable}));
    EXPECT_EQ(controller->retryAfter(), std::nullopt);
}

// The connection the application closes itself still answers its command: the command ends in a
// failure, so the next command is not held back for ever.
TEST_F(ClosedLidControllerTest, ACommandOnAConnectionTheApplicationDropsStillEnds) {
    struct Case {
        const char* name;
        std::function<void()> drop;
    };
    const Case cases[] = {
        {"the helper is removed",
         [this] {
             controller->removeHelper();
             runBackground();
             controller->setEnabled(true);
             runBackground();
         }},
        {"the install state leaves enabled",
         [this] {
             registration->announce(Status::other);
             settle();
             registration->announce(Status::enabled);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        helper.reset();
        leaseHeld();
        pass(10);
        ASSERT_EQ(helper.last().command, heartbeat);
        const std::size_t beat = helper.lastIndex();
        c.drop();
        settle();
        EXPECT_EQ(helper.closedByApplication, 1);
        EXPECT_TRUE(helper.answered(beat));
        // Enabled and wanted again: the heartbeat's end let enable go out on a new connection.
        ASSERT_EQ(helper.last().command, enable);
        EXPECT_GE(helper.last().connection, 1);
        helper.reply(helper.lastIndex(), true, HelperSleepState::heldByBeamwisp);
        settle();
        EXPECT_TRUE(controller->sync().leaseHeld);
        stopSession();
        controller.reset();
        settle();
    }
}

TEST_F(ClosedLidControllerTest, LosingTheSessionOrTheLimitsGivesTheLeaseBack) {
    struct Case {
        const char* name;
        std::function<void()> change;
        ClosedLidStatus status;
    };
    const Case cases[] = {
        {"the session ends", [this] { stopSession(); }, ClosedLidStatus::ready()},
        {"the mode is switched off", [this] { controller->setEnabled(false); }, ClosedLidStatus::off()},
        {"the switch is stored off elsewhere", [this] { ClosedLidPreference::setEnabled(false, *defaults); },
         ClosedLidStatus::off()},
        {"the battery below the floor",
         [this] {
             power.change(PowerReading{true, true, 19});
         },
         ClosedLidStatus::blocked(ClosedLidBlock::lowBattery(20))},
        // Last: the safety pause for heat outlasts the heat.
        {"heat", [this] { thermal.change(ThermalLevel::serious); }, ClosedLidStatus::blocked(ClosedLidBlock::heat())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        helper.reset();
        thermal.change(ThermalLevel::nominal);
        power.change(PowerReading{true, true, 80});
        settle();
        leaseHeld();
        c.change();
        settle();
        EXPECT_EQ(controller->status(), c.status);
        ASSERT_EQ(helper.last().command, restore);
        helper.reply(helper.lastIndex(), true);
        settle();
        EXPECT_FALSE(controller->sync().leaseHeld);
        pass(60);
        EXPECT_EQ(helper.last().command, restore);
        stopSession();
        controller.reset();
        settle();
    }
}

TEST_F(ClosedLidControllerTest, StatusLaysHelperReportsAndServiceErrorsOverThePolicy) {
    using K = ClosedLidStatus::Kind;
    leaseHeld();
    EXPECT_EQ(status(), K::active);

    pass(10);
    helper.reply(helper.lastIndex(), true, HelperSleepState::disabledElsewhere);
    settle();
    EXPECT_EQ(status(), K::disabledElsewhere);

    // A failed enable says more than the helper's last report.
    pass(10);
    helper.fail(helper.lastIndex());
    settle();
    ASSERT_EQ(helper.last().command, enable);
    helper.reply(helper.lastIndex(), false);
    settle();
    EXPECT_EQ(controller->helperState(), HelperSleepState::disabledElsewhere);
    EXPECT_EQ(status(), K::helperError);

    // A service error stands over everything, the mode switched off included.
    registration->unregisterError = Failure{false, "Access denied"};
    controller->removeHelper();
    runBackground();
    EXPECT_EQ(controller->status(), ClosedLidStatus::serviceError("Couldn't remove the helper: Access denied."));
    EXPECT_FALSE(controller->isOn());
    EXPECT_EQ(registration->unregisters, 1);
}

struct HelperInstallCase {
    const char* name;
    bool on;
    Status status;
    HelperInstallState install;
    ClosedLidStatus::Kind shown;
    bool offersRemoval;
};

TEST_F(ClosedLidControllerTest, MapsTheRegistrationToTheInstallState) {
    using K = ClosedLidStatus::Kind;
    using I = HelperInstallState;
    const HelperInstallCase cases[] = {
        {"enabled, on", true, Status::enabled, I::enabled, K::ready, false},
        {"enabled, off", false, Status::enabled, I::enabled, K::off, true},
        {"waiting for approval", true, Status::requiresApproval, I::requiresApproval, K::needsApproval, false},
        {"waiting for approval, off", false, Status::requiresApproval, I::requiresApproval, K::off, true},
        {"not registered, on", true, Status::notRegistered, I::unavailable, K::unavailable, false},
        {"not registered, off", false, Status::notRegistered, I::notInstalled, K::off, false},
        {"not found, on", true, Status::notFound, I::unavailable, K::unavailable, false},
        {"not found, off", false, Status::notFound, I::notInstalled, K::off, false},
        {"something else, off", false, Status::other, I::unavailable, K::off, true},
        // Nobody answered: nothing is known to be set up, so there is nothing to remove.
        {"no answer, on", true, Status::unknown, I::unavailable, K::unavailable, false},
        {"no answer, off", false, Status::unknown, I::notInstalled, K::off, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        attach(c.on, c.status);
        auto* section = ClosedLidSettingsSectionModel::following(*controller, *model, controller.get());
        EXPECT_EQ(controller->install(), c.install);
        EXPECT_EQ(status(), c.shown);
        EXPECT_EQ(section->buttonTitle() == QStringLiteral("Remove Helper"), c.offersRemoval);
    }
}

// Approval is a step, not a failure: the registration ends by opening where the helper is
// allowed, and no error is shown. The controller notices the approval when the application comes
// to the front again.
TEST_F(ClosedLidControllerTest, SwitchingOnWhileApprovalIsPendingOpensTheApprovalStep) {
    attach(false, Status::notRegistered);
    QSignalSpy working(controller.get(), &ClosedLidController::isWorkingChanged);
    registration->afterRegister = Status::requiresApproval;
    registration->registerError = Failure{false, "The operation couldn't be completed."};
    controller->setEnabled(true);
    EXPECT_TRUE(controller->isWorking());
    controller->setEnabled(true);
    runBackground();
    EXPECT_EQ(registration->registers, 1) << "a second switch while the first registration runs";
    registration->current = Status::requiresApproval;
    registration->registerError.reset();
    controller->setEnabled(true);
    runBackground();
    EXPECT_EQ(registration->approvalsOpened, 1);
    EXPECT_EQ(controller->serviceError(), std::nullopt);
    EXPECT_EQ(status(), ClosedLidStatus::Kind::needsApproval);
    EXPECT_FALSE(controller->isWorking());
    EXPECT_EQ(working.count(), 4);

    registration->current = Status::enabled;
    controller->applicationDidBecomeActive();
    settle();
    EXPECT_EQ(status(), ClosedLidStatus::Kind::ready);
    EXPECT_EQ(helper.commands(), Commands{restore});
}

// A registration that fails sets nothing up: the switch goes back off with nothing to remove, and
// the reason, in words a person reads, stays until the switch is used again.
TEST_F(ClosedLidControllerTest, AFailedRegistrationShowsItsReasonUntilTheSwitchIsUsedAgain) {
    struct Case {
        const char* name;
        Failure failure;
        Status status;  // what the system says before and after
        std::string shown;
    };
    const Case cases[] = {
        {"refused",
         {false, "Authorization denied.  "},
         Status::notRegistered,
         "Couldn't install the helper: Authorization denied."},
        {"no reason given", {false, ""}, Status::notRegistered, "Couldn't install the helper."},
        {"no helper to set up", {true, ""}, Status::notFound, ClosedLidStatus::unavailable().caption()},
        // Installing the package again would not help: there is nobody to set the helper up.
        {"no service manager to ask",
         {true, ""},
         Status::unknown,
         ClosedLidPreference::serviceErrorMessage(true, ClosedLidController::serviceManagerSilent)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        attach(false, c.status);
        auto* section = ClosedLidSettingsSectionModel::following(*controller, *model, controller.get());
        registration->registerError = c.failure;
        controller->setEnabled(true);
        EXPECT_TRUE(section->isOn());
        runBackground();
        EXPECT_EQ(controller->status(), ClosedLidStatus::serviceError(c.shown));
        EXPECT_FALSE(controller->isOn());
        EXPECT_FALSE(ClosedLidPreference::isEnabled(*defaults));
        EXPECT_EQ(controller->install(), HelperInstallState::notInstalled);
        EXPECT_FALSE(section->isOn());
        EXPECT_EQ(section->caption().toStdString(), c.shown);
        EXPECT_EQ(section->buttonTitle(), QString()) << "nothing was installed";
    }

    registration->registerError.reset();
    controller->setEnabled(true);
    EXPECT_EQ(controller->serviceError(), std::nullopt);
    runBackground();
    EXPECT_EQ(controller->install(), HelperInstallState::enabled);
    EXPECT_TRUE(controller->isOn());
    EXPECT_EQ(status(), ClosedLidStatus::Kind::ready);
}

// Switched off with the helper not set up, nothing is offered for removal: the install state
// reads "not installed" again once the switch is off.
TEST_F(ClosedLidControllerTest, SwitchingOffWithNothingSetUpOffersNoRemoval) {
    attach(true, Status::notRegistered);
    auto* section = ClosedLidSettingsSectionModel::following(*controller, *model, controller.get());
    EXPECT_EQ(controller->install(), HelperInstallState::unavailable);
    controller->setEnabled(false);
    EXPECT_EQ(controller->install(), HelperInstallState::notInstalled);
    EXPECT_EQ(status(), ClosedLidStatus::Kind::off);
    EXPECT_EQ(section->buttonTitle(), QString());
    EXPECT_EQ(registration->registers, 0);
}

// The Remove button does what it says, or the section says why it could not: the button would
// otherwise stay, or go, with nothing to tell what happened.
TEST_F(ClosedLidControllerTest, ARemovalThatChangesNothingSaysWhy) {
    struct Case {
        const char* name;
        std::optional<Failure> failure;
        Status after;  // what the system reads afterwards
        std::optional<std::string> why;
        bool offersRemoval;
    };
    const Case cases[] = {
        {"removed", std::nullopt, Status::notRegistered, std::nullopt, false},
        {"nothing was there", Failure{true, ""}, Status::notFound, std::nullopt, false},
        {"refused", Failure{false, "Access denied"}, Status::enabled, "Access denied", true},
        {"taken but still enabled", std::nullopt, Status::enabled, ClosedLidController::stillSetUp, true},
        {"taken but still set up otherwise", std::nullopt, Status::other, ClosedLidController::stillSetUp, true},
        {"no service manager to ask", Failure{true, ""}, Status::unknown, ClosedLidController::serviceManagerSilent,
         false},
        // It answered the removal; only the reading after it went unanswered.
        {"removed, then no answer", std::nullopt, Status::unknown, std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        attach(false, Status::enabled);
        auto* section = ClosedLidSettingsSectionModel::following(*controller, *model, controller.get());
        ASSERT_EQ(section->buttonTitle(), QStringLiteral("Remove Helper"));
        registration->unregisterError = c.failure;
        registration->afterUnregister = c.after;
        if (c.failure) registration->current = c.after;
        section->pressButton();
        runBackground();
        EXPECT_EQ(section->caption().toStdString(),
                  c.why ? ClosedLidPreference::serviceErrorMessage(false, *c.why) : ClosedLidStatus::off().caption());
        EXPECT_EQ(section->buttonTitle() == QStringLiteral("Remove Helper"), c.offersRemoval);
    }
}

// Turned on elsewhere (the stored value changed), the mode follows but does not register.
TEST_F(ClosedLidControllerTest, ASwitchStoredElsewhereIsFollowedWithoutRegistering) {
    attach(false, Status::notRegistered);
    ClosedLidPreference::setEnabled(true, *defaults);
    settle();
    EXPECT_TRUE(controller->isOn());
    EXPECT_EQ(controller->install(), HelperInstallState::notInstalled) << "read again only on a refresh";
    EXPECT_EQ(status(), ClosedLidStatus::Kind::off);
    EXPECT_EQ(registration->registers, 0);
}

TEST_F(ClosedLidControllerTest, QuittingSendsOneRestoreOnlyWithALease) {
    attach();
    helper.reply(0, true);
    settle();
    controller->restoreSleep();
    EXPECT_EQ(helper.count(), 1u) << "without a lease nothing is sent";

    helper.reset();
    leaseHeld();
    const int closedBefore = helper.closedByApplication;
    controller->restoreSleep();
    EXPECT_EQ(helper.commands().back(), restore);
    EXPECT_EQ(helper.count(), 3u);
    EXPECT_EQ(helper.closedByApplication, closedBefore + 1) << "the restore is not waited for";
    pass(60);
    EXPECT_EQ(helper.count(), 3u);
}

// Once per closed-lid stretch: again only after the lid was seen open or unknown, or the mode
// stopped being wanted. Notifications are asked for once.
TEST_F(ClosedLidControllerTest, AnnouncesAClosedLidOncePerStretch) {
    leaseHeld();
    EXPECT_TRUE(notifications.added.empty());
    lid.emit(SystemEvent::lidClosed);
    ASSERT_EQ(notifications.added.size(), 1u);
    EXPECT_EQ(notifications.added[0],
              (NotificationRequest{"beamwisp.closedLid", "Lid closed, staying awake",
                                   "Normal sleep returns when the session ends, below 20% battery, or if your "
                                   "computer runs hot.",
                                   "", true, false}));
    pass(10);
    helper.reply(helper.lastIndex(), true, HelperSleepState::heldByBeamwisp);
    settle();
    lid.emit(SystemEvent::lidClosed);
    EXPECT_EQ(notifications.added.size(), 1u);

    lid.emit(SystemEvent::lidOpened);
    lid.emit(SystemEvent::lidClosed);
    EXPECT_EQ(notifications.added.size(), 2u);

    lid.lidClosed.reset();  // logind stopped answering
    controller->applicationDidBecomeActive();
    lid.emit(SystemEvent::lidClosed);
    EXPECT_EQ(notifications.added.size(), 3u);

    // Not wanted for a moment, then wanted again with the lid still closed.
    stopSession();
    helper.reply(helper.lastIndex(), true);
    settle();
    awake();
    helper.reply(helper.lastIndex(), true, HelperSleepState::heldByBeamwisp);
    settle();
    EXPECT_EQ(notifications.added.size(), 4u);
    EXPECT_EQ(notifications.authorizationQuestions, 1);
}

TEST_F(ClosedLidControllerTest, TheLidIsNotAnnouncedWithoutAHeldLeaseOrAuthorisation) {
    lid.emit(SystemEvent::lidClosed);
    notifications.authorizationAnswer = NotificationAuthorization::denied;
    attach();
    helper.reply(0, true);
    settle();
    awake();
    lid.emit(SystemEvent::lidClosed);
    EXPECT_EQ(notifications.authorizationQuestions, 0) << "no lease yet";
    helper.reply(helper.lastIndex(), true, HelperSleepState::heldByBeamwisp);
    settle();
    EXPECT_EQ(notifications.authorizationQuestions, 1);
    EXPECT_TRUE(notifications.added.empty());
}

}  // namespace
}  // namespace beamwisp

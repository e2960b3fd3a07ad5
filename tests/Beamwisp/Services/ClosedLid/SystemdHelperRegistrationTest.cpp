#include "Beamwisp/Services/ClosedLid/SystemdHelperRegistration.hpp"

#include "Beamwisp/Services/ClosedLid/ClosedLidController.hpp"
#include "Beamwisp/Views/ClosedLid/ClosedLidSettingsSectionModel.hpp"
#include "BeamwispKit/ClosedLid/ClosedLidPreference.hpp"
#include "Linux/Loop/PollLoop.hpp"
#include "support/Beamwisp/KeepAwakeModelFixture.hpp"
#include "support/Linux/FakeSystemd.hpp"
#include "support/Linux/PrivateBus.hpp"
#include "support/Patience.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace beamwisp {
namespace {

using namespace std::chrono_literals;
using Status = HelperRegistration::Status;

constexpr const char* kUnit = "org.example.Test.helper.socket";

// A helper that is never there: every command fails on a later turn.
class AbsentHelper final : public HelperLink {
public:
    explicit AbsentHelper(MainQueue& queue) : m_queue(queue) {}
    void send(HelperCommand, Answer answer) override {
        m_queue.async([answer] { answer(std::nullopt); });
    }
    void close() override {}

private:
    MainQueue& m_queue;
};

// The registration on a private system bus, and the program's main queue.
class PrivateSystemBusTest : public test::KeepAwakeModelFixture {
protected:
    test::PrivateBus systemDaemon;
    Bus system = systemDaemon.connect();
    // Each registration and removal on a connection of its own, as on the thread it runs on.
    std::shared_ptr<SystemdHelperRegistration> registration = std::make_shared<SystemdHelperRegistration>(
        &system, kUnit, [address = systemDaemon.address()] { return Bus::openAddress(address); });

    // Turns of the main queue until `condition` holds; work arrives from the registration's thread
    // and from the bus.
    bool settleUntil(const std::function<bool()>& condition) {
        return test::turnUntil(condition, [this] {
            system.dispatch();
            settle();
            std::this_thread::sleep_for(10ms);
        });
    }
    // The program's controller over this registration, attached, with a helper that never answers.
    std::unique_ptr<ClosedLidController> attachedController() {
        started();
        auto controller = std::make_unique<ClosedLidController>(
            *defaults, ClosedLidController::Surroundings{
                           .clock = clock,
                           .mainQueue = queue,
                           .registration = registration,
                           .connect = [this](std::function<void()>) { return std::make_unique<AbsentHelper>(queue); },
                       });
        controller->attach(*model);
        settle();
        return controller;
    }
};

class SystemdHelperRegistrationTest : public PrivateSystemBusTest {
protected:
    test::FakeSystemd systemd{systemDaemon};
};

struct StatusCase {
    const char* name;
    std::optional<std::string> state;
    Status status;
};

TEST_F(SystemdHelperRegistrationTest, ReadsTheSocketUnitsState) {
    const StatusCase cases[] = {
        {"enabled", "enabled", Status::enabled},
        {"enabled for this boot", "enabled-runtime", Status::enabled},
        {"installed, not enabled", "disabled", Status::notRegistered},
        {"masked", "masked", Status::other},
        {"no such unit file", std::nullopt, Status::notFound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        systemd.setUnitState(c.state);
        EXPECT_EQ(registration->status(), c.status);
    }
    EXPECT_EQ(SystemdHelperRegistration(nullptr, kUnit).status(), Status::unknown) << "without a system bus";
}

TEST_F(SystemdHelperRegistrationTest, RegistersAndRemovesTheSocketUnit) {
    systemd.setUnitState("disabled");
    ASSERT_TRUE(registration->registerHelper());
    EXPECT_EQ(registration->status(), Status::enabled);
    ASSERT_TRUE(registration->unregisterHelper());
    EXPECT_EQ(registration->status(), Status::notRegistered);
    EXPECT_EQ(systemd.calls(), (std::vector<std::string>{
                                   std::string("EnableUnitFiles ") + kUnit,
                                   "Reload",
                                   std::string("StartUnit ") + kUnit,
                                   std::string("GetUnitFileState ") + kUnit,
                                   std::string("StopUnit ") + kUnit,
                                   std::string("DisableUnitFiles ") + kUnit,
                                   std::string("GetUnitFileState ") + kUnit,
                               }));
}

TEST_F(SystemdHelperRegistrationTest, HearsSystemdsUnitFileChanges) {
    int changes = 0;
    registration->observe([&] { ++changes; });
    systemd.announceUnitFilesChanged();
    ASSERT_TRUE(settleUntil([&] { return changes == 1; }));
    const auto calls = systemd.calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Subscribe (not interactive)"), calls.end());
}

TEST(SystemdHelperRegistrationFailureTest, ReadsARefusalAsAPersonWould) {
    using Failure = HelperRegistration::Failure;
    struct Case {
        const char* name;
        DBusError error;
        Failure failure;
    };
    const Case cases[] = {
        {"no such unit file",
         {"org.freedesktop.systemd1.NoSuchUnit", "Unit file x.socket does not exist."},
         {true, ""}},
        {"no such file", {"org.freedesktop.DBus.Error.FileNotFound", "No such file or directory"}, {true, ""}},
        {"no service manager",
         {"org.freedesktop.DBus.Error.ServiceUnknown", "The name is not activatable"},
         {true, ""}},
        {"refused", {"org.freedesktop.DBus.Error.AccessDenied", "Access denied"}, {false, "Access denied"}},
        {"no message", {"org.freedesktop.DBus.Error.Failed", ""}, {false, ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SystemdHelperRegistration::failure(c.error), c.failure);
    }
}

// Through the controller: a refused authorisation shows systemd's message, a missing unit file the
// helper's absence, never the error's name; the registration that works next is heard of from
// systemd's own signal too.
TEST_F(SystemdHelperRegistrationTest, ARefusedAuthorisationShowsItsMessageInTheStatus) {
    systemd.setUnitState("disabled");
    systemd.refuse(DBusError{"org.freedesktop.DBus.Error.AccessDenied", "Access denied"});
    const auto attached = attachedController();
    ClosedLidController& controller = *attached;
    EXPECT_EQ(controller.install(), HelperInstallState::notInstalled);

    controller.setEnabled(true);
    ASSERT_TRUE(settleUntil([&] { return !controller.isWorking(); }));
    EXPECT_EQ(controller.status(), ClosedLidStatus::serviceError("Couldn't install the helper: Access denied."));
    EXPECT_FALSE(controller.isOn());
    EXPECT_EQ(controller.install(), HelperInstallState::notInstalled);

    // A unit file that is not there: the program was not installed from its package.
    systemd.refuse(
        DBusError{"org.freedesktop.systemd1.NoSuchUnit", std::string("Unit file ") + kUnit + " does not exist."});
    controller.setEnabled(true);
    ASSERT_TRUE(settleUntil([&] { return !controller.isWorking(); }));
    EXPECT_EQ(controller.status(), ClosedLidStatus::serviceError(ClosedLidStatus::unavailable().caption()));
    EXPECT_FALSE(controller.isOn());

    systemd.refuse(std::nullopt);
    systemd.setUnitState("disabled");
    controller.setEnabled(true);
    ASSERT_TRUE(settleUntil([&] { return controller.install() == HelperInstallState::enabled; }));
    EXPECT_EQ(controller.status().kind(), ClosedLidStatus::Kind::ready);
}

// A computer whose system bus has no service manager on it: the helper's state is not known, so
// nothing is offered for removal, and what a person presses says why it changes nothing.
class NoServiceManagerTest : public PrivateSystemBusTest {};

TEST_F(NoServiceManagerTest, OffersNoRemovalAndSaysWhyNothingChanges) {
    EXPECT_EQ(registration->status(), Status::unknown);
    const auto controller = attachedController();
    auto* section = ClosedLidSettingsSectionModel::following(*controller, *model, controller.get());
    EXPECT_EQ(controller->install(), HelperInstallState::notInstalled);
    EXPECT_EQ(section->buttonTitle(), QString()) << "nothing is known to be set up";
    EXPECT_EQ(section->caption().toStdString(), ClosedLidStatus::off().caption());

    section->setEnabled(true);
    ASSERT_TRUE(settleUntil([&] { return !section->working(); }));
    EXPECT_FALSE(section->isOn());
    EXPECT_EQ(section->caption().toStdString(),
              ClosedLidPreference::serviceErrorMessage(true, ClosedLidController::serviceManagerSilent));
    EXPECT_EQ(section->buttonTitle(), QString());

    // As when the button was offered a moment before the service manager went away.
    controller->removeHelper();
    ASSERT_TRUE(settleUntil([&] { return !section->working(); }));
    EXPECT_EQ(section->caption().toStdString(),
              ClosedLidPreference::serviceErrorMessage(false, ClosedLidController::serviceManagerSilent));
    EXPECT_EQ(section->buttonTitle(), QString());
}

}  // namespace
}  // namespace beamwisp

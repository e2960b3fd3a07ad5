#include "Linux/Systemd/SystemdUnitFiles.hpp"

#include "Linux/DBus/ExportedObject.hpp"
#include "support/Linux/PrivateBus.hpp"
#include "support/Linux/ServiceThread.hpp"

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <optional>

namespace beamwisp {
namespace {

using test::PrivateBus;
using test::ServiceThread;

constexpr const char* kUnit = "org.example.Test.helper.socket";

// systemd's manager on a private bus: unit files with a state each, and the calls it took, with
// whether each allowed polkit to ask for an administrator.
class FakeSystemd {
public:
    explicit FakeSystemd(const PrivateBus& bus) : m_state(std::make_shared<State>()) {
        auto state = m_state;
        m_thread = std::make_unique<ServiceThread>(bus.address(), [state](Bus& bus, PollLoop&) {
            ExportedInterface manager{"org.freedesktop.systemd1.Manager", {}, {}, {}};
            const auto method = [&](const char* name, const char* in, const char* out) {
                manager.methods.push_back({name, in, out, [state, name = std::string(name)](Bus& b, Message& call) {
                                               return state->answer(b, call, name);
                                           }});
            };
            method("GetUnitFileState", "s", "s");
            method("EnableUnitFiles", "asbb", "ba(sss)");
            method("DisableUnitFiles", "asb", "a(sss)");
            method("Reload", "", "");
            method("StartUnit", "ss", "o");
            method("StopUnit", "ss", "o");
            auto object = exportObject(bus, "/org/freedesktop/systemd1", {manager});
            if (!object) throw std::runtime_error(object.error().description());
            state->object = std::move(*object);
            if (!bus.requestName("org.freedesktop.systemd1")) throw std::runtime_error("name taken");
        });
        m_thread->setTeardown([state] { state->object.reset(); });
    }

    void setUnitState(std::optional<std::string> unitState) {
        const std::lock_guard lock(m_state->mutex);
        m_state->unitState = std::move(unitState);
    }
    // From now on every call that changes units answers with this error.
    void refuse(DBusError error) {
        const std::lock_guard lock(m_state->mutex);
        m_state->refusal = std::move(error);
    }
    std::vector<std::string> calls() const {
        const std::lock_guard lock(m_state->mutex);
        return m_state->calls;
    }

private:
    struct State {
        std::mutex mutex;
        std::optional<std::string> unitState;  // absent: no such unit file
        std::optional<DBusError> refusal;
        std::vector<std::string> calls;
        BusSlot object;

        Bus::Reply answer(Bus& bus, Message& call, const std::string& name) {
            const std::lock_guard lock(mutex);
            const bool interactive = sd_bus_message_get_allow_interactive_authorization(call.get()) > 0;
            std::string unit;
            if (name == "EnableUnitFiles" || name == "DisableUnitFiles") {
                call.enter('a', "s");
                unit = call.readString().value_or("");
                call.exit();
                int runtime = 1;
                call.read("b", &runtime);
                if (runtime) unit += " runtime";
            } else if (name != "Reload") {
                unit = call.readString().value_or("");
            }
            calls.push_back(name + (unit.empty() ? "" : " " + unit) + (interactive ? "" : " (not interactive)"));
            if (name == "GetUnitFileState") {
                if (!unitState)
                    return tl::unexpected(DBusError{"org.freedesktop.DBus.Error.FileNotFound", "No such file"});
            } else if (refusal) {
                return tl::unexpected(*refusal);
            }
            auto reply = bus.newReturn(call);
            if (!reply) return reply;
            if (name == "GetUnitFileState") reply->append("s", unitState->c_str());
            if (name == "EnableUnitFiles") reply->append("b", 1);
            if (name == "EnableUnitFiles" || name == "DisableUnitFiles") reply->append("a(sss)", 0);
            if (name == "StartUnit" || name == "StopUnit") reply->append("o", "/org/freedesktop/systemd1/job/1");
            return reply;
        }
    };
    std::shared_ptr<State> m_state;
    std::unique_ptr<ServiceThread> m_thread;
};

class SystemdUnitFilesTest : public ::testing::Test {
protected:
    PrivateBus systemDaemon;
    FakeSystemd systemd{systemDaemon};
    Bus system = systemDaemon.connect();
    SystemdUnitFiles units{system, std::chrono::seconds(5)};
};

struct StatusCase {
    const char* name;
    std::optional<std::string> state;
    UnitFileStatus status;
};

TEST_F(SystemdUnitFilesTest, MapsTheUnitFileState) {
    const StatusCase cases[] = {
        {"enabled", "enabled", UnitFileStatus::enabled},
        {"enabled for this boot", "enabled-runtime", UnitFileStatus::enabled},
        {"installed, not enabled", "disabled", UnitFileStatus::notRegistered},
        {"masked", "masked", UnitFileStatus::other},
        {"static", "static", UnitFileStatus::other},
        {"no such unit file", std::nullopt, UnitFileStatus::notFound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        systemd.setUnitState(c.state);
        const auto status = units.status(kUnit);
        ASSERT_TRUE(status) << status.error().description();
        EXPECT_EQ(*status, c.status);
    }
}

TEST_F(SystemdUnitFilesTest, EnablesReloadsAndStartsThenStopsAndDisables) {
    ASSERT_TRUE(units.enable(kUnit));
    ASSERT_TRUE(units.disable(kUnit));
    EXPECT_EQ(systemd.calls(), (std::vector<std::string>{
                                   std::string("EnableUnitFiles ") + kUnit,
                                   "Reload",
                                   std::string("StartUnit ") + kUnit,
                                   std::string("StopUnit ") + kUnit,
                                   std::string("DisableUnitFiles ") + kUnit,
                               }));
}

TEST_F(SystemdUnitFilesTest, ARefusedAuthorisationComesBackWithItsMessage) {
    const DBusError refused{"org.freedesktop.DBus.Error.AccessDenied", "Access denied"};
    systemd.refuse(refused);
    const auto enabled = units.enable(kUnit);
    ASSERT_FALSE(enabled);
    EXPECT_EQ(enabled.error(), refused);
    const auto disabled = units.disable(kUnit);
    ASSERT_FALSE(disabled);
    EXPECT_EQ(disabled.error().message, "Access denied");
    // Nothing after the refused step was asked.
    EXPECT_EQ(systemd.calls(),
              (std::vector<std::string>{std::string("EnableUnitFiles ") + kUnit, std::string("StopUnit ") + kUnit}));
}

TEST(SystemdUnitFilesWithoutSystemdTest, StatusIsAnError) {
    PrivateBus systemDaemon;
    Bus system = systemDaemon.connect();
    SystemdUnitFiles units(system, std::chrono::milliseconds(500));
    EXPECT_FALSE(units.status(kUnit));
}

}  // namespace
}  // namespace beamwisp

/*
 * Answers part of systemd's Manager interface from a service thread. Each method handler passes
 * its name to State::answer, which logs the call, then refuses it or builds the reply. The test's
 * thread sets the unit state and the refusal and reads the log while calls are served, so a mutex
 * guards all three.
 */
#include "support/Linux/FakeSystemd.hpp"

#include "Linux/DBus/ExportedObject.hpp"

#include <mutex>
#include <stdexcept>

namespace beamwisp::test {
namespace {

constexpr const char* managerPath = "/org/freedesktop/systemd1";
constexpr const char* managerInterface = "org.freedesktop.systemd1.Manager";

void sendUnitFilesChanged(Bus& bus) {
    if (auto signal = bus.newSignal(managerPath, managerInterface, "UnitFilesChanged")) bus.send(*signal);
}

}  // namespace

struct FakeSystemd::State {
    // Guards the three members below it; `object` is set and reset by the service thread's
    // callbacks without it.
    mutable std::mutex mutex;
    std::optional<std::string> unitState;
    std::optional<DBusError> refusal;
    std::vector<std::string> calls;
    BusSlot object;

    Bus::Reply answer(Bus& bus, Message& call, const std::string& name) {
        std::unique_lock lock(mutex);
        // The call is positive only when the message carries the flag, so an error is logged as
        // not interactive.
        const bool interactive = sd_bus_message_get_allow_interactive_authorization(call.get()) > 0;
        std::string unit;
        if (name == "EnableUnitFiles" || name == "DisableUnitFiles") {
            call.enter('a', "s");
            unit = call.readString().value_or("");
            call.exit();
            // Starts at 1, so a flag that cannot be read shows in the log as "runtime" instead of
            // passing for a permanent change.
            int runtime = 1;
            call.read("b", &runtime);
            if (runtime) unit += " runtime";
        } else if (name == "GetUnitFileState" || name == "StartUnit" || name == "StopUnit") {
            unit = call.readString().value_or("");
        }
        // Logged before the refusal is looked at, so refused calls appear too. Enabling a.service
        // for this run only, without the interactive flag, gives "EnableUnitFiles a.service
        // runtime (not interactive)"; a plain Reload gives "Reload (not interactive)".
        calls.push_back(name + (unit.empty() ? "" : " " + unit) + (interactive ? "" : " (not interactive)"));
        // Reading the state ignores `refusal`: it fails only when there is no unit file. Subscribe
        // is exempt as well; the other five methods are refused.
        if (name == "GetUnitFileState") {
            if (!unitState) return tl::unexpected(DBusError{"org.freedesktop.DBus.Error.FileNotFound", "No such file"});
        } else if (refusal && name != "Subscribe") {
            return tl::unexpected(*refusal);
        }
        auto reply = bus.newReturn(call);
        if (!reply) return reply;
        if (name == "GetUnitFileState") reply->append("s", unitState->c_str());
        if (name == "EnableUnitFiles") reply->append("b", 1);
        // The 0 is the element count: an empty list of changes. For EnableUnitFiles it must come
        // after the boolean to match "ba(sss)".
        if (name == "EnableUnitFiles" || name == "DisableUnitFiles") reply->append("a(sss)", 0);
        if (name == "StartUnit" || name == "StopUnit") reply->append("o", "/org/freedesktop/systemd1/job/1");
        if (name == "EnableUnitFiles" || name == "DisableUnitFiles") {
            unitState = name == "EnableUnitFiles" ? "enabled" : "disabled";
            // The state is already changed when the lock goes, and no lock is held while sending.
            // The reply is sent here, not returned, so that the caller gets it before
            // UnitFilesChanged. The signal goes out even if the state was the same before.
            lock.unlock();
            if (auto sent = bus.send(*reply); !sent) return tl::unexpected(sent.error());
            sendUnitFilesChanged(bus);
            return Message();  // answered above
        }
        return reply;
    }
};

FakeSystemd::FakeSystemd(const PrivateBus& bus) : m_state(std::make_shared<State>()) {
    auto state = m_state;
    m_thread = std::make_unique<ServiceThread>(bus.address(), [state](Bus& bus, PollLoop&) {
        ExportedInterface manager{managerInterface, {}, {}, {}};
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
        method("Subscribe", "", "");
        // Exported before the name is requested, so whoever sees the name finds the object.
        auto object = exportObject(bus, managerPath, {manager});
        if (!object) throw std::runtime_error(object.error().description());
        state->object = std::move(*object);
        if (!bus.requestName("org.freedesktop.systemd1")) throw std::runtime_error("name taken");
    });
    m_thread->setTeardown([state] { state->object.reset(); });
}

// Members go in reverse order, so the thread is destroyed before this object's hold on the state.
FakeSystemd::~FakeSystemd() = default;

void FakeSystemd::setUnitState(std::optional<std::string> unitState) {
    const std::lock_guard lock(m_state->mutex);
    // Sends no signal; a test that wants clients to hear of the change calls
    // announceUnitFilesChanged() afterwards.
    m_state->unitState = std::move(unitState);
}

void FakeSystemd::refuse(std::optional<DBusError> error) {
    const std::lock_guard lock(m_state->mutex);
    m_state->refusal = std::move(error);
}

std::vector<std::string> FakeSystemd::calls() const {
    const std::lock_guard lock(m_state->mutex);
    return m_state->calls;
}

void FakeSystemd::announceUnitFilesChanged() {
    m_thread->run([](Bus& bus) { sendUnitFilesChanged(bus); });
}

}  // namespace beamwisp::test

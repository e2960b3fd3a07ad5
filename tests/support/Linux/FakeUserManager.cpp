/*
 * Holds a list of units on a service thread and answers ListUnits from it. addUnit and removeUnit
 * run there as well, changing the list and then emitting the signal, so the list needs no lock.
 * The subscription count is atomic because the test's thread reads it directly.
 */
#include "support/Linux/FakeUserManager.hpp"

#include "Linux/DBus/ExportedObject.hpp"
#include "Linux/Systemd/RunningApplications.hpp"

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace beamwisp::test {

struct FakeUserManager::State {
    std::vector<Unit> units;  // touched on the service thread only
    std::atomic<int> subscriptions{0};
    BusSlot object;
};

namespace {

std::string unitPath(const std::string& name) {
    std::string path = "/org/freedesktop/systemd1/unit/";
    // "app-foo.scope" ends the path as "app_foo_scope". Names that differ only in punctuation
    // share a path, so tell units apart by name. The cast is needed because isalnum is undefined
    // for negative values.
    for (const char c : name) path += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return path;
}

void emitUnit(Bus& bus, const char* member, const std::string& name) {
    auto signal = bus.newSignal(RunningApplications::managerPath, RunningApplications::managerInterface, member);
    if (!signal) return;
    signal->append("so", name.c_str(), unitPath(name).c_str());
    bus.send(*signal);
}

Bus::Reply listUnits(Bus& bus, Message& call, const std::vector<FakeUserManager::Unit>& units) {
    auto reply = bus.newReturn(call);
    if (!reply) return reply;
    // Opened and closed even with no units, which makes a valid empty array.
    reply->openContainer('a', "(ssssssouso)");
    for (const auto& unit : units) {
        const std::string path = unitPath(unit.name);
        // The fields after the path are the queued job: id 0, no type and path "/" mean none. The
        // sub-state stays "running" whatever active state the test chose.
        reply->append("(ssssssouso)", unit.name.c_str(), "An application", "loaded", unit.activeState.c_str(),
                      "running", "", path.c_str(), 0u, "", "/");
    }
    reply->closeContainer();
    return reply;
}

}  // namespace

FakeUserManager::FakeUserManager(const PrivateBus& sessionBus, std::vector<Unit> units)
    : m_state(std::make_shared<State>()) {
    // Written before the thread exists, so it cannot race with ListUnits.
    m_state->units = std::move(units);
    auto state = m_state;
    m_thread = std::make_unique<ServiceThread>(sessionBus.address(), [state](Bus& bus, PollLoop&) {
        ExportedInterface manager{RunningApplications::managerInterface, {}, {}, {}};
        manager.methods.push_back({"ListUnits", "", "a(ssssssouso)",
                                   [state](Bus& b, Message& call) { return listUnits(b, call, state->units); }});
        // Makes a handler that adds `step` to the count: two Subscribe calls and one Unsubscribe
        // leave 1. Nothing stops it from going below zero.
        const auto counting = [state](int step) {
            return [state, step](Bus& b, Message& call) {
                state->subscriptions += step;
                return b.newReturn(call);
            };
        };
        manager.methods.push_back({"Subscribe", "", "", counting(1)});
        manager.methods.push_back({"Unsubscribe", "", "", counting(-1)});
        auto object = exportObject(bus, RunningApplications::managerPath, {manager});
        if (!object) throw std::runtime_error("export failed: " + object.error().description());
        state->object = std::move(*object);
        if (auto owned = bus.requestName(RunningApplications::managerName); !owned) {
            throw std::runtime_error("name taken: " + owned.error().description());
        }
    });
    m_thread->setTeardown([state] { state->object.reset(); });
}

FakeUserManager::~FakeUserManager() { m_thread.reset(); }

void FakeUserManager::addUnit(const std::string& name) {
    m_thread->run([state = m_state, name](Bus& bus) {
        // The active state keeps its default, "active". The list changes before the signal, so a
        // client that answers UnitNew with ListUnits finds the unit.
        state->units.push_back({name});
        emitUnit(bus, "UnitNew", name);
    });
}

void FakeUserManager::removeUnit(const std::string& name) {
    m_thread->run([state = m_state, name](Bus& bus) {
        // Drops every unit of that name; UnitRemoved is emitted even if there was none.
        std::erase_if(state->units, [&](const Unit& unit) { return unit.name == name; });
        emitUnit(bus, "UnitRemoved", name);
    });
}

int FakeUserManager::subscriptions() const { return m_state->subscriptions; }

}  // namespace beamwisp::test

/*
 * Plays logind's manager and one session on a service thread, while the test steers it and watches
 * from its own thread. Calls to Inhibit create pipes whose read ends stay in State, and a hangup
 * on one ends that lock. Changes to locks and actions are made on the service thread and copied
 * into Published lists, which the test's getters and waits read. Settings go the other way through
 * atomics or under actionsMutex, and signals are sent by running code on the service thread.
 */
#include "support/Linux/FakeLogind.hpp"

#include "Foundation/UniqueFd.hpp"
#include "Linux/DBus/ExportedObject.hpp"
#include "support/Patience.hpp"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>

namespace beamwisp::test {

// Shared by both threads, with three kinds of access: Published members and atomics may be used
// from either, members marked with actionsMutex need that lock, and the plain history and actions
// vectors belong to the service thread, which publishes copies of them.
struct FakeLogind::State {
    // Members are destroyed in reverse order, so the watch ends before the descriptor it watches
    // is closed.
    struct Held {
        Inhibitor inhibitor;
        UniqueFd readEnd;
        std::unique_ptr<EventLoop::Watch> watch;
    };

    Published<Inhibitor> published;
    Published<std::string> publishedHistory;
    std::vector<std::string> history;
    std::atomic<bool> refuse{false};
    std::atomic<bool> refuseLock{false};
    Published<std::string> publishedActions;
    std::vector<std::string> actions;
    std::atomic<bool> lidClosed{false};
    std::atomic<bool> lockedHint{false};
    std::atomic<bool> active{true};
    std::atomic<bool> docked{false};
    std::atomic<bool> onExternalPower{false};
    std::mutex actionsMutex;
    std::string lidActions[3] = {"suspend", "", "ignore"};  // battery, external power, docked
    std::vector<Inhibitor> listed;                          // under actionsMutex
    std::string shutdownType;                               // under actionsMutex
    std::uint64_t shutdownUsec = 0;                         // under actionsMutex

    // Service thread only.
    std::map<std::uint64_t, Held> held;
    // Ids are not reused, so the map's order is the order of taking, and a late hangup for a
    // dropped lock cannot hit a newer one.
    std::uint64_t nextId = 1;
    PollLoop* loop = nullptr;
    BusSlot object;
    BusSlot session;
    ExportedInterface managerInterface;
    ExportedInterface sessionInterface;

    // An unknown id is ignored, because a lock may be dropped by dropClosed() or dropLocks() as
    // well as by its own watch. The reason is copied into the history before the entry that holds
    // it is erased.
    void drop(std::uint64_t id) {
        const auto found = held.find(id);
        if (found == held.end()) return;
        history.push_back("drop " + found->second.inhibitor.why);
        held.erase(found);
        publish();
    }

    // Locks whose every copy is closed already, though the loop has not seen it yet.
    void dropClosed() {
        // Ids are gathered first because drop() erases from the map this loop walks.
        std::vector<std::uint64_t> closed;
        for (const auto& [id, entry] : held) {
            // With a timeout of 0 this only looks. Once the last write end is closed, poll reports
            // a hangup even though just POLLIN is asked for, so a result above 0 counts as closed.
            pollfd probe{entry.readEnd.get(), POLLIN, 0};
            if (::poll(&probe, 1, 0) > 0) closed.push_back(id);
        }
        for (const auto id : closed) drop(id);
    }

    // The history goes out before the list, so a test woken by a change in the held locks already
    // finds the matching history entry.
    void publish() {
        publishedHistory.publish(history);
        std::vector<Inhibitor> list;
        for (const auto& [key, entry] : held) list.push_back(entry.inhibitor);
        published.publish(std::move(list));
    }

    // Takes a lock: checks the arguments, notes who asked, makes the pipe, and records the lock
    // only once a reply exists. A call turned away by a check leaves neither a held lock nor a
    // history entry.
    Bus::Reply inhibit(Bus& bus, Message& call) {
        const char *what = nullptr, *who = nullptr, *why = nullptr, *mode = nullptr;
        if (call.read("ssss", &what, &who, &why, &mode) <= 0) {
            return tl::unexpected(DBusError{"org.freedesktop.DBus.Error.InvalidArgs", "Expected ssss"});
        }
        // Checked before the mode, so a refused call gets AccessDenied even when its mode is
        // invalid too.
        if (refuse) return tl::unexpected(DBusError{"org.freedesktop.DBus.Error.AccessDenied", "Permission denied"});
        if (std::string(mode) != "block" && std::string(mode) != "delay") {
            return tl::unexpected(DBusError{"org.freedesktop.DBus.Error.InvalidArgs", "Invalid mode specification"});
        }
        Inhibitor inhibitor{what, who, why, mode, 0, 0};
        sd_bus_creds* creds = nullptr;
        // The uid and pid come from the bus, not from the caller's arguments. Whichever cannot be
        // found out stays 0.
        if (sd_bus_query_sender_creds(call.get(), SD_BUS_CREDS_UID | SD_BUS_CREDS_PID, &creds) >= 0) {
            uid_t uid = 0;
            pid_t pid = 0;
            if (sd_bus_creds_get_uid(creds, &uid) >= 0) inhibitor.uid = uid;
            if (sd_bus_creds_get_pid(creds, &pid) >= 0) inhibitor.pid = static_cast<std::uint32_t>(pid);
            sd_bus_creds_unref(creds);
        }
        // O_CLOEXEC keeps a program started by this process from inheriting the write end, which
        // would hold the lock after its owner let go.
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0) return tl::unexpected(DBusError::fromErrno(-errno));
        UniqueFd readEnd(ends[0]);
        UniqueFd writeEnd(ends[1]);
        auto reply = bus.newReturn(call);
        if (!reply) return reply;
        reply->append("h", writeEnd.get());  // the message keeps a copy; ours closes below

        const std::uint64_t id = nextId++;
        // The loop may deliver this call before the hangup of a lock closed earlier. Clearing
        // those first keeps the order right: closing A and then taking B gives "take A", "drop A",
        // "take B".
        dropClosed();
        auto watch = loop->watch(readEnd.get(), POLLIN, [this, id](short) { drop(id); });
        history.push_back("take " + inhibitor.why);
        held.emplace(id, Held{inhibitor, std::move(readEnd), std::move(watch)});
        publish();
        return reply;
    }

    // Closed locks are cleared first so they are not listed while their hangup is still waiting in
    // the loop. The entries set by the test follow, read under the mutex because the test's thread
    // may change them.
    Bus::Reply listInhibitors(Bus& bus, Message& call) {
        dropClosed();
        auto reply = bus.newReturn(call);
        if (!reply) return reply;
        reply->openContainer('a', "(ssssuu)");
        for (const auto& [id, entry] : held) {
            const Inhibitor& i = entry.inhibitor;
            reply->append("(ssssuu)", i.what.c_str(), i.who.c_str(), i.why.c_str(), i.mode.c_str(), i.uid, i.pid);
        }
        const std::lock_guard lock(actionsMutex);
        for (const Inhibitor& i : listed)
            reply->append("(ssssuu)", i.what.c_str(), i.who.c_str(), i.why.c_str(), i.mode.c_str(), i.uid, i.pid);
        reply->closeContainer();
        return reply;
    }

    Bus::Reply getSession(Bus& bus, Message& call) {
        const auto id = call.readString();
        if (!id) return tl::unexpected(id.error());
        // "auto", "self" and "3" all lead to the same path, whoever calls. Another id, such as
        // "4", gets NoSuchSession.
        if (*id != "auto" && *id != "self" && *id != sessionId) {
            return tl::unexpected(DBusError{"org.freedesktop.login1.NoSuchSession", "No session '" + *id + "' known"});
        }
        auto reply = bus.newReturn(call);
        if (reply) reply->append("o", sessionPath);
        return reply;
    }

    // Runs in method handlers on the service thread, so the vector needs no lock. The whole list
    // is published each time, which lets waitForActions() compare its size.
    void act(std::string action) {
        actions.push_back(std::move(action));
        publishedActions.publish(actions);
    }

    Bus::Reply suspend(Bus& bus, Message& call) {
        // sd-bus reads a D-Bus boolean into an int, so a plain bool would be too small here. False
        // is recorded as "Suspend 0".
        int interactive = 0;
        if (call.read("b", &interactive) <= 0)
            return tl::unexpected(DBusError{"org.freedesktop.DBus.Error.InvalidArgs", "Expected b"});
        act("Suspend " + std::to_string(interactive));
        return bus.newReturn(call);
    }

    // A refused call is not recorded. An accepted one is only noted: it neither sends the Lock
    // signal nor changes LockedHint, which the test does through lockSession() and
    // setLockedHint().
    Bus::Reply lock(Bus& bus, Message& call) {
        if (refuseLock)
            return tl::unexpected(DBusError{"org.freedesktop.DBus.Error.AccessDenied", "Permission denied"});
        act("Lock");
        return bus.newReturn(call);
    }

    // Fills both interfaces and must run once, before they are exported. The property getters read
    // State when asked, so later changes by the test show up without a new export.
    void makeInterfaces() {
        managerInterface = {"org.freedesktop.login1.Manager", {}, {}, {{"PrepareForSleep", "b"}}};
        managerInterface.methods.push_back(
            {"Inhibit", "ssss", "h", [this](Bus& b, Message& call) { return inhibit(b, call); }});
        managerInterface.methods.push_back(
            {"ListInhibitors", "", "a(ssssuu)", [this](Bus& b, Message& call) { return listInhibitors(b, call); }});
        managerInterface.methods.push_back(
            {"GetSession", "s", "o", [this](Bus& b, Message& call) { return getSession(b, call); }});
        managerInterface.methods.push_back(
            {"Suspend", "b", "", [this](Bus& b, Message& call) { return suspend(b, call); }});
        managerInterface.properties.push_back(
            {"LidClosed", "b", [this](Message& m) { return m.append("b", static_cast<int>(lidClosed.load())); }});
        managerInterface.properties.push_back(
            {"Docked", "b", [this](Message& m) { return m.append("b", static_cast<int>(docked.load())); }});
        managerInterface.properties.push_back({"OnExternalPower", "b", [this](Message& m) {
                                                   return m.append("b", static_cast<int>(onExternalPower.load()));
                                               }});
        const char* const actionNames[] = {"HandleLidSwitch", "HandleLidSwitchExternalPower", "HandleLidSwitchDocked"};
        // The position in actionNames is also the index into lidActions, so both must keep the
        // order battery, external power, docked.
        for (int index = 0; index < 3; ++index) {
            managerInterface.properties.push_back({actionNames[index], "s", [this, index](Message& m) {
                                                       const std::lock_guard lock(actionsMutex);
                                                       return m.append("s", lidActions[index].c_str());
                                                   }});
        }

        managerInterface.properties.push_back({"ScheduledShutdown", "(st)", [this](Message& m) {
                                                   // One lock covers both values, so a reader cannot
                                                   // get the type of one setting with the time of
                                                   // another.
                                                   const std::lock_guard lock(actionsMutex);
                                                   return m.append("(st)", shutdownType.c_str(), shutdownUsec);
                                               }});

        // Lock appears twice on purpose of the protocol: as a signal sent to the session's
        // programs and as a method they may call.
        sessionInterface = {"org.freedesktop.login1.Session", {}, {}, {{"Lock", ""}, {"Unlock", ""}}};
        sessionInterface.methods.push_back({"Lock", "", "", [this](Bus& b, Message& call) { return lock(b, call); }});
        sessionInterface.properties.push_back({"Id", "s", [](Message& m) { return m.append("s", sessionId); }});
        sessionInterface.properties.push_back(
            {"LockedHint", "b", [this](Message& m) { return m.append("b", static_cast<int>(lockedHint.load())); }});
        sessionInterface.properties.push_back(
            {"Active", "b", [this](Message& m) { return m.append("b", static_cast<int>(active.load())); }});
    }
};

namespace {

// Only the property's name is passed, so the value form takes the whole interface to get at its
// getter. The caller must therefore have stored the new value before announcing it.
void announce(Bus& bus, const std::string& path, const ExportedInterface& interface, const std::string& name,
              FakeLogind::Announce how) {
    const auto sent = how == FakeLogind::Announce::value ? emitPropertiesChanged(bus, path, interface, {name})
                                                         : emitPropertiesInvalidated(bus, path, interface.name, {name});
    if (!sent) throw std::runtime_error("PropertiesChanged failed: " + sent.error().description());
}

// Without an argument the signal has an empty body, as Lock and Unlock need. A given bool is
// widened to int, the size sd-bus expects for "b".
void emit(Bus& bus, const char* path, const char* interface, const char* member, std::optional<bool> argument) {
    auto signal = bus.newSignal(path, interface, member);
    if (!signal) throw std::runtime_error("no signal: " + signal.error().description());
    if (argument) signal->append("b", static_cast<int>(*argument));
    if (const auto sent = bus.send(*signal); !sent) throw std::runtime_error("send failed");
}

}  // namespace

FakeLogind::FakeLogind(const PrivateBus& systemBus) : m_state(std::make_shared<State>()) {
    auto state = m_state;
    m_thread = std::make_unique<ServiceThread>(systemBus.address(), [state](Bus& bus, PollLoop& loop) {
        // The loop and the interfaces have to be set before the objects are exported, since
        // inhibit() uses the loop pointer. The name comes last, so a client that sees it finds
        // both objects ready.
        state->loop = &loop;
        state->makeInterfaces();
        auto object = exportObject(bus, "/org/freedesktop/login1", {state->managerInterface});
        if (!object) throw std::runtime_error("export failed: " + object.error().description());
        state->object = std::move(*object);
        auto session = exportObject(bus, sessionPath, {state->sessionInterface});
        if (!session) throw std::runtime_error("export failed: " + session.error().description());
        state->session = std::move(*session);
        if (auto owned = bus.requestName("org.freedesktop.login1"); !owned) {
            throw std::runtime_error("name taken: " + owned.error().description());
        }
    });
    m_thread->setTeardown([state] {
        // The watches belong to the service thread's loop and go first. Clearing the map directly
        // bypasses drop(), so locks still held at the end add nothing to the history.
        state->held.clear();
        state->object.reset();
        state->session.reset();
    });
}

FakeLogind::~FakeLogind() { m_thread.reset(); }

std::vector<FakeLogind::Inhibitor> FakeLogind::inhibitors() const { return m_state->published.get(); }

std::vector<std::string> FakeLogind::history() const { return m_state->publishedHistory.get(); }

// The condition sees the published copy, not the map itself, so a closed lock disappears from it
// once the service thread has noticed the hangup.
bool FakeLogind::waitUntil(const std::function<bool(const std::vector<Inhibitor>&)>& condition,
                           std::chrono::milliseconds timeout) const {
    return m_state->published.waitUntil(condition, timeout);
}

void FakeLogind::refuseInhibit(bool refuse) { m_state->refuse = refuse; }

void FakeLogind::dropLocks() {
    // The map belongs to the service thread, so the work runs there. Each drop publishes on its
    // own, so with two locks held a waiting test may see a list of one before the empty list.
    m_thread->run([this](Bus&) {
        std::vector<std::uint64_t> ids;
        for (const auto& [id, entry] : m_state->held) ids.push_back(id);
        for (const auto id : ids) m_state->drop(id);
    });
}

void FakeLogind::refuseLock(bool refuse) { m_state->refuseLock = refuse; }

std::vector<std::string> FakeLogind::actions() const { return m_state->publishedActions.get(); }

bool FakeLogind::waitForActions(std::size_t count) const {
    // The count covers all actions since the start, not those after this call: to wait for a
    // second "Lock" after one was recorded, pass 2.
    return m_state->publishedActions.waitUntil([count](const auto& actions) { return actions.size() >= count; },
                                               patience);
}

void FakeLogind::prepareForSleep(bool sleeping) {
    // The callback uses the parameter by reference, which relies on run() returning only after it
    // has finished.
    m_thread->run([&](Bus& bus) {
        emit(bus, "/org/freedesktop/login1", "org.freedesktop.login1.Manager", "PrepareForSleep", sleeping);
    });
}

void FakeLogind::lockSession() {
    m_thread->run([](Bus& bus) { emit(bus, sessionPath, "org.freedesktop.login1.Session", "Lock", std::nullopt); });
}

void FakeLogind::unlockSession() {
    m_thread->run([](Bus& bus) { emit(bus, sessionPath, "org.freedesktop.login1.Session", "Unlock", std::nullopt); });
}

void FakeLogind::setLockedHint(bool locked, Announce how) {
    // Stored before it is announced, so a client that reads the property back after a name-only
    // announcement gets the new value. The announcement goes out even if the value is the same as
    // before.
    m_state->lockedHint = locked;
    m_thread->run([&](Bus& bus) { announce(bus, sessionPath, m_state->sessionInterface, "LockedHint", how); });
}

void FakeLogind::setSessionActive(bool active, Announce how) {
    m_state->active = active;
    m_thread->run([&](Bus& bus) { announce(bus, sessionPath, m_state->sessionInterface, "Active", how); });
}

void FakeLogind::setLidClosed(bool closed, Announce how) {
    // The same order as for the session's properties, but this one lives on the manager's object
    // and interface.
    m_state->lidClosed = closed;
    m_thread->run(
        [&](Bus& bus) { announce(bus, "/org/freedesktop/login1", m_state->managerInterface, "LidClosed", how); });
}

void FakeLogind::setLidSwitchActions(std::string battery, std::string externalPower, std::string docked) {
    // Strings cannot be atomic, so the mutex guards them against a getter on the service thread.
    // No change is announced: clients see the new actions when they next read them.
    const std::lock_guard lock(m_state->actionsMutex);
    m_state->lidActions[0] = std::move(battery);
    m_state->lidActions[1] = std::move(externalPower);
    m_state->lidActions[2] = std::move(docked);
}

// Sends no signal, so a client learns of it by reading Docked again.
void FakeLogind::setDocked(bool docked) { m_state->docked = docked; }

// Such an entry has no pipe behind it. It shows up in replies to ListInhibitors but not in
// inhibitors(), waitUntil() or the history, and dropLocks() leaves it alone.
void FakeLogind::listInhibitor(Inhibitor inhibitor) {
    const std::lock_guard lock(m_state->actionsMutex);
    m_state->listed.push_back(std::move(inhibitor));
}

void FakeLogind::clearListedInhibitors() {
    const std::lock_guard lock(m_state->actionsMutex);
    m_state->listed.clear();
}

void FakeLogind::setScheduledShutdown(std::string type, std::uint64_t usec) {
    // Both parts change under the lock the getter takes, so the pair stays together. Nothing is
    // announced.
    const std::lock_guard lock(m_state->actionsMutex);
    m_state->shutdownType = std::move(type);
    m_state->shutdownUsec = usec;
}

void FakeLogind::setOnExternalPower(bool onExternalPower) { m_state->onExternalPower = onExternalPower; }

}  // namespace beamwisp::test

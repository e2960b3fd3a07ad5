#include "support/Linux/FakeLogind.hpp"

#include "Foundation/UniqueFd.hpp"
#include "Linux/DBus/ExportedObject.hpp"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <map>

namespace beamwisp::test {

struct FakeLogind::State {
    struct Held {
        Inhibitor inhibitor;
        UniqueFd readEnd;
        std::unique_ptr<EventLoop::Watch> watch;
    };

    Published<Inhibitor> published;
    Published<std::string> publishedHistory;
    std::vector<std::string> history;
    std::atomic<bool> refuse{false};

    // Service thread only.
    std::map<std::uint64_t, Held> held;
    std::uint64_t nextId = 1;
    PollLoop* loop = nullptr;
    BusSlot object;

    void drop(std::uint64_t id) {
        const auto found = held.find(id);
        if (found == held.end()) return;
        history.push_back("drop " + found->second.inhibitor.why);
        held.erase(found);
        publish();
    }

    // Locks whose every copy is closed already, though the loop has not seen it yet.
    void dropClosed() {
        std::vector<std::uint64_t> closed;
        for (const auto& [id, entry] : held) {
            pollfd probe{entry.readEnd.get(), POLLIN, 0};
            if (::poll(&probe, 1, 0) > 0) closed.push_back(id);
        }
        for (const auto id : closed) drop(id);
    }

    void publish() {
        publishedHistory.publish(history);
        std::vector<Inhibitor> list;
        for (const auto& [key, entry] : held) list.push_back(entry.inhibitor);
        published.publish(std::move(list));
    }

    Bus::Reply inhibit(Bus& bus, Message& call) {
        const char *what = nullptr, *who = nullptr, *why = nullptr, *mode = nullptr;
        if (call.read("ssss", &what, &who, &why, &mode) <= 0) {
            return tl::unexpected(DBusError{"org.freedesktop.DBus.Error.InvalidArgs", "Expected ssss"});
        }
        if (refuse) return tl::unexpected(DBusError{"org.freedesktop.DBus.Error.AccessDenied", "Permission denied"});
        if (std::string(mode) != "block" && std::string(mode) != "delay") {
            return tl::unexpected(DBusError{"org.freedesktop.DBus.Error.InvalidArgs", "Invalid mode specification"});
        }
        Inhibitor inhibitor{what, who, why, mode, 0, 0};
        sd_bus_creds* creds = nullptr;
        if (sd_bus_query_sender_creds(call.get(), SD_BUS_CREDS_UID | SD_BUS_CREDS_PID, &creds) >= 0) {
            uid_t uid = 0;
            pid_t pid = 0;
            if (sd_bus_creds_get_uid(creds, &uid) >= 0) inhibitor.uid = uid;
            if (sd_bus_creds_get_pid(creds, &pid) >= 0) inhibitor.pid = static_cast<std::uint32_t>(pid);
            sd_bus_creds_unref(creds);
        }
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0) return tl::unexpected(DBusError::fromErrno(-errno));
        UniqueFd readEnd(ends[0]);
        UniqueFd writeEnd(ends[1]);
        auto reply = bus.newReturn(call);
        if (!reply) return reply;
        reply->append("h", writeEnd.get());  // the message keeps a copy; ours closes below

        const std::uint64_t id = nextId++;
        dropClosed();
        auto watch = loop->watch(readEnd.get(), POLLIN, [this, id](short) { drop(id); });
        history.push_back("take " + inhibitor.why);
        held.emplace(id, Held{inhibitor, std::move(readEnd), std::move(watch)});
        publish();
        return reply;
    }

    Bus::Reply listInhibitors(Bus& bus, Message& call) {
        dropClosed();
        auto reply = bus.newReturn(call);
        if (!reply) return reply;
        reply->openContainer('a', "(ssssuu)");
        for (const auto& [id, entry] : held) {
            const Inhibitor& i = entry.inhibitor;
            reply->append("(ssssuu)", i.what.c_str(), i.who.c_str(), i.why.c_str(), i.mode.c_str(), i.uid, i.pid);
        }
        reply->closeContainer();
        return reply;
    }
};

FakeLogind::FakeLogind(const PrivateBus& systemBus) : m_state(std::make_shared<State>()) {
    auto state = m_state;
    m_thread = std::make_unique<ServiceThread>(systemBus.address(), [state](Bus& bus, PollLoop& loop) {
        state->loop = &loop;
        ExportedInterface manager{"org.freedesktop.login1.Manager", {}, {}, {}};
        manager.methods.push_back(
            {"Inhibit", "ssss", "h", [state](Bus& b, Message& call) { return state->inhibit(b, call); }});
        manager.methods.push_back({"ListInhibitors", "", "a(ssssuu)",
                                   [state](Bus& b, Message& call) { return state->listInhibitors(b, call); }});
        auto object = exportObject(bus, "/org/freedesktop/login1", {manager});
        if (!object) throw std::runtime_error("export failed: " + object.error().description());
        state->object = std::move(*object);
        if (auto owned = bus.requestName("org.freedesktop.login1"); !owned) {
            throw std::runtime_error("name taken: " + owned.error().description());
        }
    });
    m_thread->setTeardown([state] {
        state->held.clear();
        state->object.reset();
    });
}

FakeLogind::~FakeLogind() { m_thread.reset(); }

std::vector<FakeLogind::Inhibitor> FakeLogind::inhibitors() const { return m_state->published.get(); }

std::vector<std::string> FakeLogind::history() const { return m_state->publishedHistory.get(); }

bool FakeLogind::waitUntil(const std::function<bool(const std::vector<Inhibitor>&)>& condition,
                           std::chrono::milliseconds timeout) const {
    return m_state->published.waitUntil(condition, timeout);
}

void FakeLogind::refuseInhibit(bool refuse) { m_state->refuse = refuse; }

}  // namespace beamwisp::test

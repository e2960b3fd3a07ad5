/*
 * Plays a cookie-based inhibit service on a private bus, with paths, names and signatures taken
 * from the given description. Calls arrive on the service thread, which alone changes the table of
 * live cookies and publishes a fresh list after each change. Tests read or wait on that published
 * list from their own thread. A cookie ends when it is handed back or when its owner leaves the
 * bus.
 */
#include "support/Linux/FakeCookieInhibitor.hpp"

#include "Linux/DBus/ExportedObject.hpp"

#include <algorithm>
#include <atomic>
#include <map>

namespace beamwisp::test {

struct FakeCookieInhibitor::State {
    DesktopInhibitService service;
    Published<Cookie> published;
    // Atomic because the test sets it while the service thread reads it.
    std::atomic<bool> refuse{false};

    // Service thread only.
    std::map<std::uint32_t, std::pair<Cookie, std::string>> live;  // cookie → (record, owner's unique name)
    // Counts up and never goes back, so a released cookie is not given out again: the first is 17,
    // the next 18.
    std::uint32_t nextCookie = 17;
    BusSlot object;
    BusSlot departures;

    // The map is ordered by cookie, so the list comes out in the order the cookies were granted.
    void publish() {
        std::vector<Cookie> list;
        for (const auto& [key, entry] : live) list.push_back(entry.first);
        published.publish(std::move(list));
    }

    Bus::Reply inhibit(Bus& bus, Message& call) {
        Cookie record;
        const char *application = nullptr, *reason = nullptr;
        std::uint32_t toplevel = 0;
        // Both forms share one handler. The toplevel is read only to get past it, and without
        // flags the record keeps 0.
        const int read = service.withFlags ? call.read("susu", &application, &toplevel, &reason, &record.flags)
                                           : call.read("ss", &application, &reason);
        if (read <= 0) return tl::unexpected(DBusError{"org.freedesktop.DBus.Error.InvalidArgs", "Bad arguments"});
        // Refusing before a cookie is drawn leaves the numbering and the published list as they
        // were.
        if (refuse) return tl::unexpected(DBusError{"org.freedesktop.DBus.Error.AccessDenied", "Refused"});
        record.application = application;
        record.reason = reason;
        record.cookie = nextCookie++;
        live.emplace(record.cookie, std::pair(record, call.sender()));
        // Published before the reply is made, so a client that has its cookie can count on the
        // list showing it.
        publish();
        auto reply = bus.newReturn(call);
        if (reply) reply->append("u", record.cookie);
        return reply;
    }

    Bus::Reply uninhibit(Bus& bus, Message& call) {
        std::uint32_t cookie = 0;
        if (call.read("u", &cookie) <= 0) {
            return tl::unexpected(DBusError{"org.freedesktop.DBus.Error.InvalidArgs", "Bad arguments"});
        }
        // Erasing nothing means the cookie was never given or is already back, so a second
        // UnInhibit of 17 gets an error.
        if (live.erase(cookie) == 0) {
            return tl::unexpected(DBusError{"org.freedesktop.DBus.Error.InvalidArgs", "Unknown cookie"});
        }
        publish();
        return bus.newReturn(call);
    }

    // One client may hold several cookies, and all of them go at once. Names leave the bus for
    // many reasons, so the list is published only if something was dropped.
    void departed(const std::string& uniqueName) {
        const auto before = live.size();
        std::erase_if(live, [&](const auto& entry) { return entry.second.second == uniqueName; });
        if (live.size() != before) publish();
    }
};

FakeCookieInhibitor::FakeCookieInhibitor(const PrivateBus& bus, const DesktopInhibitService& service)
    : m_state(std::make_shared<State>()) {
    m_state->service = service;
    auto state = m_state;
    m_thread = std::make_unique<ServiceThread>(bus.address(), [state](Bus& bus, PollLoop&) {
        const DesktopInhibitService& s = state->service;
        ExportedInterface interface {
            std::string(s.interface), {}, {}, {}
        };
        // The signature declared here has to agree with the one `inhibit` reads, and both follow
        // withFlags.
        interface.methods.push_back({std::string(s.inhibitMethod), s.withFlags ? "susu" : "ss", "u",
                                     [state](Bus& b, Message& call) { return state->inhibit(b, call); }});
        interface.methods.push_back({std::string(s.uninhibitMethod), "u", "",
                                     [state](Bus& b, Message& call) { return state->uninhibit(b, call); }});
        auto object = exportObject(bus, std::string(s.path), {interface});
        if (!object) throw std::runtime_error("export failed: " + object.error().description());
        state->object = std::move(*object);
        // Subscribed before the name is requested, so that no client that found the service by its
        // name can leave unnoticed.
        auto departures =
            bus.subscribe({"org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameOwnerChanged"},
                          [state](Message& signal) {
                              const char *name = nullptr, *oldOwner = nullptr, *newOwner = nullptr;
                              // An empty new owner means the name is gone. Well-known names come
                              // through here as well, but they match no stored unique name.
                              if (signal.read("sss", &name, &oldOwner, &newOwner) > 0 && *newOwner == '\0')
                                  state->departed(name);
                          });
        if (!departures) throw std::runtime_error("subscribe failed: " + departures.error().description());
        state->departures = std::move(*departures);
        if (auto owned = bus.requestName(std::string(s.busName)); !owned) {
            throw std::runtime_error("name taken: " + owned.error().description());
        }
    });
    m_thread->setTeardown([state] {
        state->object.reset();
        state->departures.reset();
    });
}

FakeCookieInhibitor::~FakeCookieInhibitor() { m_thread.reset(); }

std::vector<FakeCookieInhibitor::Cookie> FakeCookieInhibitor::cookies() const { return m_state->published.get(); }

bool FakeCookieInhibitor::waitUntil(const std::function<bool(const std::vector<Cookie>&)>& condition,
                                    std::chrono::milliseconds timeout) const {
    return m_state->published.waitUntil(condition, timeout);
}

// Affects later Inhibit calls only; cookies already granted stay live.
void FakeCookieInhibitor::refuseInhibit(bool refuse) { m_state->refuse = refuse; }

}  // namespace beamwisp::test

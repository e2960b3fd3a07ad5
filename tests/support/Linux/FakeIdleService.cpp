/*
 * Answers idle time queries with a number the test chooses, posing as one of two services picked
 * once at construction. The test's thread and the service thread share State, whose numbers are
 * atomic, so setIdle() takes effect from the next query without a lock.
 */
#include "support/Linux/FakeIdleService.hpp"

#include "Linux/DBus/ExportedObject.hpp"

#include <stdexcept>
#include <string>

namespace beamwisp::test {

FakeIdleService::FakeIdleService(const PrivateBus& sessionBus, Kind kind, std::chrono::milliseconds idle)
    : m_state(std::make_shared<State>()) {
    // Set before the thread starts, so even the first query gets the requested time.
    m_state->idle = idle.count();
    auto state = m_state;
    m_thread = std::make_unique<ServiceThread>(sessionBus.address(), [state, kind](Bus& bus, PollLoop&) {
        const bool mutter = kind == Kind::mutterIdleMonitor;
        const std::string name = mutter ? "org.gnome.Mutter.IdleMonitor" : "org.freedesktop.ScreenSaver";
        const std::string path = mutter ? "/org/gnome/Mutter/IdleMonitor/Core" : "/org/freedesktop/ScreenSaver";
        ExportedInterface interface {
            name, {}, {}, {}
        };
        interface.methods.push_back({mutter ? "GetIdletime" : "GetSessionIdleTime", "", mutter ? "t" : "u",
                                     [state, mutter](Bus& b, Message& call) {
                                         // Counted before the reply is built, so a caller that has
                                         // its answer is already included in calls().
                                         ++state->calls;
                                         auto reply = b.newReturn(call);
                                         if (!reply) return reply;
                                         if (mutter) {
                                             reply->append("t", static_cast<std::uint64_t>(state->idle.load()));
                                         } else {
                                             // The cast matches the 32-bit signature "u" and wraps
                                             // above 4294967295 ms, about 49.7 days: 4294967296
                                             // would be answered as 0. The other service's 64-bit
                                             // "t" has room for it.
                                             reply->append("u", static_cast<std::uint32_t>(state->idle.load()));
                                         }
                                         return reply;
                                     }});
        auto object = exportObject(bus, path, {interface});
        if (!object) throw std::runtime_error("export failed: " + object.error().description());
        state->object = std::move(*object);
        // Requested last, so whoever sees the name appear can call the method at once.
        if (auto owned = bus.requestName(name); !owned) {
            throw std::runtime_error("name taken: " + owned.error().description());
        }
    });
    m_thread->setTeardown([state] { state->object.reset(); });
}

FakeIdleService::~FakeIdleService() { m_thread.reset(); }

}  // namespace beamwisp::test

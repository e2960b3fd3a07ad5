/*
 * Offers a display power property, a screen saver method, or both, on a private session bus and
 * logs each use as a line of text. The handlers run on the service thread, append to its own list
 * and publish the whole list, which tests then read or wait on. The chosen services share one
 * connection, and the teardown drops their exports together.
 */
#include "support/Linux/FakeDesktopScreen.hpp"

#include "Linux/DBus/ExportedObject.hpp"
#include "support/Patience.hpp"

#include <stdexcept>

namespace beamwisp::test {

struct FakeDesktopScreen::State {
    Published<std::string> published;
    // The working list belongs to the service thread; other threads see only the copies that
    // `record` publishes.
    std::vector<std::string> calls;  // service thread only
    std::int32_t powerSaveMode = 0;
    std::vector<BusSlot> objects;

    void record(std::string call) {
        calls.push_back(std::move(call));
        published.publish(calls);
    }
};

namespace {

// Exports first and takes the name second, so whoever sees the name can already call the object.
// The slot goes into `objects` because the export has to outlast this function.
void serve(Bus& bus, const char* path, const char* name, ExportedInterface interface, std::vector<BusSlot>& objects) {
    auto object = exportObject(bus, path, {std::move(interface)});
    if (!object) throw std::runtime_error("export failed: " + object.error().description());
    objects.push_back(std::move(*object));
    if (auto owned = bus.requestName(name); !owned) throw std::runtime_error("name taken");
}

}  // namespace

FakeDesktopScreen::FakeDesktopScreen(const PrivateBus& sessionBus, Services services)
    : m_state(std::make_shared<State>()) {
    auto state = m_state;
    m_thread = std::make_unique<ServiceThread>(sessionBus.address(), [state, services](Bus& bus, PollLoop&) {
        if (services.displayConfig) {
            ExportedInterface config{"org.gnome.Mutter.DisplayConfig", {}, {}, {}};
            config.properties.push_back({"PowerSaveMode", "i",
                                         [state](Message& m) { return m.append("i", state->powerSaveMode); },
                                         [state](Message& m) {
                                             // The value is stored so that a later read returns
                                             // it, and each write is logged, even one that changes
                                             // nothing: writing 3 adds "PowerSaveMode 3".
                                             const int result = m.read("i", &state->powerSaveMode);
                                             state->record("PowerSaveMode " + std::to_string(state->powerSaveMode));
                                             return result;
                                         }});
            serve(bus, "/org/gnome/Mutter/DisplayConfig", "org.gnome.Mutter.DisplayConfig", config, state->objects);
        }
        if (services.screenSaver) {
            ExportedInterface saver{"org.freedesktop.ScreenSaver", {}, {}, {}};
            saver.methods.push_back(
                {"SetActive", "b", "b", [state](Bus& b, Message& call) -> Bus::Reply {
                     // An int, not a bool, because sd-bus reads a D-Bus boolean into an int; true
                     // is therefore logged as "SetActive 1".
                     int active = 0;
                     // A call with wrong arguments gets an error and leaves no line in the log.
                     if (call.read("b", &active) <= 0)
                         return tl::unexpected(DBusError{"org.freedesktop.DBus.Error.InvalidArgs", "Expected b"});
                     state->record("SetActive " + std::to_string(active));
                     auto reply = b.newReturn(call);
                     if (reply) reply->append("b", 1);
                     return reply;
                 }});
            serve(bus, "/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver", saver, state->objects);
        }
    });
    m_thread->setTeardown([state] { state->objects.clear(); });
}

FakeDesktopScreen::~FakeDesktopScreen() { m_thread.reset(); }

std::vector<std::string> FakeDesktopScreen::calls() const { return m_state->published.get(); }

// The log is never cleared, so the count runs from construction: after two earlier calls, waiting
// for one more takes a count of 3.
bool FakeDesktopScreen::waitForCalls(std::size_t count) const {
    return m_state->published.waitUntil([count](const auto& calls) { return calls.size() >= count; }, patience);
}

}  // namespace beamwisp::test

/*
 * Serves a StatusNotifierWatcher object from a service thread with its own connection to the
 * private bus. Registrations are appended to a list on that thread and handed to `published`,
 * which the test's thread reads or waits on. Later changes, such as a host arriving, are run on
 * the service thread too, so State has no lock of its own.
 */
#include "support/Linux/FakeStatusWatcher.hpp"

#include "Linux/DBus/ExportedObject.hpp"

#include <stdexcept>

namespace beamwisp::test {

namespace {
constexpr const char* name = "org.kde.StatusNotifierWatcher";
constexpr const char* watcherPath = "/StatusNotifierWatcher";
}  // namespace

struct FakeStatusWatcher::State {
    Published<Registered> published;
    // Service thread only.
    std::vector<Registered> items;
    bool hostRegistered = true;
    BusSlot object;
    std::unique_ptr<EventLoop::Timer> lateExport;

    Bus::Reply registerItem(Bus& bus, Message& call) {
        const char* service = nullptr;
        // A result of 0 means the message had no more to read and a negative one is an error;
        // either way nothing is stored and the caller gets InvalidArgs.
        if (call.read("s", &service) <= 0)
            return tl::unexpected(DBusError{"org.freedesktop.DBus.Error.InvalidArgs", "Bad arguments"});
        // Repeats are kept: an item that registers twice is listed twice.
        items.push_back({service, call.sender()});
        published.publish(items);
        if (auto signal = bus.newSignal(watcherPath, name, "StatusNotifierItemRegistered")) {
            signal->append("s", service);
            (void)bus.send(*signal);
        }
        return bus.newReturn(call);
    }
};

FakeStatusWatcher::FakeStatusWatcher(const PrivateBus& sessionBus, std::chrono::milliseconds exportDelay, bool withHost)
    : m_state(std::make_shared<State>()) {
    m_state->hostRegistered = withHost;
    auto state = m_state;
    m_thread = std::make_unique<ServiceThread>(sessionBus.address(), [state, exportDelay](Bus& bus, PollLoop& loop) {
        // Runs at once or later from the timer, and holds `bus` by reference, so the timer must
        // not outlive the connection.
        auto serve = [state, &bus] {
            ExportedInterface watcher{
                name, {}, {}, {{"StatusNotifierItemRegistered", "s"}, {"StatusNotifierHostRegistered", ""}}};
            watcher.methods.push_back({"RegisterStatusNotifierItem", "s", "",
                                       [state](Bus& b, Message& call) { return state->registerItem(b, call); }});
            watcher.methods.push_back(
                {"RegisterStatusNotifierHost", "s", "", [](Bus& b, Message& call) { return b.newReturn(call); }});
            watcher.properties.push_back({"IsStatusNotifierHostRegistered", "b", [state](Message& m) {
                                              // sd-bus takes a D-Bus boolean as an int, hence the
                                              // cast.
                                              return m.append("b", static_cast<int>(state->hostRegistered));
                                          }});
            watcher.properties.push_back({"ProtocolVersion", "i", [](Message& m) { return m.append("i", 0); }});
            auto object = exportObject(bus, watcherPath, {watcher});
            if (!object) throw std::runtime_error("export failed: " + object.error().description());
            state->object = std::move(*object);
        };
        // Without a delay the object is there before the name is, so a client that sees the name
        // can register. With 200 ms, the name is taken now and the object follows 200 ms later.
        if (exportDelay.count() == 0) serve();
        if (auto owned = bus.requestName(name); !owned)
            throw std::runtime_error("name taken: " + owned.error().description());
        if (exportDelay.count() == 0) return;
        state->lateExport = loop.timer(serve);
        state->lateExport->arm(MonotonicClock::now() + exportDelay);
    });
    m_thread->setTeardown([state] {
        // The timer's callback holds `state`, which holds the timer; the reset breaks that cycle
        // and stops a pending export from filling `object` again.
        state->lateExport.reset();
        state->object.reset();
    });
}

FakeStatusWatcher::~FakeStatusWatcher() { m_thread.reset(); }

void FakeStatusWatcher::registerHost() {
    m_thread->run([state = m_state](Bus& bus) {
        // Set before the signal, so a client that reads the property on hearing it gets true.
        state->hostRegistered = true;
        if (auto signal = bus.newSignal(watcherPath, name, "StatusNotifierHostRegistered")) (void)bus.send(*signal);
    });
}

std::vector<FakeStatusWatcher::Registered> FakeStatusWatcher::registered() const { return m_state->published.get(); }

bool FakeStatusWatcher::waitUntil(const std::function<bool(const std::vector<Registered>&)>& condition,
                                  std::chrono::milliseconds timeout) const {
    return m_state->published.waitUntil(condition, timeout);
}

}  // namespace beamwisp::test

/*
 * Serves a fixed device list over D-Bus from a thread of its own, answering GetManagedObjects by
 * building the nested reply afresh on each call. The thread's setup exports the object manager at
 * "/" and then takes the name org.bluez. Handlers and the fake share one State through shared
 * pointers, and the teardown gives up the exported object before that state goes.
 */
#include "support/Linux/FakeBlueZ.hpp"

#include "Linux/DBus/ExportedObject.hpp"

#include <stdexcept>

namespace beamwisp::test {

// The devices are filled in before the thread is made and only read afterwards, so they need no
// lock.
struct FakeBlueZ::State {
    std::vector<Device> devices;
    BusSlot object;
};

namespace {

int appendText(Message& reply, const char* key, const std::string& value) {
    return reply.append("{sv}", key, "s", value.c_str());
}

// One object of GetManagedObjects: its path and a{sa{sv}} of interfaces.
int appendDevice(Message& reply, std::size_t index, const FakeBlueZ::Device& device) {
    const std::string path = "/org/bluez/hci0/dev_" + std::to_string(index);
    int r = reply.openContainer('e', "oa{sa{sv}}");
    if (r >= 0) r = reply.append("o", path.c_str());
    if (r >= 0) r = reply.openContainer('a', "{sa{sv}}");
    // An interface the probe must pass over on the way, with a value of another shape.
    if (r >= 0) r = reply.append("{sa{sv}}", "org.freedesktop.DBus.Introspectable", 1, "Count", "u", 7u);
    if (r >= 0) r = reply.openContainer('e', "sa{sv}");
    if (r >= 0) r = reply.append("s", "org.bluez.Device1");
    if (r >= 0) r = reply.openContainer('a', "{sv}");
    if (r >= 0) r = reply.append("{sv}", "Address", "s", "00:11:22:33:44:55");
    // A missing name or alias leaves its key out of the dictionary altogether, which a client can
    // tell from an empty text.
    if (r >= 0 && device.name) r = appendText(reply, "Name", *device.name);
    if (r >= 0 && device.alias) r = appendText(reply, "Alias", *device.alias);
    if (r >= 0) r = reply.append("{sv}", "Connected", "b", int(device.connected));
    // Closes, from the inside out, the four containers opened above: the property array, the
    // Device1 entry, the interface array and the object's own entry.
    for (int i = 0; i < 4 && r >= 0; ++i) r = reply.closeContainer();
    return r;
}

}  // namespace

FakeBlueZ::FakeBlueZ(const PrivateBus& systemBus, std::vector<Device> devices) : m_state(std::make_shared<State>()) {
    m_state->devices = std::move(devices);
    auto state = m_state;
    m_thread = std::make_unique<ServiceThread>(systemBus.address(), [state](Bus& bus, PollLoop&) {
        ExportedInterface manager{"org.freedesktop.DBus.ObjectManager", {}, {}, {}};
        manager.methods.push_back({"GetManagedObjects", "", "a{oa{sa{sv}}}", [state](Bus& b, Message& call) {
                                       auto reply = b.newReturn(call);
                                       if (!reply) return reply;
                                       int r = reply->openContainer('a', "{oa{sa{sv}}}");
                                       for (std::size_t i = 0; i < state->devices.size() && r >= 0; ++i) {
                                           r = appendDevice(*reply, i, state->devices[i]);
                                       }
                                       if (r >= 0) r = reply->closeContainer();
                                       if (r < 0) throw std::runtime_error("could not build the object list");
                                       return reply;
                                   }});
        // Export comes before the name request, so a client that waits for org.bluez to appear
        // finds the object already there.
        auto object = exportObject(bus, "/", {manager});
        if (!object) throw std::runtime_error("export failed: " + object.error().description());
        state->object = std::move(*object);
        if (auto owned = bus.requestName("org.bluez"); !owned) {
            throw std::runtime_error("name taken: " + owned.error().description());
        }
    });
    // m_state outlives the thread, so without this reset the slot would outlive it too.
    m_thread->setTeardown([state] { state->object.reset(); });
}

FakeBlueZ::~FakeBlueZ() { m_thread.reset(); }

}  // namespace beamwisp::test

// The readers of NetworkManager's and BlueZ's answers and of property-change signals take a
// message of any shape without failing other than by giving nothing. The input is a script that
// builds the message (sd-bus keeps every message well formed, so the script can only give it a
// shape the readers don't expect); each reader reads it from the start.
#include "FuzzCheck.hpp"
#include "Linux/DBus/Message.hpp"
#include "Linux/DBus/PropertiesChanged.hpp"
#include "Linux/Signals/BusProbes.hpp"

#include <sys/socket.h>
#include <systemd/sd-bus.h>

#include <array>
#include <cstdint>
#include <string>

using beamwisp::Message;
namespace BusProbes = beamwisp::BusProbes;

namespace {

// The shapes the readers expect and their parts, for containers to hold.
constexpr std::array containerContents{
    "{oa{sa{sv}}}", "oa{sa{sv}}", "{sa{sv}}", "sa{sv}", "{sv}", "sv",    "s", "b", "o",
    "ay",           "y",          "u",        "as",     "v",    "a{sv}", "ao"};

// A bus that is never connected, only there to make messages with: sd-bus makes none before a
// bus has started, and it starts over one end of a socket pair without waiting for the other.
sd_bus* messageMaker() {
    int ends[2];
    sd_bus* bus = nullptr;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0 || sd_bus_new(&bus) < 0 ||
        sd_bus_set_fd(bus, ends[0], ends[0]) < 0 || sd_bus_start(bus) < 0) {
        std::abort();
    }
    return bus;
}

class Script {
public:
    Script(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    bool done() const { return m_at == m_size; }
    std::uint8_t byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    std::string text() {
        const std::size_t length = std::min<std::size_t>(byte() % 64, m_size - m_at);
        std::string result(reinterpret_cast<const char*>(m_data + m_at), length);
        m_at += length;
        return result;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

// Runs the script; a step that sd-bus refuses (a value of a type the container doesn't hold,
// text that is not UTF-8) is left out.
void build(sd_bus_message* message, Script& script) {
    int depth = 0;
    while (!script.done()) {
        switch (script.byte() % 9) {
        case 0: sd_bus_message_append_basic(message, 's', script.text().c_str()); break;
        case 1: {
            const int value = script.byte() & 1;
            sd_bus_message_append_basic(message, 'b', &value);
            break;
        }
        case 2: {
            std::string path = "/o";
            for (const char c : script.text()) path += static_cast<char>('a' + static_cast<unsigned char>(c) % 26);
            sd_bus_message_append_basic(message, 'o', path.c_str());
            break;
        }
        case 3: {
            const std::uint32_t value = script.byte();
            sd_bus_message_append_basic(message, 'u', &value);
            break;
        }
        case 4:
        case 5:
        case 6: {
            static constexpr char types[] = {'a', 'e', 'v'};
            const char type = types[script.byte() % 3];
            const char* contents = containerContents[script.byte() % containerContents.size()];
            if (sd_bus_message_open_container(message, type, contents) >= 0) ++depth;
            break;
        }
        case 7:
            if (depth > 0 && sd_bus_message_close_container(message) >= 0) --depth;
            break;
        case 8: {
            const std::string bytes = script.text();
            sd_bus_message_append_array(message, 'y', bytes.data(), bytes.size());
            break;
        }
        }
    }
    while (depth > 0 && sd_bus_message_close_container(message) >= 0) --depth;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static sd_bus* const bus = messageMaker();
    sd_bus_message* made = nullptr;
    if (sd_bus_message_new_signal(bus, &made, "/", "org.freedesktop.DBus.Properties", "PropertiesChanged") < 0)
        std::abort();
    Message message = Message::adopt(made);
    Script script(data, size);
    build(message.get(), script);
    if (sd_bus_message_seal(message.get(), 1, 0) < 0) return 0;  // containers left open

    const auto fromTheStart = [&]() -> Message& {
        require(sd_bus_message_rewind(message.get(), 1) >= 0, "a sealed message rewinds");
        return message;
    };
    for (const auto& name : BusProbes::connectedBluetoothDeviceNames(fromTheStart()))
        require(!name.empty(), "a device's name is never empty");
    if (const auto ssid = BusProbes::wiFiSSID(fromTheStart())) (void)ssid->size();
    if (const auto changed = beamwisp::PropertiesChanged::read(fromTheStart())) {
        for (const auto& [name, value] : changed->booleans) require(changed->mentions(name), "a carried boolean");
    }
    return 0;
}

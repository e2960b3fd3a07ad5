/*
 * Serves the portal's file chooser from its own service thread and lets the test play the user's
 * part. A method call is unpacked there into an Asked record, stored under m_mutex, and answered
 * at once with the request's path. The test reads the record through asked() and later sends
 * Response on the stored path, so a call must have come before respond() or respondWith() can do
 * anything. A newer call replaces the record, so only the latest request can be answered.
 */
#include "support/Linux/FakeFileChooserPortal.hpp"

#include "Linux/DBus/ExportedObject.hpp"
#include "Linux/Desktop/PortalFileChooser.hpp"

#include <stdexcept>

namespace beamwisp::test {
namespace {

// Flattens the filters, repeating the name for each pattern: "Video" with *.mp4 and *.mkv becomes
// "Video=*.mp4;Video=*.mkv;". A filter without patterns leaves no trace, and the kind of a pattern
// is read but not kept.
std::string filtersText(Message& value) {
    std::string text;
    if (value.enter('a', "(sa(us))") <= 0) return text;
    while (value.enter('r', "sa(us)") > 0) {
        const char* name = nullptr;
        value.read("s", &name);
        if (value.enter('a', "(us)") > 0) {
            std::uint32_t kind = 0;
            const char* pattern = nullptr;
            while (value.read("(us)", &kind, &pattern) > 0) text += std::string(name) + "=" + pattern + ";";
            value.exit();
        }
        value.exit();
    }
    value.exit();
    return text;
}

// One option's value as text, the message at its variant.
std::string optionText(Message& call) {
    const char* contents = nullptr;
    char type = 0;
    // For a variant, the peek yields the signature of the value inside, which picks the branch
    // below and is needed to enter the variant.
    if (sd_bus_message_peek_type(call.get(), &type, &contents) <= 0 || !contents) return {};
    const std::string inside = contents;
    if (call.enter('v', inside.c_str()) <= 0) return {};
    std::string text;
    if (inside == "s") {
        const char* value = nullptr;
        if (call.read("s", &value) > 0) text = value;
    } else if (inside == "b") {
        int value = 0;
        if (call.read("b", &value) > 0) text = value ? "true" : "false";
    } else if (inside == "ay") {
        const void* bytes = nullptr;
        std::size_t size = 0;
        // The array includes the closing NUL, which the text leaves out: the 5 bytes of "/tmp"
        // become 4 characters. An empty array has no byte to take off.
        if (sd_bus_message_read_array(call.get(), 'y', &bytes, &size) >= 0)
            text = std::string(static_cast<const char*>(bytes), size > 0 ? size - 1 : 0);
    } else if (inside == "a(sa(us))") {
        text = filtersText(call);
    } else {
        // A value of another type must still be consumed, since sd-bus refuses to leave a
        // container that has unread content. Its text stays empty.
        sd_bus_message_skip(call.get(), inside.c_str());
    }
    call.exit();
    return text;
}

}  // namespace

FakeFileChooserPortal::FakeFileChooserPortal(const PrivateBus& bus, std::uint32_t version) {
    m_thread = std::make_unique<ServiceThread>(bus.address(), [this, version](Bus& b, PollLoop&) {
        ExportedInterface chooser{PortalFileChooser::chooserInterface,
                                  {},
                                  {{"version", "u", [version](Message& m) { return m.append("u", version); }}},
                                  {}};
        for (const char* method : {"OpenFile", "SaveFile"}) {
            chooser.methods.push_back(
                {method, "ssa{sv}", "o", [this, method](Bus& bus, Message& call) -> Bus::Reply {
                     Asked asked{method, {}, {}, {}, {}};
                     const char *parent = nullptr, *title = nullptr;
                     if (call.read("ss", &parent, &title) <= 0 || call.enter('a', "{sv}") <= 0)
                         return tl::unexpected(DBusError{"org.freedesktop.DBus.Error.InvalidArgs", ""});
                     asked.parentWindow = parent;
                     asked.title = title;
                     while (call.enter('e', "sv") > 0) {
                         const char* key = nullptr;
                         call.read("s", &key);
                         asked.options[key] = optionText(call);
                         call.exit();
                     }
                     // Indexing the map adds an empty handle_token entry when the caller sent
                     // none, so the recorded options hold that key either way.
                     asked.requestPath = PortalFileChooser::requestPath(call.sender(), asked.options["handle_token"]);
                     auto reply = bus.newReturn(call);
                     if (!reply) return reply;
                     reply->append("o", asked.requestPath.c_str());
                     // The record is stored before the reply is handed back, so a caller that has
                     // its reply can count on asked() being filled.
                     std::lock_guard lock(m_mutex);
                     m_asked = asked;
                     return reply;
                 }});
        }
        // The object is exported before the name is requested, so a client that waits for the name
        // finds the object in place.
        auto object = exportObject(b, PortalFileChooser::portalPath, {chooser});
        if (!object || !b.requestName(PortalFileChooser::portalName)) throw std::runtime_error("no portal");
        m_object = std::move(*object);
    });
    // m_object is declared before m_thread and would outlive it, so the slot is released in the
    // thread's teardown instead.
    m_thread->setTeardown([this] { m_object.reset(); });
}

FakeFileChooserPortal::~FakeFileChooserPortal() { m_thread.reset(); }

std::optional<FakeFileChooserPortal::Asked> FakeFileChooserPortal::asked() {
    std::lock_guard lock(m_mutex);
    return m_asked;
}

void FakeFileChooserPortal::respond(std::uint32_t response, const std::vector<std::string>& uris) {
    respondWith([&](Message& signal) {
        signal.append("u", response);
        signal.openContainer('a', "{sv}");
        signal.openContainer('e', "sv");
        signal.append("s", "uris");
        signal.openContainer('v', "as");
        signal.openContainer('a', "s");
        for (const auto& uri : uris) signal.append("s", uri.c_str());
        signal.closeContainer();
        signal.closeContainer();
        signal.closeContainer();
        signal.closeContainer();
    });
}

void FakeFileChooserPortal::respondWith(const std::function<void(Message&)>& append) {
    // asked() returns a copy and lets go of the mutex, so the lock is not held while the service
    // thread runs the callback. Without an earlier call there is no path to answer on, and nothing
    // is sent.
    const auto last = asked();
    if (!last) return;
    m_thread->run([&](Bus& bus) {
        auto signal = bus.newSignal(last->requestPath, PortalFileChooser::requestInterface, "Response");
        if (!signal) return;
        append(*signal);
        (void)bus.send(*signal);
    });
}

}  // namespace beamwisp::test

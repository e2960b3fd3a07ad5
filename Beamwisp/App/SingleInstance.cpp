/*
 * Exports an application object on the bus and then asks for the bus name; that answer decides
 * which role this copy takes. The copy that gets the name passes the object's slot to its caller,
 * and incoming method calls then reach one handler as a list of URLs. A copy that doesn't get it
 * drops its object and sends its own URLs to the name's holder, waiting for the reply.
 */
#include "Beamwisp/App/SingleInstance.hpp"

#include "Linux/DBus/ExportedObject.hpp"

#include <optional>
#include <string_view>

namespace beamwisp {
namespace {

constexpr Bus::Timeout forwardTimeout{5000};

// A URL list of any length is allowed by the protocol; a later copy sends only its own few.
constexpr std::size_t maxURLs = 64;

Bus::Reply open(Bus& bus, Message& call, const std::function<void(const std::vector<std::string>&)>& handler) {
    std::vector<std::string> urls;
    if (int r = call.enter('a', "s"); r < 0) return tl::unexpected(DBusError::fromErrno(r));
    const char* url = nullptr;
    // Entries past the limit are still read but dropped, so the whole array is consumed: of 70
    // URLs the first 64 are kept.
    while (call.read("s", &url) > 0)
        if (urls.size() < maxURLs) urls.emplace_back(url);
    call.exit();
    if (handler) handler(urls);
    return bus.newReturn(call);
}

// The desktop entry's actions, each as the URL that carries it out.
std::optional<std::string> actionURL(std::string_view name) {
    if (name == "keep-awake") return "beamwisp://start";
    if (name == "stop") return "beamwisp://stop";
    if (name == "toggle") return "beamwisp://toggle";
    return std::nullopt;
}

// Only the action's name is read from the call; the parameters and platform data after it have no
// effect.
Bus::Reply activateAction(Bus& bus, Message& call,
                          const std::function<void(const std::vector<std::string>&)>& handler) {
    const char* name = nullptr;
    if (int r = call.read("s", &name); r < 0) return tl::unexpected(DBusError::fromErrno(r));
    const auto url = actionURL(name);
    if (!url)
        return tl::unexpected(
            DBusError{"org.freedesktop.DBus.Error.InvalidArgs", std::string("No action named \"") + name + "\""});
    if (handler) handler({*url});
    return bus.newReturn(call);
}

}  // namespace

std::string SingleInstance::objectPath(const std::string& busName) {
    // A bus name may contain hyphens but an object path may not, hence the underscore:
    // "org.my-app.Tool" gives "/org/my_app/Tool".
    std::string path = "/" + busName;
    for (char& c : path)
        if (c == '.')
            c = '/';
        else if (c == '-')
            c = '_';
    return path;
}

SingleInstance::Outcome SingleInstance::claim(Bus& bus, const std::string& busName,
                                              const std::vector<std::string>& urls,
                                              std::function<void(const std::vector<std::string>&)> handler,
                                              BusSlot& served) {
    const std::string path = objectPath(busName);
    ExportedInterface application{applicationInterface, {}, {}, {}};
    // Activate is a launch without URLs.
    application.methods.push_back({"Activate", "a{sv}", "", [handler](Bus& b, Message& call) {
                                       if (handler) handler({});
                                       return b.newReturn(call);
                                   }});
    application.methods.push_back(
        {"Open", "asa{sv}", "", [handler](Bus& b, Message& call) { return open(b, call, handler); }});
    application.methods.push_back({"ActivateAction", "sava{sv}", "",
                                   [handler](Bus& b, Message& call) { return activateAction(b, call, handler); }});
    // The object goes up before the name is requested, so a copy that finds the name taken can
    // already reach Open on its holder.
    auto object = exportObject(bus, path, {application});
    if (!object) return Outcome::failed;
    if (bus.requestName(busName)) {
        served = std::move(*object);
        return Outcome::first;
    }
    object->reset();

    auto call = bus.newMethodCall(busName, path, applicationInterface, "Open");
    if (!call || call->openContainer('a', "s") < 0) return Outcome::failed;
    for (const auto& url : urls)
        if (call->append("s", url.c_str()) < 0) return Outcome::failed;
    // The 0 is the entry count of the platform data dictionary, sent empty. With no URLs the array
    // is empty too, and the holder's handler gets the same empty list as from Activate.
    if (call->closeContainer() < 0 || call->append("a{sv}", 0) < 0) return Outcome::failed;
    return bus.call(*call, forwardTimeout) ? Outcome::forwarded : Outcome::failed;
}

}  // namespace beamwisp

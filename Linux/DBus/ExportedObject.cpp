/*
 * Serves an object on the bus from tables of methods and properties, and announces property
 * changes. Exporting registers one callback with sd-bus and ties its data to the returned slot.
 * Each incoming method call goes from that callback to the dispatcher, which answers property
 * access and introspection from the tables and hands other calls to the matching method handler.
 * The result travels back as a reply, an error, or an empty message meaning that the handler
 * answers later. Change signals are separate calls that build their message from the same property
 * tables or from names alone.
 */
#include "Linux/DBus/ExportedObject.hpp"

#include "Linux/DBus/BusNames.hpp"

#include <algorithm>
#include <string_view>

namespace beamwisp {

namespace {

constexpr const char* introspectableInterface = "org.freedesktop.DBus.Introspectable";

// The data behind one registration, reached by sd-bus through a raw pointer. It holds the address
// of the Bus object itself, so that object must stay in place while the slot lives.
struct ObjectBox {
    Bus* bus;
    std::string path;
    std::vector<ExportedInterface> interfaces;
};

// The pointer leads into the box's own vector, so it is valid only as long as the box is. Null
// means there is no such interface; with duplicate names the first wins.
const ExportedInterface* findInterface(const ObjectBox& box, const std::string& name) {
    const auto found = std::find_if(box.interfaces.begin(), box.interfaces.end(),
                                    [&](const ExportedInterface& interface) { return interface.name == name; });
    return found == box.interfaces.end() ? nullptr : &*found;
}

const ExportedInterface::Property* findProperty(const ExportedInterface& interface, const std::string& name) {
    const auto found = std::find_if(interface.properties.begin(), interface.properties.end(),
                                    [&](const ExportedInterface::Property& property) { return property.name == name; });
    return found == interface.properties.end() ? nullptr : &*found;
}

// `what` completes the standard error name: "Property" gives
// org.freedesktop.DBus.Error.UnknownProperty.
DBusError unknown(const char* what, const std::string& name) {
    return DBusError{std::string("org.freedesktop.DBus.Error.Unknown") + what, "No " + name};
}

// Steps run only while the result is non-negative. A failure leaves the variant open, so the
// caller has to drop the message rather than send it.
int appendVariant(Message& message, const ExportedInterface::Property& property) {
    int result = message.openContainer('v', property.signature.c_str());
    if (result >= 0) result = property.get(message);
    if (result >= 0) result = message.closeContainer();
    return result;
}

// Writes an a{sv} dictionary, one entry per name, in the order of `names`. A name that the
// interface doesn't have is left out without an error, and a name given twice is written twice.
int appendProperties(Message& message, const ExportedInterface& interface, const std::vector<std::string>& names) {
    int result = message.openContainer('a', "{sv}");
    for (const std::string& name : names) {
        const auto* property = findProperty(interface, name);
        // After a failure the remaining names are passed over, so the first error code survives to
        // the return.
        if (!property || result < 0) continue;
        result = message.openContainer('e', "sv");
        if (result >= 0) result = message.append("s", property->name.c_str());
        if (result >= 0) result = appendVariant(message, *property);
        if (result >= 0) result = message.closeContainer();
    }
    return result < 0 ? result : message.closeContainer();
}

std::vector<std::string> propertyNames(const ExportedInterface& interface) {
    std::vector<std::string> names;
    for (const auto& property : interface.properties) names.push_back(property.name);
    return names;
}

// The length of the complete type at the start of a signature ("a{sv}" of "a{sv}as").
std::size_t completeTypeLength(std::string_view signature) {
    if (signature.empty()) return 0;
    // An array is its marker plus one complete element type: "a{sv}as" gives 1 + 4 = 5, the length
    // of "a{sv}".
    if (signature.front() == 'a') return 1 + completeTypeLength(signature.substr(1));
    if (signature.front() != '(' && signature.front() != '{') return 1;
    const char close = signature.front() == '(' ? ')' : '}';
    std::size_t length = 1;
    // Steps over whole member types, so a nested bracket is consumed by the recursion and can't be
    // taken for this one's end. In "(i(ss)u)" the length goes 1, 2, 6, 7 and stops at the outer
    // bracket.
    while (length < signature.size() && signature[length] != close) {
        // Advancing by at least one character guarantees that the loop ends.
        length += std::max<std::size_t>(1, completeTypeLength(signature.substr(length)));
    }
    // Adds the closing bracket. The limit matters for an unclosed signature such as "(ii", where 3
    // + 1 would run past the end.
    return std::min(length + 1, signature.size());
}

// One <arg> per complete type of the signature.
void appendArguments(std::string& xml, std::string_view signature, const char* direction) {
    // The length is at least 1 for a non-empty signature, so each pass shortens the view. "sa{sv}"
    // yields two arguments, "s" and "a{sv}"; an empty signature yields none.
    while (!signature.empty()) {
        const std::size_t length = completeTypeLength(signature);
        xml += "<arg type=\"" + std::string(signature.substr(0, length)) + "\"";
        if (direction) xml += std::string(" direction=\"") + direction + "\"";
        xml += "/>";
        signature.remove_prefix(length);
    }
}

std::string introspection(const ObjectBox& box) {
    std::string xml = "<!DOCTYPE node PUBLIC \"-//freedesktop//DTD D-BUS Object Introspection 1.0//EN\" "
                      "\"http://www.freedesktop.org/standards/dbus/1.0/introspect.dtd\">\n<node>"
                      "<interface name=\"org.freedesktop.DBus.Introspectable\"><method name=\"Introspect\">"
                      "<arg type=\"s\" direction=\"out\"/></method></interface>"
                      "<interface name=\"org.freedesktop.DBus.Properties\">"
                      "<method name=\"Get\"><arg type=\"s\" direction=\"in\"/><arg type=\"s\" direction=\"in\"/>"
                      "<arg type=\"v\" direction=\"out\"/></method>"
                      "<method name=\"GetAll\"><arg type=\"s\" direction=\"in\"/>"
                      "<arg type=\"a{sv}\" direction=\"out\"/></method>"
                      "<signal name=\"PropertiesChanged\"><arg type=\"s\"/><arg type=\"a{sv}\"/><arg type=\"as\"/>"
                      "</signal></interface>";
    for (const auto& interface : box.interfaces) {
        xml += "<interface name=\"" + interface.name + "\">";
        for (const auto& method : interface.methods) {
            xml += "<method name=\"" + method.name + "\">";
            appendArguments(xml, method.in, "in");
            appendArguments(xml, method.out, "out");
            xml += "</method>";
        }
        for (const auto& [name, signature] : interface.signals) {
            xml += "<signal name=\"" + name + "\">";
            // Signal arguments only travel outwards, so they carry no direction attribute.
            appendArguments(xml, signature, nullptr);
            xml += "</signal>";
        }
        for (const auto& property : interface.properties) {
            xml += "<property name=\"" + property.name + "\" type=\"" + property.signature + "\" access=\"" +
                   (property.set ? "readwrite" : "read") + "\"/>";
        }
        xml += "</interface>";
    }
    return xml + "</node>\n";
}

// Arguments are read in wire order: the interface name first, then the property name, then for a
// Set the variant. The reply is created early and filled on the way; any error return discards it,
// so a half-written reply is never sent.
Bus::Reply handleProperties(Bus& bus, const ObjectBox& box, Message& call) {
    const std::string member = call.member();
    const auto interfaceName = call.readString();
    if (!interfaceName) return tl::unexpected(interfaceName.error());
    const auto* interface = findInterface(box, *interfaceName);
    if (!interface) return tl::unexpected(unknown("Interface", *interfaceName));
    auto reply = bus.newReturn(call);
    if (!reply) return reply;
    int result = 0;
    if (member == "Get") {
        const auto propertyName = call.readString();
        if (!propertyName) return tl::unexpected(propertyName.error());
        const auto* property = findProperty(*interface, *propertyName);
        if (!property) return tl::unexpected(unknown("Property", *propertyName));
        result = appendVariant(*reply, *property);
    } else if (member == "GetAll") {
        result = appendProperties(*reply, *interface, propertyNames(*interface));
    } else if (member == "Set") {
        const auto propertyName = call.readString();
        if (!propertyName) return tl::unexpected(propertyName.error());
        const auto* property = findProperty(*interface, *propertyName);
        if (!property) return tl::unexpected(unknown("Property", *propertyName));
        if (!property->set)
            return tl::unexpected(DBusError{"org.freedesktop.DBus.Error.PropertyReadOnly", "Property is read-only"});
        result = call.enter('v', property->signature.c_str());
        // Zero counts as failure too: the setter may run only once the variant has been entered
        // with the declared signature.
        if (result <= 0)
            return tl::unexpected(DBusError{"org.freedesktop.DBus.Error.InvalidArgs", "Wrong type of value"});
        result = property->set(call);
        // Leaves the variant after the setter has read its value. The reply to a Set stays without
        // arguments and just confirms success.
        if (result >= 0) result = call.exit();
    } else {
        return tl::unexpected(DBusError{"org.freedesktop.DBus.Error.PropertyReadOnly", "Properties are read-only"});
    }
    if (result < 0) return tl::unexpected(DBusError::fromErrno(result));
    return reply;
}

// The properties and introspection interfaces are tested before the exported ones, so an exported
// interface with either name can't take over those calls.
Bus::Reply handle(const ObjectBox& box, Message& call) {
    Bus& bus = *box.bus;
    const std::string interfaceName = call.interface();
    const std::string member = call.member();
    if (interfaceName == propertiesInterface) return handleProperties(bus, box, call);
    if (interfaceName == introspectableInterface && member == "Introspect") {
        auto reply = bus.newReturn(call);
        if (reply) reply->append("s", introspection(box).c_str());
        return reply;
    }
    for (const auto& interface : box.interfaces) {
        // D-Bus allows a call to omit its interface. Then every exported interface is searched,
        // and the first one with a method of that name handles the call.
        if (!interfaceName.empty() && interface.name != interfaceName) continue;
        for (const auto& method : interface.methods) {
            if (method.name == member) return method.handler(bus, call);
        }
    }
    return tl::unexpected(unknown("Method", member));
}

// The C callback given to sd-bus; `userdata` is the box that the slot keeps alive. Failures are
// answered on the bus here and not handed back to sd-bus through its error argument.
int objectTrampoline(sd_bus_message* message, void* userdata, sd_bus_error*) {
    const auto* box = static_cast<const ObjectBox*>(userdata);
    if (sd_bus_message_is_method_call(message, nullptr, nullptr) <= 0) {
        // Zero tells sd-bus that the message was not handled, so it may offer it to other
        // callbacks.
        return 0;
    }
    Message call = Message::borrow(message);
    Bus& bus = *box->bus;
    auto reply = handle(*box, call);
    if (reply) {
        // An empty message means that the handler will answer by itself later, so nothing is sent
        // now.
        if (*reply) bus.send(*reply);
    } else {
        bus.replyError(call, reply.error());
    }
    // A positive result marks the call as handled, which keeps sd-bus from trying further handlers
    // or sending its own error for an unknown method.
    return 1;
}

}  // namespace

tl::expected<BusSlot, DBusError> exportObject(Bus& bus, const std::string& path,
                                              std::vector<ExportedInterface> interfaces) {
    // The box lives on the heap because sd-bus keeps its address. Moving the BusSlot moves only
    // the shared pointer, so that address stays valid.
    auto box = std::make_shared<ObjectBox>(ObjectBox{&bus, path, std::move(interfaces)});
    sd_bus_slot* slot = nullptr;
    const int result = sd_bus_add_object(bus.get(), &slot, path.c_str(), objectTrampoline, box.get());
    if (result < 0) return tl::unexpected(DBusError::fromErrno(result));
    // The slot now owns both the registration and the box. Its reset drops the registration first,
    // so the callback can't be left with a freed box. On the failure path above, the box is simply
    // released.
    return BusSlot(slot, std::move(box));
}

tl::expected<void, DBusError> emitPropertiesChanged(Bus& bus, const std::string& path,
                                                    const ExportedInterface& interface,
                                                    const std::vector<std::string>& names) {
    auto signal = bus.newSignal(path, propertiesInterface, "PropertiesChanged");
    if (!signal) return tl::unexpected(signal.error());
    int result = signal->append("s", interface.name.c_str());
    if (result >= 0) result = appendProperties(*signal, interface, names);
    // The signal's body is "sa{sv}as". The last array, for names sent without a value, is written
    // with a count of zero because the values are already in the dictionary.
    if (result >= 0) result = signal->append("as", 0);
    if (result < 0) return tl::unexpected(DBusError::fromErrno(result));
    return bus.send(*signal);
}

// The mirror image of the function above: the dictionary is empty and the names fill the last
// array. The names aren't checked against an interface, and no getter runs.
tl::expected<void, DBusError> emitPropertiesInvalidated(Bus& bus, const std::string& path,
                                                        const std::string& interfaceName,
                                                        const std::vector<std::string>& names) {
    auto signal = bus.newSignal(path, propertiesInterface, "PropertiesChanged");
    if (!signal) return tl::unexpected(signal.error());
    int result = signal->append("s", interfaceName.c_str());
    if (result >= 0) result = signal->append("a{sv}", 0);
    if (result >= 0) result = signal->openContainer('a', "s");
    // An empty `names` still gives a valid signal, with both arrays empty. After a failed append
    // the loop does nothing more, and the error is returned below without sending.
    for (const std::string& name : names) {
        if (result >= 0) result = signal->append("s", name.c_str());
    }
    if (result >= 0) result = signal->closeContainer();
    if (result < 0) return tl::unexpected(DBusError::fromErrno(result));
    return bus.send(*signal);
}

}  // namespace beamwisp

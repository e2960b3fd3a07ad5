#pragma once

#include "Linux/DBus/Bus.hpp"

#include <functional>
#include <string>
#include <vector>

namespace beamwisp {

// One interface of an object that this process serves on a bus: its methods and properties,
// read-only unless they have a setter. The object also answers Introspect, Properties.Get and Properties.GetAll.
struct ExportedInterface {
    struct Method {
        std::string name;
        std::string in;   // argument signature, for introspection
        std::string out;  // result signature, for introspection
        // Reads the call's arguments and returns the reply to send (built with Bus::newReturn),
        // or the error to answer with, or an empty message when it answers later by itself.
        std::function<Bus::Reply(Bus& bus, Message& call)> handler;
    };
    struct Property {
        std::string name;
        std::string signature;
        // Appends the value (of `signature`, without the variant) to `message`; returns the sd-bus result.
        std::function<int(Message& message)> get;
        // Reads the new value (of `signature`, out of its variant) from `message`; returns the
        // sd-bus result. Absent: the property is read-only.
        std::function<int(Message& message)> set = {};
    };

    std::string name;
    std::vector<Method> methods;
    std::vector<Property> properties;
    // Signals, for introspection only: name and argument signature.
    std::vector<std::pair<std::string, std::string>> signals;
};

// Serves the interfaces at `path` until the returned slot goes. The bus must outlive the slot.
tl::expected<BusSlot, DBusError> exportObject(Bus& bus, const std::string& path,
                                              std::vector<ExportedInterface> interfaces);

// Emits org.freedesktop.DBus.Properties.PropertiesChanged for `names` of `interface`, with their
// current values.
tl::expected<void, DBusError> emitPropertiesChanged(Bus& bus, const std::string& path,
                                                    const ExportedInterface& interface,
                                                    const std::vector<std::string>& names);

// Emits PropertiesChanged that names `names` of `interfaceName` as changed without their values,
// for properties too costly to send along; clients ask for the ones they need.
tl::expected<void, DBusError> emitPropertiesInvalidated(Bus& bus, const std::string& path,
                                                        const std::string& interfaceName,
                                                        const std::vector<std::string>& names);

}  // namespace beamwisp

#pragma once

#include "Linux/DBus/DBusError.hpp"
#include "Linux/DBus/Message.hpp"

#include <map>
#include <optional>
#include <string>
#include <tl/expected.hpp>
#include <vector>

namespace beamwisp {

// What an org.freedesktop.DBus.Properties.PropertiesChanged signal says: the names of the
// properties whose new values it carries, those values for boolean and object-path properties,
// and the names it only invalidates (the reader asks for those). Values of other types are skipped.
struct PropertiesChanged {
    std::string interface;
    std::vector<std::string> carried;
    std::map<std::string, bool> booleans;
    std::map<std::string, std::string> objectPaths;
    std::vector<std::string> invalidated;

    // The property's new value; nothing when the signal does not carry one.
    std::optional<bool> boolean(const std::string& name) const;
    bool mentions(const std::string& name) const;

    static tl::expected<PropertiesChanged, DBusError> read(Message& signal);
};

}  // namespace beamwisp

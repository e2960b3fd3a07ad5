/*
 * Reads the signal's three arguments in their wire order: the interface name, the dictionary of
 * new values, the list of invalidated names. The reads move a cursor inside the message, so each
 * container entered must be left before the next argument can be read. The first failure ends
 * `read` with an error and no partial result. The lookups then work on the filled struct alone.
 */
#include "Linux/DBus/PropertiesChanged.hpp"

#include <algorithm>
#include <cerrno>
#include <string_view>

namespace beamwisp {

namespace {

tl::unexpected<DBusError> failure(int result) {
    // A 0 from sd-bus means the expected element is missing; it carries no errno, so it is told as
    // EBADMSG.
    return tl::unexpected(DBusError::fromErrno(result < 0 ? result : -EBADMSG));
}

}  // namespace

std::optional<bool> PropertiesChanged::boolean(const std::string& name) const {
    const auto found = booleans.find(name);
    return found == booleans.end() ? std::nullopt : std::optional<bool>(found->second);
}

bool PropertiesChanged::mentions(const std::string& name) const {
    const auto listed = [&name](const std::vector<std::string>& names) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    return listed(carried) || listed(invalidated);
}

tl::expected<PropertiesChanged, DBusError> PropertiesChanged::read(Message& signal) {
    PropertiesChanged changed;
    auto interface = signal.readString();
    if (!interface) return tl::unexpected(interface.error());
    changed.interface = std::move(*interface);

    int result = signal.enter('a', "{sv}");
    if (result <= 0) return failure(result);
    while ((result = signal.enter('e', "sv")) > 0) {
        const char* name = nullptr;
        const char* contents = nullptr;
        if ((result = signal.read("s", &name)) <= 0) return failure(result);
        // Peeking gives the variant's content type without moving the cursor, so the value can
        // still be read or skipped whole.
        if ((result = sd_bus_message_peek_type(signal.get(), nullptr, &contents)) <= 0) return failure(result);
        changed.carried.emplace_back(name);
        if (std::string_view(contents) == "b") {
            // sd-bus stores a "b" as an int; a bool here would be too small for the write.
            int value = 0;
            if ((result = signal.read("v", "b", &value)) <= 0) return failure(result);
            changed.booleans[name] = value != 0;
        } else if (std::string_view(contents) == "o") {
            const char* path = nullptr;
            if ((result = signal.read("v", "o", &path)) <= 0) return failure(result);
            changed.objectPaths[name] = path;
        } else if ((result = sd_bus_message_skip(signal.get(), "v")) < 0) {
            return failure(result);
        }
        if ((result = signal.exit()) < 0) return failure(result);
    }
    // The loop ends with 0 after the last entry and with a negative result on a failure.
    if (result < 0 || (result = signal.exit()) < 0) return failure(result);

    if ((result = signal.enter('a', "s")) <= 0) return failure(result);
    const char* name = nullptr;
    while ((result = signal.read("s", &name)) > 0) changed.invalidated.emplace_back(name);
    if (result < 0 || (result = signal.exit()) < 0) return failure(result);
    return changed;
}

}  // namespace beamwisp

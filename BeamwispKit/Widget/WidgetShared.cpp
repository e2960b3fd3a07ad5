#include "BeamwispKit/Widget/WidgetShared.hpp"

#include "BeamwispKit/Storage/JSONCoding.hpp"

#include <stdexcept>
#include <system_error>

namespace beamwisp::WidgetShared {
namespace {

// Absent for a value that is no data, or data that is not the record's JSON.
template <typename Record>
std::optional<Record> decoded(const PropertyListValue& value) {
    const Data* data = value.asData();
    if (!data) return std::nullopt;
    try {
        return Record::fromJSON(JSONCoding::read(*data));
    } catch (const JSONDecodingError&) {
        return std::nullopt;
    }
}

template <typename Record>
bool writeRecord(const Record& record, std::string_view key, UserDefaults& defaults) {
    try {
        defaults.set(std::string(key), JSONCoding::writeData(record.toJSON()));
        return true;
    } catch (const JSONEncodingError&) {
    } catch (const std::system_error&) {
    } catch (const std::length_error&) {}
    return false;
}

}  // namespace

std::string appGroup(std::string_view appID) { return std::string(appID).append(".group"); }
std::string widgetKind(std::string_view appID) { return std::string(appID).append(".widget"); }
std::string controlKind(std::string_view appID) { return std::string(appID).append(".control"); }
std::string commandNotification(std::string_view appID) { return std::string(appID).append(".widget.command"); }
std::string busInterface(std::string_view appID) { return std::string(appID).append(".Widget"); }

WidgetSnapshot readSnapshot(const UserDefaults& defaults) {
    const auto value = defaults.object(std::string(snapshotKey));
    return (value ? decoded<WidgetSnapshot>(*value) : std::nullopt).value_or(WidgetSnapshot::notRunning());
}

bool write(const WidgetSnapshot& snapshot, UserDefaults& defaults) {
    return writeRecord(snapshot, snapshotKey, defaults);
}

std::optional<WidgetCommand> readCommand(const UserDefaults& defaults) {
    const auto value = defaults.object(std::string(commandKey));
    return value ? decoded<WidgetCommand>(*value) : std::nullopt;
}

bool write(const WidgetCommand& command, UserDefaults& defaults) { return writeRecord(command, commandKey, defaults); }

std::optional<WidgetCommand> takeCommand(UserDefaults& defaults, Date now) {
    // Reading and removing are one step under the suite's lock: with a read and a later removal,
    // two takers could both read the command before either removed it, and a command the widget
    // wrote in between would be removed unread.
    std::optional<WidgetCommand> command;
    try {
        const auto taken = defaults.takeIf(std::string(commandKey), [&](const PropertyListValue& value) {
            command = decoded<WidgetCommand>(value);
            return command.has_value();
        });
        if (!taken) return std::nullopt;
    } catch (const std::system_error&) {
        return std::nullopt;  // not removed: the next notification tries again
    } catch (const std::length_error&) {
        return std::nullopt;
    }
    if (!command->isFresh(now)) return std::nullopt;
    return command;
}

}  // namespace beamwisp::WidgetShared

/*
 * Judges whether a command is recent enough to act on, and converts commands to and from JSON.
 * Both directions share the key constants and the date form below, so changing one of these
 * changes what is written and what can be read together.
 */
#include "BeamwispKit/Widget/WidgetCommand.hpp"

#include "BeamwispKit/Storage/JSONCoding.hpp"
#include "BeamwispKit/Support/HashCombine.hpp"
#include "BeamwispKit/Widget/WidgetShared.hpp"

namespace beamwisp {
namespace {

constexpr JSONDateForm commandDateForm = JSONDateForm::secondsSince2001;

constexpr std::string_view commandIDKey = "id";
constexpr std::string_view commandSetAwakeKey = "setAwake";
constexpr std::string_view commandIssuedAtKey = "issuedAt";

// How far ahead of the taker's clock a command may be dated and still count.
constexpr double futureTolerance = 1;

}  // namespace

bool WidgetCommand::isFresh(Date date) const {
    // The age is positive for a command issued before `date` and negative for one dated ahead of
    // it: -1 still counts, -1.5 does not. A NaN age fails both comparisons, so it is not fresh.
    const double age = date.secondsSince(issuedAt);
    return age >= -futureTolerance && age <= WidgetShared::commandLifetime;
}

OrderedJSON WidgetCommand::toJSON() const {
    JSONObjectWriter object(commandDateForm);
    object.string(commandIDKey, id.uuidString())
        .boolean(commandSetAwakeKey, setAwake)
        .date(commandIssuedAtKey, issuedAt);
    return std::move(object).json();
}

WidgetCommand WidgetCommand::fromJSON(const OrderedJSON& json) {
    const JSONObjectReader object(json, commandDateForm);
    return WidgetCommand{.id = object.uuid(commandIDKey),
                         .setAwake = object.boolean(commandSetAwakeKey),
                         .issuedAt = object.date(commandIssuedAtKey)};
}

}  // namespace beamwisp

std::size_t std::hash<beamwisp::WidgetCommand>::operator()(const beamwisp::WidgetCommand& command) const noexcept {
    return beamwisp::combinedHash(command.id, command.setAwake, command.issuedAt);
}

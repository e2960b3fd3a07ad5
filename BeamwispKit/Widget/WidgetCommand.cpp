#include "BeamwispKit/Widget/WidgetCommand.hpp"

#include "BeamwispKit/Storage/JSONCoding.hpp"
#include "BeamwispKit/Support/HashCombine.hpp"
#include "BeamwispKit/Widget/WidgetShared.hpp"

namespace beamwisp {
namespace {

constexpr JSONDateForm dateForm = JSONDateForm::secondsSince2001;

constexpr std::string_view idKey = "id";
constexpr std::string_view setAwakeKey = "setAwake";
constexpr std::string_view issuedAtKey = "issuedAt";

// How far ahead of the taker's clock a command may be dated and still count.
constexpr double futureTolerance = 1;

}  // namespace

bool WidgetCommand::isFresh(Date date) const {
    const double age = date.secondsSince(issuedAt);
    return age >= -futureTolerance && age <= WidgetShared::commandLifetime;
}

OrderedJSON WidgetCommand::toJSON() const {
    JSONObjectWriter object(dateForm);
    object.string(idKey, id.uuidString()).boolean(setAwakeKey, setAwake).date(issuedAtKey, issuedAt);
    return std::move(object).json();
}

WidgetCommand WidgetCommand::fromJSON(const OrderedJSON& json) {
    const JSONObjectReader object(json, dateForm);
    return WidgetCommand{
        .id = object.uuid(idKey), .setAwake = object.boolean(setAwakeKey), .issuedAt = object.date(issuedAtKey)};
}

}  // namespace beamwisp

std::size_t std::hash<beamwisp::WidgetCommand>::operator()(const beamwisp::WidgetCommand& command) const noexcept {
    return beamwisp::combinedHash(command.id, command.setAwake, command.issuedAt);
}

#include "BeamwispKit/Remote/StatusReport.hpp"

#include "BeamwispKit/Panel/Glossary.hpp"
#include "BeamwispKit/Support/HashCombine.hpp"

namespace beamwisp {
namespace {

constexpr std::string_view stateKey = "state";
constexpr std::string_view awakeKey = "awake";
constexpr std::string_view keepsDisplayOnKey = "keepsDisplayOn";
constexpr std::string_view pausedReasonKey = "pausedReason";
constexpr std::string_view endDateKey = "endDate";
constexpr std::string_view sessionEndKey = "sessionEnd";
constexpr std::string_view holdersKey = "holders";
constexpr std::string_view assertionFailedKey = "assertionFailed";

constexpr std::string_view idKey = "id";
constexpr std::string_view kindKey = "kind";
constexpr std::string_view labelKey = "label";
constexpr std::string_view expiryKey = "expiry";
constexpr std::string_view wantsDisplayKey = "wantsDisplay";

std::string firstLine(const StatusReport& report, const std::function<std::string(Date)>& endTime) {
    if (report.state == "awake") {
        if (report.assertionFailed) return std::string(Glossary::couldNotKeepAwake);
        if (!report.endDate) return "Awake";
        return "Awake until " + endTime(*report.endDate);
    }
    if (report.state == "paused") return report.pausedReason.value_or("Paused");
    return "Sleep allowed";
}

OrderedJSON itemJSON(const StatusReport::Item& item, JSONDateForm dateForm) {
    JSONObjectWriter object(dateForm);
    object.string(idKey, item.id)
        .string(kindKey, item.kind)
        .string(labelKey, item.label)
        .dateIfPresent(expiryKey, item.expiry)
        .boolean(wantsDisplayKey, item.wantsDisplay);
    return std::move(object).json();
}

StatusReport::Item itemFromJSON(const OrderedJSON& json, JSONDateForm dateForm) {
    const JSONObjectReader object(json, dateForm);
    return StatusReport::Item{
        .id = object.string(idKey),
        .kind = object.string(kindKey),
        .label = object.string(labelKey),
        .expiry = object.dateIfPresent(expiryKey),
        .wantsDisplay = object.boolean(wantsDisplayKey),
    };
}

}  // namespace

std::string StatusReport::text(const std::function<std::string(Date)>& endTime) const {
    std::string text = firstLine(*this, endTime);
    for (const Item& item : holders) {
        text += "\n  \u00B7 " + item.label;
        if (item.expiry) text += " (until " + endTime(*item.expiry) + ")";
    }
    return text;
}

OrderedJSON StatusReport::toJSON(JSONDateForm dateForm) const {
    OrderedJSON::Array items;
    for (const Item& item : holders) items.push_back(itemJSON(item, dateForm));
    JSONObjectWriter object(dateForm);
    object.string(stateKey, state)
        .boolean(awakeKey, awake)
        .boolean(keepsDisplayOnKey, keepsDisplayOn)
        .stringIfPresent(pausedReasonKey, pausedReason)
        .dateIfPresent(endDateKey, endDate)
        .dateIfPresent(sessionEndKey, sessionEnd)
        .value(holdersKey, OrderedJSON::array(std::move(items)))
        .valueIfPresent(assertionFailedKey, assertionFailed ? std::optional(OrderedJSON::boolean(true)) : std::nullopt);
    return std::move(object).json();
}

StatusReport StatusReport::fromJSON(const OrderedJSON& json, JSONDateForm dateForm) {
    const JSONObjectReader object(json, dateForm);
    StatusReport report{
        .state = object.string(stateKey),
        .awake = object.boolean(awakeKey),
        .keepsDisplayOn = object.boolean(keepsDisplayOnKey),
        .pausedReason = object.stringIfPresent(pausedReasonKey),
        .endDate = object.dateIfPresent(endDateKey),
        .sessionEnd = object.dateIfPresent(sessionEndKey),
        .holders = {},
        .assertionFailed = object.booleanIfPresent(assertionFailedKey).value_or(false),
    };
    for (const OrderedJSON& item : object.array(holdersKey)) report.holders.push_back(itemFromJSON(item, dateForm));
    return report;
}

}  // namespace beamwisp

std::size_t std::hash<beamwisp::StatusReport::Item>::operator()(
    const beamwisp::StatusReport::Item& item) const noexcept {
    return beamwisp::combinedHash(item.id, item.kind, item.label, item.expiry, item.wantsDisplay);
}

std::size_t std::hash<beamwisp::StatusReport>::operator()(const beamwisp::StatusReport& report) const noexcept {
    return beamwisp::combinedHash(report.state, report.awake, report.keepsDisplayOn, report.pausedReason,
                                  report.endDate, report.sessionEnd, report.holders, report.assertionFailed);
}

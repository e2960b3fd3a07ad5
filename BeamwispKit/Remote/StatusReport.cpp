/*
 * Carries a status report between its struct form, its JSON object and the text shown to a user.
 * toJSON and fromJSON pass each holder through a matching pair of item functions, so a field added
 * to one side is needed on the other. The text takes its first line from the state word, not from
 * the awake flag, and then adds one line per holder. The wording of times is left to the endTime
 * callback.
 */
#include "BeamwispKit/Remote/StatusReport.hpp"

#include "BeamwispKit/Panel/Glossary.hpp"
#include "BeamwispKit/Support/HashCombine.hpp"
#include "Foundation/Text.hpp"

namespace beamwisp {
namespace {

constexpr std::string_view reportStateKey = "state";
constexpr std::string_view reportAwakeKey = "awake";
constexpr std::string_view reportKeepsDisplayOnKey = "keepsDisplayOn";
constexpr std::string_view reportPausedReasonKey = "pausedReason";
constexpr std::string_view reportEndDateKey = "endDate";
constexpr std::string_view reportSessionEndKey = "sessionEnd";
constexpr std::string_view reportHoldersKey = "holders";
constexpr std::string_view reportAssertionFailedKey = "assertionFailed";

// Keys of a single holder's object, which sits inside the array stored under "holders".
constexpr std::string_view reportIDKey = "id";
constexpr std::string_view reportKindKey = "kind";
constexpr std::string_view reportLabelKey = "label";
constexpr std::string_view reportExpiryKey = "expiry";
constexpr std::string_view reportWantsDisplayKey = "wantsDisplay";

// A decoded state is free text, so any word other than "awake" or "paused", even an unknown one,
// ends at "Sleep allowed".
std::string firstLine(const StatusReport& report, const std::function<std::string(Date)>& endTime) {
    if (report.state == "awake") {
        // Tested before the end date: with the assertion failed the computer may sleep, so "Awake
        // until ..." would promise something that does not hold.
        if (report.assertionFailed) return std::string(Glossary::couldNotKeepAwake);
        if (!report.endDate) return "Awake";
        return "Awake until " + endTime(*report.endDate);
    }
    // Only an absent reason falls back to "Paused".
    if (report.state == "paused") return report.pausedReason ? Text::escapingControls(*report.pausedReason) : "Paused";
    return "Sleep allowed";
}

OrderedJSON itemJSON(const StatusReport::Item& item, JSONDateForm dateForm) {
    JSONObjectWriter object(dateForm);
    object.string(reportIDKey, item.id)
        .string(reportKindKey, item.kind)
        .string(reportLabelKey, item.label)
        .dateIfPresent(reportExpiryKey, item.expiry)
        .boolean(reportWantsDisplayKey, item.wantsDisplay);
    return std::move(object).json();
}

StatusReport::Item itemFromJSON(const OrderedJSON& json, JSONDateForm dateForm) {
    const JSONObjectReader object(json, dateForm);
    return StatusReport::Item{
        .id = object.string(reportIDKey),
        .kind = object.string(reportKindKey),
        .label = object.string(reportLabelKey),
        .expiry = object.dateIfPresent(reportExpiryKey),
        .wantsDisplay = object.boolean(reportWantsDisplayKey),
    };
}

}  // namespace

std::string StatusReport::text(const std::function<std::string(Date)>& endTime) const {
    std::string text = firstLine(*this, endTime);
    for (const Item& item : holders) {
        // The line feed comes before each entry, so none trails the last one and a report without
        // holders stays a single line. Only the label is escaped, before joining; escaping the
        // finished text would also hit these separators.
        text += "\n  \u00B7 " + Text::escapingControls(item.label);
        // The callback's result goes in as returned, without escaping, so endTime should give
        // plain text on one line.
        if (item.expiry) text += " (until " + endTime(*item.expiry) + ")";
    }
    return text;
}

OrderedJSON StatusReport::toJSON(JSONDateForm dateForm) const {
    // An empty list of holders is still written, as [], because fromJSON requires the key.
    OrderedJSON::Array items;
    for (const Item& item : holders) items.push_back(itemJSON(item, dateForm));
    JSONObjectWriter object(dateForm);
    // assertionFailed takes the optional route although it is a plain bool: false becomes an
    // absent value and leaves no key, and fromJSON turns the missing key back into false.
    object.string(reportStateKey, state)
        .boolean(reportAwakeKey, awake)
        .boolean(reportKeepsDisplayOnKey, keepsDisplayOn)
        .stringIfPresent(reportPausedReasonKey, pausedReason)
        .dateIfPresent(reportEndDateKey, endDate)
        .dateIfPresent(reportSessionEndKey, sessionEnd)
        .value(reportHoldersKey, OrderedJSON::array(std::move(items)))
        .valueIfPresent(reportAssertionFailedKey,
                        assertionFailed ? std::optional(OrderedJSON::boolean(true)) : std::nullopt);
    return std::move(object).json();
}

StatusReport StatusReport::fromJSON(const OrderedJSON& json, JSONDateForm dateForm) {
    const JSONObjectReader object(json, dateForm);
    // holders starts empty and is filled below, so a fault in one of the fields read here is
    // reported before any fault in an item.
    StatusReport report{
        .state = object.string(reportStateKey),
        .awake = object.boolean(reportAwakeKey),
        .keepsDisplayOn = object.boolean(reportKeepsDisplayOnKey),
        .pausedReason = object.stringIfPresent(reportPausedReasonKey),
        .endDate = object.dateIfPresent(reportEndDateKey),
        .sessionEnd = object.dateIfPresent(reportSessionEndKey),
        .holders = {},
        .assertionFailed = object.booleanIfPresent(reportAssertionFailedKey).value_or(false),
    };
    // Items keep the array's order. One faulty item throws, and the report built so far is
    // discarded with it.
    for (const OrderedJSON& item : object.array(reportHoldersKey))
        report.holders.push_back(itemFromJSON(item, dateForm));
    return report;
}

}  // namespace beamwisp

std::size_t std::hash<beamwisp::StatusReport::Item>::operator()(
    const beamwisp::StatusReport::Item& item) const noexcept {
    // May use only fields that Item's == compares, or equal items could hash differently.
    return beamwisp::combinedHash(item.id, item.kind, item.label, item.expiry, item.wantsDisplay);
}

std::size_t std::hash<beamwisp::StatusReport>::operator()(const beamwisp::StatusReport& report) const noexcept {
    // Names every field that the defaulted == compares, holders included, so this hash also
    // depends on the items' hash staying in step with their own ==.
    return beamwisp::combinedHash(report.state, report.awake, report.keepsDisplayOn, report.pausedReason,
                                  report.endDate, report.sessionEnd, report.holders, report.assertionFailed);
}

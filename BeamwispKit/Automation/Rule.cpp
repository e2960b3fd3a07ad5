/*
 * Judges, describes and stores rules built from a list of conditions. Judging, collecting signals
 * and the summary pass over incomplete conditions, while storing, equality and the hash take the
 * whole list, so an unfinished condition is kept without affecting the outcome. No state is held
 * between calls: the caller brings the snapshot and the clock, and signals tells which readings
 * that snapshot needs.
 */
#include "BeamwispKit/Automation/Rule.hpp"

#include "BeamwispKit/Automation/AutomationCoding.hpp"
#include "BeamwispKit/Storage/JSONCoding.hpp"
#include "BeamwispKit/Support/CanonicalText.hpp"
#include "BeamwispKit/Support/HashCombine.hpp"
#include "Foundation/Text.hpp"

#include <algorithm>

namespace beamwisp {
namespace {

using AutomationCoding::nameKey;
// toJSON and fromJSON share these keys; changing one makes rules stored earlier fail to read.
constexpr std::string_view enabledKey = "enabled";
constexpr std::string_view matchKey = "match";
constexpr std::string_view conditionsKey = "conditions";
constexpr std::string_view keepDisplayOnKey = "keepDisplayOn";

}  // namespace

Rule Rule::dockedAtDesk() {
    return {
        UUID::random(), "Docked at desk", true, RuleMatch::all, {Condition::OnACPower{}, Condition::ExternalDisplay{}},
        false};
}

Rule Rule::officeHours() {
    return {UUID::random(), "Office hours", true, RuleMatch::all, {Condition::Schedule{ScheduleWindow::officeHours()}},
            false};
}

std::vector<Condition> Rule::countedConditions() const {
    std::vector<Condition> counted;
    std::copy_if(conditions.begin(), conditions.end(), std::back_inserter(counted),
                 [](const Condition& condition) { return condition.isComplete(); });
    return counted;
}

// Builds a clock for this one call and leaves the judging to the overload below.
bool Rule::isSatisfied(const SystemSnapshot& snapshot, Date now, const Calendar& calendar) const {
    return isSatisfied(snapshot, ConditionClock(now, calendar));
}

bool Rule::isSatisfied(const SystemSnapshot& snapshot, const ConditionClock& clock) const {
    if (!enabled) return false;
    // The counted conditions are judged where they stand, without a copy of the list.
    const bool all = match == RuleMatch::all;
    // Records whether a complete condition was met at all, which the final line needs.
    bool counted = false;
    for (const Condition& condition : conditions) {
        if (!condition.isComplete()) continue;
        counted = true;
        // Under all, the first condition that fails gives false; under any, the first that holds
        // gives true. In both cases the answer differs from `all`, so one test serves both.
        if (condition.isSatisfied(snapshot, clock) != all) return !all;
    }
    // No condition decided: under all each counted one held, under any none did. Without
    // `counted`, an enabled all rule with no complete condition would hold all the time.
    return counted && all;
}

SystemSignals Rule::signals() const {
    SystemSignals needed;
    // A disabled rule is never satisfied whatever the snapshot says, so it asks for no readings.
    if (!enabled) return needed;
    // The counted conditions where they stand, without a copy of the list.
    for (const Condition& condition : conditions) {
        if (condition.isComplete()) needed.merge(condition.signals());
    }
    return needed;
}

std::string Rule::summary(const Calendar& calendar, const Locale& locale) const {
    const std::vector<Condition> counted = countedConditions();
    if (counted.empty()) return "No conditions yet";
    const std::string_view separator = match == RuleMatch::all ? " and " : " or ";
    std::string text = counted.front().title(calendar, locale);
    // Starts at the second condition, as the first title is already in the text with its capital.
    for (auto condition = counted.begin() + 1; condition != counted.end(); ++condition) {
        const std::string title = condition->title(calendar, locale);
        text += separator;
        // Inside the sentence an ordinary first word loses its capital; names keep theirs.
        text += condition->startsWithCommonWord() ? Text::lowercased(Text::prefix(title, 1)) + Text::dropFirst(title, 1)
                                                  : title;
    }
    return text;
}

OrderedJSON Rule::toJSON() const {
    OrderedJSON::Array stored;
    // Incomplete conditions are written too, so they come back when the rule is read.
    for (const Condition& condition : conditions) stored.push_back(condition.toJSON());
    return JSONObjectWriter(AutomationCoding::noDates)
        .string(AutomationCoding::idKey, id.uuidString())
        .string(nameKey, name)
        .boolean(enabledKey, enabled)
        .string(matchKey, std::string(match.rawValue()))
        .value(conditionsKey, OrderedJSON::array(std::move(stored)))
        .boolean(keepDisplayOnKey, keepDisplayOn)
        .json();
}

Rule Rule::fromJSON(const OrderedJSON& json) {
    const JSONObjectReader reader(json, AutomationCoding::noDates);
    // The values stand in the order of the struct's fields; the conditions start empty and are
    // filled below.
    Rule rule{AutomationCoding::readID(reader),
              reader.string(nameKey),
              reader.boolean(enabledKey),
              reader.enumeration<RuleMatch>(matchKey, "RuleMatch"),
              {},
              reader.boolean(keepDisplayOnKey)};
    for (const OrderedJSON& condition : reader.array(conditionsKey))
        rule.conditions.push_back(Condition::fromJSON(condition));
    return rule;
}

bool operator==(const Rule& a, const Rule& b) {
    return a.id == b.id && CanonicalText::equal(a.name, b.name) && a.enabled == b.enabled && a.match == b.match &&
           a.conditions == b.conditions && a.keepDisplayOn == b.keepDisplayOn;
}

}  // namespace beamwisp

// The name is hashed canonically because equality compares it so: equal rules must have equal
// hashes.
std::size_t std::hash<beamwisp::Rule>::operator()(const beamwisp::Rule& rule) const noexcept {
    return beamwisp::combinedHash(rule.id, beamwisp::CanonicalText::hash(rule.name), rule.enabled, rule.match,
                                  rule.conditions, rule.keepDisplayOn);
}

#pragma once

#include "BeamwispKit/Automation/Condition.hpp"
#include "BeamwispKit/Automation/RuleMatch.hpp"
#include "BeamwispKit/Automation/SystemSignal.hpp"
#include "BeamwispKit/Automation/SystemSnapshot.hpp"
#include "BeamwispKit/Storage/OrderedJSON.hpp"
#include "Foundation/Calendar.hpp"
#include "Foundation/Date.hpp"
#include "Foundation/UUID.hpp"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace beamwisp {

// One automatic rule: while it holds, it keeps the machine awake. Identified by `id`, which stays
// the same through edits; compared and hashed over all six fields (the name canonically, the
// conditions in order).
struct Rule {
    UUID id;
    std::string name;  // as the user typed it; may be empty
    bool enabled = true;
    RuleMatch match = RuleMatch::all;
    std::vector<Condition> conditions;  // in the user's order
    bool keepDisplayOn = false;

    // "Docked at desk": on external power and with an external display. A new id on every call.
    static Rule dockedAtDesk();
    // "Office hours": the office-hours schedule. A new id on every call.
    static Rule officeHours();

    // The complete conditions, in order; the incomplete ones neither hold nor block.
    std::vector<Condition> countedConditions() const;
    // False while disabled or without a counted condition. Otherwise all: every counted condition
    // holds; any: one does. Evaluation stops at the first condition that decides.
    bool isSatisfied(const SystemSnapshot& snapshot, Date now, const Calendar& calendar) const;
    // The same at the clock's moment; a pass over many rules shares one clock.
    bool isSatisfied(const SystemSnapshot& snapshot, const ConditionClock& clock) const;
    // The readings the rule needs: those of its counted conditions while it is enabled, else none.
    SystemSignals signals() const;

    // The counted conditions' titles as one sentence, joined by " and " for all and " or " for
    // any, each after the first lower-cased at its first character where it starts with a common
    // word: "On AC power and external display connected". "No conditions yet" without a counted
    // condition; whether the rule is enabled does not matter.
    std::string summary(const Calendar& calendar, const Locale& locale) const;

    // An object with "id" (upper-case UUID text), "name", "enabled", "match", "conditions" and
    // "keepDisplayOn".
    OrderedJSON toJSON() const;
    // Requires all six keys with their types; the id may be in either case; one condition that
    // cannot be read fails the rule. Throws JSONDecodingError.
    static Rule fromJSON(const OrderedJSON& json);

    friend bool operator==(const Rule& a, const Rule& b);
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::Rule> {
    std::size_t operator()(const beamwisp::Rule& rule) const noexcept;
};

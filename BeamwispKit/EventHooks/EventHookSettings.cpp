/*
 * Loads and saves the event hooks as one JSON object, with a member per trigger holding a kind and
 * a value. Reading is lenient at each level: bad data gives empty settings, and a bad member costs
 * only itself. Writing replaces the whole stored object with the actions in memory. The remaining
 * methods answer questions about those actions and prepare the variables a hook receives.
 */
#include "BeamwispKit/EventHooks/EventHookSettings.hpp"

#include "BeamwispKit/Alerts/SessionEndRule.hpp"
#include "BeamwispKit/Preferences/BeamwispDefaults.hpp"
#include "BeamwispKit/Storage/JSONCoding.hpp"
#include "BeamwispKit/Support/HashCombine.hpp"
#include "Foundation/UserDefaults.hpp"

#include <algorithm>

namespace beamwisp {
namespace {

constexpr std::string_view actionKindKey = "kind";
constexpr std::string_view actionValueKey = "value";

// The stored object, or nothing when the data is no JSON object.
std::optional<OrderedJSON> storedObject(const Data& data) {
    try {
        OrderedJSON document = JSONCoding::read(data);
        // Valid JSON of another shape, such as an array, falls through to the same empty result as
        // unreadable data.
        if (document.isObject()) return document;
    } catch (const JSONDecodingError&) {}
    return std::nullopt;
}

// Catches the error per member, so read can carry on with the next one. The kind is not checked
// here, which lets an unknown one survive a read and a write.
std::optional<EventHookAction> readAction(const OrderedJSON& json) {
    try {
        const JSONObjectReader object(json, JSONDateForm::secondsSince2001);
        return EventHookAction(object.string(actionKindKey), object.string(actionValueKey));
    } catch (const JSONDecodingError&) {
        return std::nullopt;
    }
}

}  // namespace

EventHookSettings EventHookSettings::read(const UserDefaults& defaults) {
    EventHookSettings settings;
    const auto data = defaults.data(BeamwispDefaults::eventHooks);
    const auto object = data ? storedObject(*data) : std::nullopt;
    if (!object) return settings;
    for (const auto& [name, json] : *object->objectValue()) {
        const auto trigger = EventHookTrigger::fromRawValue(name);
        // A name that matches no trigger is left out of actions, so the next write no longer
        // contains it.
        if (!trigger) continue;
        // One unreadable hook must not cost the others: the next write stores what was read.
        if (auto action = readAction(json)) settings.actions.try_emplace(*trigger, std::move(*action));
    }
    return settings;
}

void EventHookSettings::write(UserDefaults& defaults) const {
    JSONObjectWriter object(JSONDateForm::secondsSince2001);
    for (const auto& [trigger, action] : actions) {
        JSONObjectWriter member(JSONDateForm::secondsSince2001);
        member.string(actionKindKey, action.kind).string(actionValueKey, action.value);
        object.value(trigger.rawValue(), std::move(member).json());
    }
    // The data is complete before set is called, so if encoding throws, the error reaches the
    // caller and the stored value stays as it was.
    defaults.set(BeamwispDefaults::eventHooks, JSONCoding::writeData(std::move(object).json()));
}

EventHookAction EventHookSettings::action(EventHookTrigger trigger) const {
    const auto found = actions.find(trigger);
    // A trigger with no entry yields the default action, of kind none with an empty value; looking
    // it up adds nothing to the map.
    return found != actions.end() ? found->second : EventHookAction();
}

bool EventHookSettings::isEmpty() const {
    // Counts hooks that would run, not entries: a map holding just a shell action with a blank
    // command is still empty.
    return std::none_of(actions.begin(), actions.end(), [](const auto& entry) { return entry.second.active(); });
}

std::map<std::string, std::string> EventHookSettings::environment(EventHookTrigger trigger, std::string_view reason,
                                                                  std::optional<std::string_view> agent,
                                                                  std::optional<std::string_view> folder) {
    std::map<std::string, std::string> variables = {
        {SessionEndRule::eventVariable, std::string(trigger.rawValue())},
        {SessionEndRule::reasonVariable, std::string(reason)},
    };
    // Without an agent or folder the variable is left out, not set to empty text, so a command can
    // tell the two apart.
    if (agent) variables.emplace(agentVariable, *agent);
    if (folder) variables.emplace(folderVariable, *folder);
    return variables;
}

}  // namespace beamwisp

std::size_t std::hash<beamwisp::EventHookSettings>::operator()(
    const beamwisp::EventHookSettings& settings) const noexcept {
    return beamwisp::combinedHash(settings.actions);
}

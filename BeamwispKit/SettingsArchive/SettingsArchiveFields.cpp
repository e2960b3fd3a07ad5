/*
 * Builds the table of settings that an archive can carry, each row joining a defaults key, a
 * title, a default, a check and, for some rows, a function that renders the value as text. The
 * checks other than anyValue fail a value of another type, and the renderers give empty text for
 * it, so both can run on a value before its type is known. Event hooks alone bring their own load
 * and store functions, which translate between EventHookSettings and a flat map from trigger to
 * "kind:value" text. hookEntries and hookActions are the two directions of that translation.
 */
#include "BeamwispKit/Agents/AgentDefaults.hpp"
#include "BeamwispKit/Agents/AgentSettings.hpp"
#include "BeamwispKit/Agents/AgentTracking.hpp"
#include "BeamwispKit/MenuBar/CountdownStyle.hpp"
#include "BeamwispKit/MenuBar/LeftClickAction.hpp"
#include "BeamwispKit/Panel/Glossary.hpp"
#include "BeamwispKit/Panel/PresetList.hpp"
#include "BeamwispKit/Preferences/BeamwispDefaults.hpp"
#include "BeamwispKit/Sessions/AwakeDuration.hpp"
#include "BeamwispKit/SettingsArchive/SettingsArchive.hpp"

#include <algorithm>
#include <memory>

namespace beamwisp::SettingsArchive {
namespace {

using Check = SettingField::Check;
using Describe = SettingField::Describe;

// Puts no condition on the value, not even on its type; the switches and the hot keys text use it.
bool anyValue(const SettingValue&) { return true; }

// Both bounds are included: with 5 and 50, the values 5 and 50 pass while 4 and 51 fail. The
// bounds are captured by value because the check is called long after this function has returned.
Check integerWithin(long long lowest, long long highest) {
    return [=](const SettingValue& value) {
        const long long* number = value.integerValue();
        return number && *number >= lowest && *number <= highest;
    };
}

// "10 min", "20%"; empty text for a value that is no integer.
Describe integerFollowedBy(std::string suffix) {
    // The suffix is moved into the function object, which therefore owns its text and does not
    // depend on the argument's lifetime.
    return [suffix = std::move(suffix)](const SettingValue& value) {
        const long long* number = value.integerValue();
        return number ? std::to_string(*number) + suffix : std::string();
    };
}

// True only for text that the enumeration turns into one of its cases; a value of another type
// fails before the lookup.
template <typename Enumeration>
bool isRawValue(const SettingValue& value) {
    const std::string* text = value.stringValue();
    return text && Enumeration::fromRawValue(*text);
}

// The title of the case whose raw value the text is; any other text as it is.
template <typename Enumeration>
Describe enumerationTitle() {
    // Held through a shared pointer so that copies of the returned function use one title table
    // instead of each copying the map.
    auto titles = std::make_shared<std::map<std::string, std::string, std::less<>>>();
    for (const Enumeration value : Enumeration::allCases()) {
        titles->emplace(std::string(value.rawValue()), std::string(value.title()));
    }
    return [titles](const SettingValue& value) {
        const std::string* text = value.stringValue();
        if (!text) return std::string();
        const auto found = titles->find(*text);
        return found != titles->end() ? found->second : *text;
    };
}

bool isStorageString(const SettingValue& value) {
    const std::string* text = value.stringValue();
    return text && AwakeDuration::fromStorageString(*text);
}

// Text that does not parse as a duration is returned unchanged, so a caller still has something to
// display for it.
std::string durationLabel(const SettingValue& value) {
    const std::string* text = value.stringValue();
    if (!text) return {};
    const auto duration = AwakeDuration::fromStorageString(*text);
    return duration ? duration->shortLabel() : *text;
}

// Accepts a list only when sanitizing would leave it exactly as it is. A list that needs any
// correction is refused whole instead of being corrected here.
bool isPresetList(const SettingValue& value) {
    const SettingValue::Ints* minutes = value.intsValue();
    return minutes && !minutes->empty() && PresetList::sanitize(*minutes) == *minutes;
}

// Tests membership in the offered choices rather than a range, so a number lying between two
// choices fails.
bool isCooldownChoice(const SettingValue& value) {
    const long long* minutes = value.integerValue();
    const auto& choices = AgentSettings::cooldownChoices;
    return minutes && std::find(choices.begin(), choices.end(), *minutes) != choices.end();
}

// Only the tracking texts are checked; the keys may be anything. An empty map passes, since all_of
// is true for an empty range, and the empty map is this setting's default.
bool isTrackingMap(const SettingValue& value) {
    const SettingValue::Strings* entries = value.stringsValue();
    return entries && std::all_of(entries->begin(), entries->end(), [](const auto& entry) {
               return AgentTracking::fromRawValue(entry.second).has_value();
           });
}

// Tells only empty text from non-empty text; the stored shortcuts are neither parsed nor
// displayed.
std::string hotKeysText(const SettingValue& value) {
    const std::string* text = value.stringValue();
    if (!text) return {};
    return text->empty() ? "None" : "Set";
}

// An entry of the event hooks' text form: a kind raw value, ":", and the value.
std::optional<EventHookAction> hookAction(std::string_view entry) {
    // Splits at the first colon, so the value may contain colons itself: "k:a:b" gives the kind
    // text "k" and the value "a:b". An entry that ends at its colon has an empty value.
    const auto colon = entry.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const auto kind = EndHook::fromRawValue(entry.substr(0, colon));
    if (!kind) return std::nullopt;
    return EventHookAction(*kind, std::string(entry.substr(colon + 1)));
}

// Stricter than hookActions: a single unknown trigger or unreadable action fails the whole map,
// where hookActions would skip that entry. The empty map passes.
bool isHookEntries(const SettingValue& value) {
    const SettingValue::Strings* entries = value.stringsValue();
    return entries && std::all_of(entries->begin(), entries->end(), [](const auto& entry) {
               return EventHookTrigger::fromRawValue(entry.first) && hookAction(entry.second);
           });
}

// How many entries would run something; the keys are not looked at.
std::string hookEntriesText(const SettingValue& value) {
    const SettingValue::Strings* entries = value.stringsValue();
    if (!entries) return {};
    // An entry that does not parse is not counted, and neither is an action that has no active
    // form. Three entries of which two are active give "2 set".
    const auto active = std::count_if(entries->begin(), entries->end(), [](const auto& entry) {
        const auto action = hookAction(entry.second);
        return action && action->active();
    });
    return active == 0 ? "None" : std::to_string(active) + " set";
}

// Wraps the map even when it is empty, so this never returns nullopt.
std::optional<SettingValue> loadHookEntries(const UserDefaults& defaults) {
    return SettingValue::strings(hookEntries(defaults));
}

// A value that is no string map writes nothing and leaves the stored hooks alone.
void storeHookEntries(const SettingValue& value, UserDefaults& defaults) {
    if (const SettingValue::Strings* entries = value.stringsValue()) hookActions(*entries).write(defaults);
}

// On/off settings differ only in key, title and default, so they share one check and pass no
// renderer, load or store function.
SettingField switchField(const char* key, std::string title, bool defaultValue) {
    return SettingField(key, std::move(title), SettingValue::boolean(defaultValue), anyValue);
}

}  // namespace

// The order of the rows matters: SettingsImportPlan::changes walks the fields it is given from
// first to last, so its result follows this table.
std::vector<SettingField> fields() {
    namespace Keys = BeamwispDefaults;
    const SettingValue::Ints presets(AwakeDuration::defaultPresetMinutes.begin(),
                                     AwakeDuration::defaultPresetMinutes.end());
    std::vector<SettingField> table;
    // The default is spelled out as raw text, so it has to remain a raw value of the enumeration;
    // otherwise the row's check would refuse the row's own default. The same holds for the
    // countdown style below.
    table.emplace_back(Keys::leftClick, "Left-click", SettingValue::string("openPanel"), isRawValue<LeftClickAction>,
                       enumerationTitle<LeftClickAction>());
    table.emplace_back(Keys::defaultDuration, "Default duration", SettingValue::string("indefinitely"), isStorageString,
                       durationLabel);
    table.emplace_back(Keys::presets, "Quick durations", SettingValue::ints(presets), isPresetList);
    table.push_back(switchField(Keys::showCountdown, "Show countdown next to the icon", false));
    table.emplace_back(Keys::countdownStyle, "Countdown shows", SettingValue::string("remaining"),
                       isRawValue<CountdownStyle>, enumerationTitle<CountdownStyle>());
    table.push_back(switchField(Keys::keepDisplayOn, Glossary::keepDisplayOn.sentence(), true));
    table.push_back(switchField(Keys::screenSaverEnabled, "Let the screen saver start when I'm away", false));
    table.emplace_back(Keys::screenSaverMinutes, "Screen saver after", SettingValue::integer(10), integerWithin(1, 120),
                       integerFollowedBy(" min"));
    table.push_back(switchField(Keys::endOnLock, Glossary::endWhenScreenLocks.sentence(), false));
    table.push_back(switchField(Keys::batteryFloorEnabled, "Pause on low battery", true));
    table.emplace_back(Keys::batteryFloor, "Battery floor", SettingValue::integer(20), integerWithin(5, 50),
                       integerFollowedBy("%"));
    table.push_back(switchField(Keys::heatLimit, "Pause when the computer is running hot", true));
    table.push_back(switchField(Keys::stopOnBattery, "Stop the session when switching to battery", false));
    table.push_back(switchField(Keys::startOnLaunch, "Keep awake when Beamwisp opens", false));
    table.push_back(switchField(Keys::resumeAfterRelaunch, "Resume a timed session after relaunch", true));
    table.emplace_back(Keys::hotKeys, "Keyboard shortcuts", SettingValue::string(""), anyValue, hotKeysText);
    table.push_back(switchField(Keys::agentsEnabled, "Stay awake while coding agents work", false));
    // The check accepts the default only while defaultCooldown is one of cooldownChoices, so the
    // two constants have to be changed together.
    table.emplace_back(Keys::agentsCooldown, Glossary::agentCooldown.sentence(),
                       SettingValue::integer(AgentSettings::defaultCooldown), isCooldownChoice,
                       integerFollowedBy(" min"));
    table.emplace_back(Keys::agentsTracking, "Each agent", SettingValue::strings({}), isTrackingMap);
    table.push_back(switchField(Keys::agentsNotify, "Notify me when an agent needs you", false));
    table.push_back(switchField(Keys::agentsRecap, "Show what happened while you were away", true));
    // Reading and writing go through EventHookSettings here, and the string map exists only as the
    // archive's form of the hooks.
    table.emplace_back(Keys::eventHooks, "Run on events", SettingValue::strings({}), isHookEntries, hookEntriesText,
                       loadHookEntries, storeHookEntries);
    return table;
}

SettingValue::Strings hookEntries(const UserDefaults& defaults) {
    SettingValue::Strings entries;
    for (const auto& [trigger, action] : EventHookSettings::read(defaults).actions) {
        const EndHook kind = action.hook();
        // Both conditions are needed to drop an entry: an action of kind none that still carries
        // text stays in the map, so its text is not lost.
        if (kind == EndHook::none && action.value.empty()) continue;
        // This is the form hookAction takes apart again. A kind's raw value must not contain a
        // colon, or the split would fall inside the kind.
        entries.emplace(trigger.rawValue(), std::string(kind.rawValue()) + ":" + action.value);
    }
    return entries;
}

EventHookSettings hookActions(const SettingValue::Strings& entries) {
    EventHookSettings settings;
    for (const auto& [key, entry] : entries) {
        const auto trigger = EventHookTrigger::fromRawValue(key);
        auto action = hookAction(entry);
        // Entries with an unknown trigger or an unreadable action are skipped, so the result can
        // hold fewer actions than the map has entries. Should two keys name the same trigger, the
        // one visited later wins.
        if (trigger && action) settings.actions.insert_or_assign(*trigger, std::move(*action));
    }
    return settings;
}

}  // namespace beamwisp::SettingsArchive

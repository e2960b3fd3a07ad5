/*
 * Compares a planned import with the current defaults and lists what differs, as display texts per
 * setting and as event commands that would be new. The plan's values, looked up by key, drive both
 * lists, while the given fields and the trigger cases set their order. The hashes combine the same
 * members that equality compares.
 */
#include "BeamwispKit/SettingsArchive/SettingsImportPlan.hpp"

#include "BeamwispKit/EventHooks/EventHookSettings.hpp"
#include "BeamwispKit/Preferences/BeamwispDefaults.hpp"
#include "BeamwispKit/SettingsArchive/SettingsArchive.hpp"
#include "BeamwispKit/Support/HashCombine.hpp"

namespace beamwisp {

std::vector<SettingsImportPlan::Change> SettingsImportPlan::changes(const UserDefaults& defaults,
                                                                    std::span<const SettingField> fields) const {
    std::vector<Change> result;
    for (const SettingField& field : fields) {
        // A planned key that none of the given fields carries is not reported.
        const auto planned = values.find(field.key);
        if (planned == values.end()) continue;
        const SettingValue current = field.currentValue(defaults);
        // The values are compared, not their texts, so a change can be listed whose two texts are
        // the same: replacing one set of hot keys by another reads "Set" on both sides.
        if (current == planned->second) continue;
        result.push_back(Change{field.key, field.title, field.text(current), field.text(planned->second)});
    }
    return result;
}

std::vector<SettingsImportPlan::Command> SettingsImportPlan::commandsToRun(const UserDefaults& defaults) const {
    const auto planned = values.find(BeamwispDefaults::eventHooks);
    if (planned == values.end() || !planned->second.stringsValue()) return {};
    const EventHookSettings imported = SettingsArchive::hookActions(*planned->second.stringsValue());
    const EventHookSettings current = EventHookSettings::read(defaults);
    std::vector<Command> result;
    for (const EventHookTrigger trigger : EventHookTrigger::allCases()) {
        const auto incoming = imported.action(trigger).active();
        if (!incoming) continue;
        // Whole optionals are compared, so an event with no active command here differs from any
        // incoming one and is listed.
        if (current.action(trigger).active() == incoming) continue;  // already set up here
        result.push_back(Command{trigger, incoming->kind, incoming->value});
    }
    return result;
}

}  // namespace beamwisp

std::size_t std::hash<beamwisp::SettingsImportPlan::Change>::operator()(
    const beamwisp::SettingsImportPlan::Change& change) const noexcept {
    return beamwisp::combinedHash(change.key, change.title, change.from, change.to);
}

std::size_t std::hash<beamwisp::SettingsImportPlan::Command>::operator()(
    const beamwisp::SettingsImportPlan::Command& command) const noexcept {
    return beamwisp::combinedHash(command.trigger.rawValue(), command.kind.rawValue(), command.value);
}

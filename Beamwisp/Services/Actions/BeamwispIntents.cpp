/*
 * Carries out the parsed actions on the model and condenses its state into the status record.
 * Numbers from callers are brought into range here, before the model sees them.
 */
#include "Beamwisp/Services/Actions/BeamwispIntents.hpp"

#include "Beamwisp/Services/KeepAwakeModel/KeepAwakeModel.hpp"
#include "BeamwispKit/Sessions/DurationParser.hpp"

#include <algorithm>

namespace beamwisp {

BeamwispStatusEntity BeamwispStatusEntity::from(const StatusReport& report) {
    BeamwispStatusEntity entity;
    entity.isAwake = report.awake;
    entity.endDate = report.endDate;
    for (const auto& item : report.holders) entity.reasons.push_back(item.label);
    entity.keepsDisplayOn = report.keepsDisplayOn;
    return entity;
}

std::string BeamwispStatusEntity::title() const { return isAwake ? "Awake" : "Sleep Allowed"; }

std::string BeamwispStatusEntity::subtitle() const {
    if (reasons.empty()) return "No reasons";
    std::string joined;
    // The separator goes in front of a reason once there is text before it, so "A" and "B" give
    // "A, B".
    for (const auto& reason : reasons) joined += (joined.empty() ? "" : ", ") + reason;
    return joined;
}

AwakeDuration StartKeepingAwakeIntent::duration(Date now, const LiveSettings& settings) const {
    // Minutes of 20000 become the week's 10080. Minutes of 0 do not count, so a future end time
    // sent along with them is used instead.
    if (minutes && *minutes >= 1) return AwakeDuration::minutes(std::min(*minutes, DurationParser::maxMinutes));
    if (until && *until > now) return AwakeDuration::until(*until).bounded(now);
    return settings.defaultDuration;
}

void StartKeepingAwakeIntent::perform(KeepAwakeModel& model, Date now) const {
    model.start(duration(now, model.settings()), keepDisplayOn);
}

void StopKeepingAwakeIntent::perform(KeepAwakeModel& model, Date now, const Calendar& calendar) const {
    if (everything)
        model.controller().stopEverything(now, calendar);
    else
        model.controller().stopManual(now, KeepAwakeModel::stoppedReason);
    // The stop went straight to the controller, so the model is told to catch up.
    model.refresh();
}

bool ToggleKeepingAwakeIntent::perform(KeepAwakeModel& model) const {
    model.applyURLCommand(URLCommand::toggle(std::nullopt));
    // Read after the command, so it reports the new state.
    return model.manualHolder().has_value();
}

void AdjustKeepAwakeTimeIntent::perform(KeepAwakeModel& model) const {
    // The clamp keeps the sign: -20000 becomes -10080.
    model.adjustManualSession(std::clamp(minutes, -DurationParser::maxMinutes, DurationParser::maxMinutes));
}

void SetAutomaticRulesIntent::perform(KeepAwakeModel& model) const { model.setAutomaticEnabled(on); }

BeamwispStatusEntity GetKeepAwakeStatusIntent::perform(const KeepAwakeModel& model) const {
    return BeamwispStatusEntity::from(StatusReport::from(model.state()));
}

}  // namespace beamwisp

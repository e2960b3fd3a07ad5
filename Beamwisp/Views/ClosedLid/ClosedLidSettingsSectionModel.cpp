/*
 * Presents the closed-lid mode as one state snapshot and passes the user's wishes on through two
 * callbacks. In the following setup, any watched signal rebuilds the whole snapshot, and one
 * change signal covers all properties. User input never edits the snapshot directly: a flipped
 * switch shows its new value only once a new state arrives through setState.
 */
#include "Beamwisp/Views/ClosedLid/ClosedLidSettingsSectionModel.hpp"

#include "Beamwisp/Services/ClosedLid/ClosedLidController.hpp"
#include "Beamwisp/Services/KeepAwakeModel/KeepAwakeModel.hpp"

namespace beamwisp {

// The switch has to be off before removal is offered: with isOn true the result is none, whatever
// the install state.
ClosedLidSettingsSectionModel::Button ClosedLidSettingsSectionModel::button(bool isOn, HelperInstallState install) {
    // The helper is allowed in the system's authentication prompt, which comes by itself: there is no
    // place to open, so a pending approval has its caption and no button.
    if (!isOn && install != HelperInstallState::notInstalled) return Button::removeHelper;
    return Button::none;
}

QString ClosedLidSettingsSectionModel::buttonTitle(Button button) {
    switch (button) {
    case Button::removeHelper: return QStringLiteral("Remove Helper");
    case Button::none: break;
    }
    return {};
}

ClosedLidSettingsSectionModel::ClosedLidSettingsSectionModel(State state, Actions actions, QObject* parent)
    : QObject(parent),
      m_state(std::move(state)),
      m_actions(std::move(actions)) {}

ClosedLidSettingsSectionModel* ClosedLidSettingsSectionModel::following(ClosedLidController& lid, KeepAwakeModel& model,
                                                                        QObject* parent) {
    // Captures references and reads every field anew, so the same function serves the first state
    // and each later update.
    const auto read = [&lid, &model] {
        return State{model.power().hasBattery, lid.isOn(), lid.status(), lid.install(), lid.isWorking()};
    };
    auto* section = new ClosedLidSettingsSectionModel(
        read(), {[&lid](bool on) { lid.setEnabled(on); }, [&lid] { lid.removeHelper(); }}, parent);
    const auto update = [section, read] { section->setState(read()); };
    // The four signals share one member-pointer type, which lets a single loop connect them.
    // Passing the section as context ends the connections when it is destroyed, so the captured
    // pointer is not used afterwards.
    for (const auto signal : {&ClosedLidController::isOnChanged, &ClosedLidController::statusChanged,
                              &ClosedLidController::installChanged, &ClosedLidController::isWorkingChanged})
        connect(&lid, signal, section, update);
    connect(&model, &KeepAwakeModel::powerChanged, section, update);
    return section;
}

void ClosedLidSettingsSectionModel::setState(State state) {
    // Compared before the assignment below, which overwrites the old state and moves from the new
    // one.
    const bool same = state.hasBattery == m_state.hasBattery && state.isOn == m_state.isOn &&
                      state.status == m_state.status && state.install == m_state.install &&
                      state.isWorking == m_state.isWorking;
    m_state = std::move(state);
    if (!same) Q_EMIT changed();
}

// An empty callback is skipped, since calling an empty std::function throws.
void ClosedLidSettingsSectionModel::setEnabled(bool on) {
    if (m_state.isWorking || !m_actions.setEnabled) return;
    m_actions.setEnabled(on);
}

void ClosedLidSettingsSectionModel::pressButton() {
    if (m_state.isWorking) return;
    // The button is worked out again from the current state, so a press that arrives after the
    // mode was switched on does nothing.
    if (button(m_state.isOn, m_state.install) == Button::removeHelper && m_actions.removeHelper)
        m_actions.removeHelper();
}

}  // namespace beamwisp

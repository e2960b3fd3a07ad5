/*
 * Backs the safety settings with stored values and adds the wording and locking that depend on
 * closed-lid mode. Changes to the floor switch, the heat limit, closed-lid mode and the floor
 * value are all passed on as one changed signal, as is a change in whether there is a battery.
 * While closed-lid mode is on, the floor and heat switches refuse writes and their descriptions
 * say why.
 */
#include "Beamwisp/Views/SafetySettings/SafetySettingsModel.hpp"

#include "Beamwisp/Services/KeepAwakeModel/KeepAwakeModel.hpp"
#include "BeamwispKit/Preferences/BeamwispDefaults.hpp"

namespace beamwisp {
namespace {

// Shared by the floor and heat descriptions, the two switches whose setters refuse writes in that
// mode.
constexpr auto lockedCaption = "Always on while closed-lid mode is on.";

}  // namespace

SafetySettingsModel::SafetySettingsModel(UserDefaults& defaults, bool hasBattery, QObject* parent)
    : QObject(parent),
      m_hasBattery(hasBattery),
      m_floorEnabled(StoredSetting::boolean(defaults, BeamwispDefaults::batteryFloorEnabled, true, this)),
      m_heatLimit(StoredSetting::boolean(defaults, BeamwispDefaults::heatLimit, true, this)),
      m_stopOnBattery(StoredSetting::boolean(defaults, BeamwispDefaults::stopOnBattery, false, this)),
      m_closedLid(StoredSetting::boolean(defaults, BeamwispDefaults::closedLidEnabled, false, this)),
      m_floor(new SteppedSetting(StoredSetting::integer(defaults, BeamwispDefaults::batteryFloor, 20, nullptr),
                                 floorLower, floorUpper, floorStep, this)) {
    // Closed-lid mode is in the list because the descriptions depend on it, although this class
    // never writes it.
    for (StoredSetting* setting : {m_floorEnabled, m_heatLimit, m_closedLid})
        connect(setting, &StoredSetting::valueChanged, this, &SafetySettingsModel::changed);
    connect(m_floor, &SteppedSetting::valueChanged, this, &SafetySettingsModel::changed);
}

// Reads the battery state once for the start and then follows powerChanged. Passing tab as the
// connection's context ends the connection when the tab is destroyed, so the captured pointer is
// not used after that.
SafetySettingsModel* SafetySettingsModel::following(UserDefaults& defaults, KeepAwakeModel& model, QObject* parent) {
    auto* tab = new SafetySettingsModel(defaults, model.power().hasBattery, parent);
    connect(&model, &KeepAwakeModel::powerChanged, tab,
            [tab, &model] { tab->setHasBattery(model.power().hasBattery); });
    return tab;
}

void SafetySettingsModel::setHasBattery(bool hasBattery) {
    if (hasBattery == m_hasBattery) return;
    m_hasBattery = hasBattery;
    Q_EMIT changed();
}

void SafetySettingsModel::adoptClosedLidSection(QObject* section) {
    // Taking over as parent means the section is deleted with this model. A null section just
    // clears the pointer.
    if (section) section->setParent(this);
    m_closedLidSection = section;
}

QString SafetySettingsModel::floorSwitchDescription() const {
    return closedLid() ? QString::fromUtf8(lockedCaption) : QString();
}

QString SafetySettingsModel::floorTitle() const { return QStringLiteral("Below %1%").arg(m_floor->value()); }

QString SafetySettingsModel::floorDescription() const {
    // The resume point is five above the floor, so a floor of 20 reads as 25. The sum is made in
    // long long, which leaves room for the addition.
    return QStringLiteral("Resumes when you plug in or reach %1%.").arg(static_cast<long long>(m_floor->value()) + 5);
}

QString SafetySettingsModel::heatDescription() const {
    return closedLid() ? QString::fromUtf8(lockedCaption)
                       : QStringLiteral("Resumes after two minutes at a normal temperature.");
}

void SafetySettingsModel::setFloorEnabled(bool on) {
    // The write is dropped rather than saved for later, so the stored choice stays as it was and
    // applies again once closed-lid mode is off.
    if (!closedLid()) m_floorEnabled->store(on);
}

void SafetySettingsModel::setHeatLimit(bool on) {
    // Locked in the same way as the floor switch: a heat limit stored as off stays off in the
    // settings while the mode is on.
    if (!closedLid()) m_heatLimit->store(on);
}

}  // namespace beamwisp

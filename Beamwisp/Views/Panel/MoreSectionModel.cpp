/*
 * Two thin layers between QML and the model, neither holding a value of its own. Getters read the
 * model or its stored defaults each time, and setters skip a value that is already current. Once
 * the model is gone, switches read false and setters do nothing.
 */
#include "Beamwisp/Views/Panel/MoreSectionModel.hpp"

#include "Beamwisp/Services/KeepAwakeModel/KeepAwakeModel.hpp"
#include "BeamwispKit/Preferences/BeamwispDefaults.hpp"
#include "Foundation/UserDefaults.hpp"

namespace beamwisp {

MoreSectionModel::MoreSectionModel(KeepAwakeModel& model, QObject* parent) : QObject(parent), m_model(&model) {
    connect(&model, &KeepAwakeModel::stateChanged, this, &MoreSectionModel::changed);
    connect(&model, &KeepAwakeModel::settingsChanged, this, &MoreSectionModel::changed);
}

QString MoreSectionModel::title() const {
    if (displayRowShown()) return QStringLiteral("Display, Lock & Other Apps");
    return QStringLiteral("Lock & Other Apps");
}

// The title is built from this same answer, so the word "Display" and the row appear and vanish
// together.
bool MoreSectionModel::displayRowShown() const { return m_model && !m_model->manualHolder(); }

bool MoreSectionModel::endOnLock() const {
    return m_model && m_model->defaults().boolValue(BeamwispDefaults::endOnLock);
}

void MoreSectionModel::setEndOnLock(bool on) {
    if (!m_model || on == endOnLock()) return;
    m_model->defaults().set(BeamwispDefaults::endOnLock, on);
    // Announced here directly, without waiting for the model to report a settings change.
    Q_EMIT changed();
}

QString AutomationSwitchModel::onHoldText(long long count) {
    if (count <= 0) return {};
    if (count == 1) return QStringLiteral("1 automatic reason on hold");
    return QStringLiteral("%1 automatic reasons on hold").arg(count);
}

AutomationSwitchModel::AutomationSwitchModel(KeepAwakeModel& model, QObject* parent)
    : QObject(parent),
      m_model(&model) {
    connect(&model, &KeepAwakeModel::automaticEnabledChanged, this, &AutomationSwitchModel::changed);
    connect(&model, &KeepAwakeModel::ignoredAutomaticHoldersChanged, this, &AutomationSwitchModel::changed);
}

bool AutomationSwitchModel::automatic() const { return m_model && m_model->automaticEnabled(); }

void AutomationSwitchModel::setAutomatic(bool on) {
    if (!m_model || on == automatic()) return;
    // No signal is sent from here: the switch relies on the model's automaticEnabledChanged,
    // connected in the constructor, to update its views.
    m_model->setAutomaticEnabled(on);
}

QString AutomationSwitchModel::caption() const {
    if (!m_model || m_model->automaticEnabled()) return {};
    return onHoldText(static_cast<long long>(m_model->ignoredAutomaticHolders().size()));
}

}  // namespace beamwisp

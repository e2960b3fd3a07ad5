/*
 * Keeps the confirmation for a full reset as one flag and takes ownership of the section models
 * handed to it. Asking raises the flag, and cancelling and resetting both lower it, but only
 * resetting touches the stored preferences.
 */
#include "Beamwisp/Views/AdvancedSettings/AdvancedSettingsModel.hpp"

#include "BeamwispKit/Preferences/SettingsReset.hpp"

namespace beamwisp {

AdvancedSettingsModel::AdvancedSettingsModel(UserDefaults& defaults, std::function<void()> automaticOn, QObject* parent)
    : QObject(parent),
      m_defaults(defaults),
      m_automaticOn(std::move(automaticOn)) {}

void AdvancedSettingsModel::adoptDrives(QObject* drives) {
    if (drives) drives->setParent(this);
    m_drives = drives;
}

void AdvancedSettingsModel::adoptCommandLine(QObject* commandLine) {
    if (commandLine) commandLine->setParent(this);
    m_commandLine = commandLine;
}

void AdvancedSettingsModel::adoptBackup(QObject* backup) {
    if (backup) backup->setParent(this);
    m_backup = backup;
}

void AdvancedSettingsModel::setConfirming(bool confirming) {
    // An unchanged value emits nothing, so a reset or cancel with no question open sends no
    // signal.
    if (confirming == m_confirming) return;
    m_confirming = confirming;
    Q_EMIT confirmingChanged();
}

void AdvancedSettingsModel::askToReset() { setConfirming(true); }

void AdvancedSettingsModel::cancelReset() { setConfirming(false); }

void AdvancedSettingsModel::resetAllSettings() {
    setConfirming(false);
    SettingsReset::reset(m_defaults);
    // The callback may be empty, and calling an empty std::function would throw.
    if (m_automaticOn) m_automaticOn();
}

}  // namespace beamwisp

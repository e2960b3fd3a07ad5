/*
 * Turns the updater's state into texts for a settings view, computed anew on each read. Nothing is
 * cached here, so the updater's signals are all that tells the view to read again.
 */
#include "VorlanexUpdates/Views/UpdatesSettingsModel.hpp"

#include "Foundation/DateFormatting.hpp"
#include "Foundation/UserContext.hpp"

namespace vorlanex {

UpdatesSettingsModel::UpdatesSettingsModel(VorlanexUpdater& updater, QObject* parent)
    : QObject(parent),
      m_updater(updater) {
    // The signals share one member-pointer type, which lets a single loop connect them; a signal
    // with other parameters would need its own connect.
    for (const auto signal : {&VorlanexUpdater::canCheckForUpdatesChanged, &VorlanexUpdater::lastUpdateCheckDateChanged,
                              &VorlanexUpdater::isRunningChanged, &VorlanexUpdater::disabledReasonChanged,
                              &VorlanexUpdater::automaticallyChecksForUpdatesChanged})
        connect(&m_updater, signal, this, &UpdatesSettingsModel::changed);
}

QString UpdatesSettingsModel::lastChecked() const {
    const auto& date = m_updater.lastUpdateCheckDate();
    if (!date) return QStringLiteral("Last checked: never");
    const beamwisp::UserContext& user = beamwisp::UserContext::current();
    return QStringLiteral("Last checked: ") +
           QString::fromStdString(beamwisp::DateFormatting::mediumDateShortTime(*date, user.calendar(), user.locale()));
}

// Shows a general sentence in place of the updater's own reason; a null string means updates are
// available.
QString UpdatesSettingsModel::unavailable() const {
    return m_updater.disabledReason() ? QStringLiteral("Updates aren't available in this build.") : QString();
}

}  // namespace vorlanex

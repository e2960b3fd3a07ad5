/*
 * Words the updater's pending version for a row and passes the row's action on; it keeps no copy
 * of the version, so each read asks the updater.
 */
#include "VorlanexUpdates/Views/UpdateAvailableModel.hpp"

namespace vorlanex {

UpdateAvailableModel::UpdateAvailableModel(VorlanexUpdater& updater, std::function<void()> onOpen, QObject* parent)
    : QObject(parent),
      m_updater(updater),
      m_onOpen(std::move(onOpen)) {
    // One signal refreshes both shown and text, since both derive from the pending version.
    connect(&m_updater, &VorlanexUpdater::pendingUpdateVersionChanged, this, &UpdateAvailableModel::changed);
}

QString UpdateAvailableModel::text() const {
    const auto& version = m_updater.pendingUpdateVersion();
    if (!version) return {};
    return QStringLiteral("Version ") + *version + QStringLiteral(" is available");
}

void UpdateAvailableModel::update() {
    if (m_onOpen) m_onOpen();
    m_updater.checkForUpdates();
}

}  // namespace vorlanex

/*
 * Holds the last status and error message of the login item service for the settings to show, and
 * signals a change only when one of them differs. After each switch the status is read back from
 * the service, so what is shown is the outcome and not the request.
 */
#include "Beamwisp/Services/LoginItem/LoginItem.hpp"

namespace beamwisp {
namespace {
LoginItem* sharedItem = nullptr;
}

LoginItem::LoginItem(std::unique_ptr<LoginItemService> service, QObject* parent)
    : QObject(parent),
      m_service(std::move(service)),
      m_status(m_service->status()) {}

LoginItem* LoginItem::shared() { return sharedItem; }
void LoginItem::setShared(LoginItem* item) { sharedItem = item; }

QString LoginItem::errorText() const { return m_errorMessage ? QString::fromStdString(*m_errorMessage) : QString(); }

bool LoginItem::isEnabled() const {
    return m_status == LoginItemStatus::enabled || m_status == LoginItemStatus::requiresApproval;
}

void LoginItem::setError(std::optional<std::string> message) {
    if (message == m_errorMessage) return;
    m_errorMessage = std::move(message);
    Q_EMIT changed();
}

void LoginItem::refresh() {
    const LoginItemStatus status = m_service->status();
    if (status == m_status) return;
    m_status = status;
    Q_EMIT changed();
}

void LoginItem::setEnabled(bool enabled) {
    // An old message must go first, because the check after registering takes any message as this
    // attempt's failure.
    setError(std::nullopt);
    if (enabled) {
        if (!m_service->registerItem()) setError(addFailedMessage);
        refresh();
        // Reached without a message only if registering reported success, so a failure keeps its
        // own text.
        if (!m_errorMessage && m_status == LoginItemStatus::notFound) setError(notFoundMessage);
        if (m_status == LoginItemStatus::requiresApproval) m_service->openSettings();
        return;
    }
    // The status is read again after a failure too.
    if (!m_service->unregisterItem()) setError(removeFailedMessage);
    refresh();
}

void LoginItem::openSettings() { m_service->openSettings(); }

}  // namespace beamwisp

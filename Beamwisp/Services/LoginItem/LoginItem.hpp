#pragma once

#include "Beamwisp/Services/LoginItem/LoginItemService.hpp"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <string>

namespace beamwisp {

// Launch at login, as the settings' switch shows it: the last read status and the message of
// the last failed change. It reads the status again when asked (the application becoming
// active, the settings window gaining focus, the switch appearing) and announces it only when it
// differs. Main thread only.
class LoginItem final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The program's one login item")
    Q_PROPERTY(bool isEnabled READ isEnabled NOTIFY changed)
    Q_PROPERTY(bool requiresApproval READ requiresApproval NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorText NOTIFY changed)
public:
    explicit LoginItem(std::unique_ptr<LoginItemService> service, QObject* parent = nullptr);

    // The program's login item, set up at start; absent before.
    static LoginItem* shared();
    static void setShared(LoginItem* item);

    LoginItemStatus status() const { return m_status; }
    const std::optional<std::string>& errorMessage() const { return m_errorMessage; }
    QString errorText() const;
    // On while enabled or waiting for approval.
    bool isEnabled() const;
    bool requiresApproval() const { return m_status == LoginItemStatus::requiresApproval; }

    Q_INVOKABLE void setEnabled(bool enabled);
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void openSettings();

    static constexpr const char* addFailedMessage =
        "Couldn't add Beamwisp to your login items. Add it in your desktop's startup applications.";
    static constexpr const char* removeFailedMessage =
        "Couldn't remove Beamwisp from your login items. Remove it in your desktop's startup applications.";
    static constexpr const char* notFoundMessage =
        "The system didn't register Beamwisp. Install it from its package and try again.";

Q_SIGNALS:
    void changed();

private:
    void setError(std::optional<std::string> message);

    std::unique_ptr<LoginItemService> m_service;
    LoginItemStatus m_status;
    std::optional<std::string> m_errorMessage;
};

}  // namespace beamwisp

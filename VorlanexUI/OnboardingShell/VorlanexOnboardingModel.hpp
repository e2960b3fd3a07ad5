#pragma once

#include "VorlanexUI/OnboardingShell/VorlanexOnboardingPermission.hpp"

#include <QObject>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <vector>

namespace vorlanex {

// The standard onboarding's state: its page (0 … 2) and the permission rows, which the
// application's probe reads again at creation, whenever the application becomes active and on
// request. Rows reach QML as {id, title, detail, systemImage, state, stateText, stateSymbol,
// offersAction, actionTitle, help}.
class VorlanexOnboardingModel : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(OnboardingModel)
    QML_UNCREATABLE("Made by the application")
    Q_PROPERTY(int page READ page WRITE setPage NOTIFY changed)
    Q_PROPERTY(int pageCount READ pageCount CONSTANT)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(int pendingPermissionActions READ pendingPermissionActions NOTIFY changed)
    Q_PROPERTY(bool continueIsPrimary READ continueIsPrimary NOTIFY changed)

public:
    using Probe = std::function<std::vector<VorlanexOnboardingPermission>()>;
    using URLOpener = std::function<bool(const QUrl&)>;
    static constexpr int pageCount() { return 3; }
    static constexpr int permissionsPage = 1;

    // Fixed rows and no probe: refreshes change nothing.
    VorlanexOnboardingModel(int page, std::vector<VorlanexOnboardingPermission> permissions, QObject* parent = nullptr);
    // Reads the rows at once, and again each time the application becomes active.
    explicit VorlanexOnboardingModel(Probe probe, QObject* parent = nullptr);

    int page() const { return m_page; }
    void setPage(int page);
    const std::vector<VorlanexOnboardingPermission>& permissions() const { return m_permissions; }
    QVariantList rows() const;
    // Rows that still offer their button.
    int pendingPermissionActions() const;
    bool continueIsPrimary() const;

    // Takes the probe's rows, when there is a probe.
    Q_INVOKABLE void refresh();
    // Refreshes once the current event has been handled.
    Q_INVOKABLE void refreshSoon();
    void appDidBecomeActive() { refresh(); }
    // Runs the action of the row `id` when it offers one.
    Q_INVOKABLE void runAction(const QString& id);

    // Opens `address` when it is a valid absolute URL; anything else is ignored.
    static void openSystemSettings(const QString& address, const URLOpener& open = openWithDesktop);

Q_SIGNALS:
    void changed();

private:
    static bool openWithDesktop(const QUrl& url);

    int m_page = 0;
    std::vector<VorlanexOnboardingPermission> m_permissions;
    Probe m_probe;
};

}  // namespace vorlanex

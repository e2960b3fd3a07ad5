/*
 * Holds the current onboarding page and the permission rows, and hands both to QML. Rows come from
 * a fixed list or from a probe, whose result replaces the whole list on each refresh. One signal,
 * changed, announces pages and rows alike, so QML reads all the properties bound to it again. Row
 * actions receive the model itself and can ask it for a refresh.
 */
#include "VorlanexUI/OnboardingShell/VorlanexOnboardingModel.hpp"

#include "VorlanexUI/OnboardingShell/VorlanexOnboardingPager.hpp"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QVariantMap>

#include <algorithm>

namespace vorlanex {

// An out-of-range page is clamped: 7 becomes 2, -1 becomes 0. m_probe stays empty, which is what
// makes refresh() return early.
VorlanexOnboardingModel::VorlanexOnboardingModel(int page, std::vector<VorlanexOnboardingPermission> permissions,
                                                 QObject* parent)
    : QObject(parent),
      m_page(VorlanexOnboardingPager::clamp(page, pageCount())),
      m_permissions(std::move(permissions)) {}

// The probe runs inside the constructor, so whatever it captures must be ready by then and stay
// valid as long as the model.
VorlanexOnboardingModel::VorlanexOnboardingModel(Probe probe, QObject* parent)
    : QObject(parent),
      m_probe(std::move(probe)) {
    refresh();
    // Only an application that shows windows has states; a plain one (no display) has none.
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(application, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive) appDidBecomeActive();
        });
}

void VorlanexOnboardingModel::setPage(int page) {
    page = VorlanexOnboardingPager::clamp(page, pageCount());
    // Setting the same page again, or one that clamps to it, stays silent and wakes no bindings.
    if (page == m_page) return;
    m_page = page;
    Q_EMIT changed();
}

QVariantList VorlanexOnboardingModel::rows() const {
    QVariantList rows;
    for (const auto& permission : m_permissions) {
        const QString actionTitle = permission.actionTitle.value_or(QString());
        // The state travels as its enum position (granted 0, notYet 1, askedOnFirstUse 2), so
        // reordering the enum changes what QML receives. The help text is meaningful only where
        // offersAction is true, as actionTitle may be empty.
        rows.append(QVariantMap{
            {QStringLiteral("id"), permission.id},
            {QStringLiteral("title"), permission.title},
            {QStringLiteral("detail"), permission.detail},
            {QStringLiteral("systemImage"), permission.systemImage},
            {QStringLiteral("state"), static_cast<int>(permission.state)},
            {QStringLiteral("stateText"), label(permission.state)},
            {QStringLiteral("stateSymbol"), symbol(permission.state)},
            {QStringLiteral("offersAction"), permission.offersAction()},
            {QStringLiteral("actionTitle"), actionTitle},
            {QStringLiteral("help"), QStringLiteral("%1 for %2").arg(actionTitle, permission.title)},
        });
    }
    return rows;
}

int VorlanexOnboardingModel::pendingPermissionActions() const {
    return static_cast<int>(std::count_if(m_permissions.begin(), m_permissions.end(),
                                          [](const auto& permission) { return permission.offersAction(); }));
}

bool VorlanexOnboardingModel::continueIsPrimary() const {
    return VorlanexOnboardingPager::continueIsPrimary(m_page == permissionsPage, pendingPermissionActions());
}

void VorlanexOnboardingModel::refresh() {
    if (!m_probe) return;
    m_permissions = m_probe();
    // Emitted even when the probe returns equal rows.
    Q_EMIT changed();
}

// The model is the timer's context, so a refresh still waiting when the model is destroyed is
// dropped.
void VorlanexOnboardingModel::refreshSoon() { QTimer::singleShot(0, this, &VorlanexOnboardingModel::refresh); }

void VorlanexOnboardingModel::runAction(const QString& id) {
    const auto row = std::find_if(m_permissions.begin(), m_permissions.end(),
                                  [&](const auto& permission) { return permission.id == id; });
    // Checked again here because QML may hold an older row. If ids repeat, the first row alone
    // decides.
    if (row == m_permissions.end() || !row->offersAction()) return;
    // A refresh replaces m_permissions and would destroy the function while it runs, so a copy is
    // called.
    const auto action = row->action;  // the action may refresh the rows
    action(*this);
}

void VorlanexOnboardingModel::openSystemSettings(const QString& address, const URLOpener& open) {
    const QUrl url(address, QUrl::StrictMode);
    // Text without a scheme, such as "settings/privacy", parses as a relative URL and is dropped
    // here.
    if (address.isEmpty() || !url.isValid() || url.isRelative()) return;
    open(url);
}

bool VorlanexOnboardingModel::openWithDesktop(const QUrl& url) { return QDesktopServices::openUrl(url); }

}  // namespace vorlanex

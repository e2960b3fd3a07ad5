/*
 * Holds the process's shared updater and drives the framework that its environment supplies. A
 * start resolves the setup, then makes the delegates, then the framework, and marks the updater
 * running last; a refused setup or a failure leaves a disabled reason for the views instead. From
 * then on queued calls copy the framework's state into the updater's own fields, while the
 * reminder delegate writes the pending version directly. That version decides the menu title and
 * can let a check begin. The environment has to be configured before the start that reads it.
 */
#include "VorlanexUpdates/VorlanexUpdater.hpp"

#include "VorlanexUpdates/UpdaterSetup.hpp"

namespace vorlanex {
namespace {

// Lives as long as the process: never destroyed, so nothing of it outlives the application object
// at exit.
VorlanexUpdater*& sharedSlot() {
    static VorlanexUpdater* updater = nullptr;
    return updater;
}

}  // namespace

GentleReminderDelegate::GentleReminderDelegate(VorlanexUpdater& owner) : m_owner(&owner) {}

bool GentleReminderDelegate::shouldHandleShowingScheduledUpdate(const AppcastItem&, bool immediateFocus) const {
    if (immediateFocus) return true;
    // An owner already destroyed and an unset hasTaskbarButton both count as no taskbar button, so
    // the answer is false.
    return m_owner && m_owner->m_environment.hasTaskbarButton && m_owner->m_environment.hasTaskbarButton();
}

void GentleReminderDelegate::willHandleShowingUpdate(bool handleShowingUpdate, const AppcastItem& update) {
    // Only an update that the framework is not showing itself becomes pending.
    if (handleShowingUpdate || !m_owner) return;
    m_owner->setPendingUpdateVersion(update.displayVersionString);
}

void GentleReminderDelegate::didReceiveUserAttention(const AppcastItem&) {
    if (m_owner) m_owner->setPendingUpdateVersion(std::nullopt);
}

void GentleReminderDelegate::willFinishUpdateSession() {
    // The user's attention may have cleared the version already; the setter then finds no change
    // and emits nothing.
    if (m_owner) m_owner->setPendingUpdateVersion(std::nullopt);
}

VorlanexUpdater::VorlanexUpdater(Environment environment, QObject* parent)
    : QObject(parent),
      m_environment(std::move(environment)),
      m_log(VORLANEX_MAKER_ID ".updates", "updater") {}

// Members are destroyed in reverse order of declaration, so the framework goes before the two
// delegates it was made with. Keep m_framework declared after them.
VorlanexUpdater::~VorlanexUpdater() = default;

VorlanexUpdater& VorlanexUpdater::shared() {
    auto& slot = sharedSlot();
    if (!slot) slot = new VorlanexUpdater(Environment{});
    return *slot;
}

void VorlanexUpdater::configureShared(Environment environment) { shared().m_environment = std::move(environment); }

VorlanexUpdater& VorlanexUpdater::start(const std::optional<QUrl>& feedURL) {
    VorlanexUpdater& updater = shared();
    // Calling an empty std::function would throw, so an environment without info passes an empty
    // map to the setup.
    updater.start(feedURL, updater.m_environment.info ? updater.m_environment.info() : QVariantMap{});
    return updater;
}

QVariantMap VorlanexUpdater::buildInfo() {
    QVariantMap info;
    if (const QString feed = QStringLiteral(VORLANEX_UPDATES_FEED_URL); !feed.isEmpty())
        info.insert(QString::fromLatin1(UpdaterSetup::feedURLKey), feed);
    if (const QString key = QStringLiteral(VORLANEX_UPDATES_PUBLIC_KEY); !key.isEmpty())
        info.insert(QString::fromLatin1(UpdaterSetup::publicKeyKey), key);
    return info;
}

void VorlanexUpdater::start(const std::optional<QUrl>& feedURL, const QVariantMap& info) {
    // The test is for a framework, not for running: one that was made but failed to start also
    // ends later calls here, while a refused setup or a missing factory leaves the way open for
    // another start.
    if (m_framework) return;
    const UpdaterSetup setup = UpdaterSetup::resolve(info, feedURL);
    if (!setup.isReady()) {
        setDisabledReason(setup.reason());
        m_log.notice("Auto-updates disabled: {}", {beamwisp::LogValue::publicText(setup.reason().toStdString())});
        return;
    }
    // Both delegates must exist before makeFramework, which takes them by reference, and they are
    // members so that they last as long as the framework.
    m_feedDelegate = std::make_unique<FeedURLDelegate>(setup.feedURL().toString(QUrl::FullyEncoded));
    m_reminderDelegate = std::make_unique<GentleReminderDelegate>(*this);
    if (m_environment.makeFramework)
        m_framework = m_environment.makeFramework(*m_feedDelegate, *m_reminderDelegate, info);
    if (!m_framework) {
        const QString reason = QStringLiteral("no update framework in this program");
        setDisabledReason(QString::fromLatin1(failedToStartPrefix) + reason);
        m_log.error("The updater failed to start: {}", {beamwisp::LogValue::publicText(reason.toStdString())});
        return;
    }
    const auto started = m_framework->startUpdater();
    if (!started) {
        setDisabledReason(QString::fromLatin1(failedToStartPrefix) + started.error());
        m_log.error("The updater failed to start: {}", {beamwisp::LogValue::publicText(started.error().toStdString())});
        return;
    }
    setRunning(true);
    // The reason starts out as notStartedReason, so a first successful start also emits
    // disabledReasonChanged.
    setDisabledReason(std::nullopt);
    mirrorFramework();
}

// The framework's values reach the properties through the event queue: the first ones arrive on a
// later turn of the loop, never before start returns.
void VorlanexUpdater::mirrorFramework() {
    // The raw pointer stays good in the queued calls: this object owns the framework, start does
    // not replace it once made, and Qt drops calls still queued for a destroyed receiver.
    UpdateFramework* framework = m_framework.get();
    // The value is read on delivery, not when the signal was sent. If it changes twice before the
    // loop turns, the first call takes the latest value and the second changes nothing.
    const auto canCheck = [this, framework] { setCanCheckForUpdates(framework->canCheckForUpdates()); };
    const auto lastCheck = [this, framework] { setLastUpdateCheckDate(framework->lastUpdateCheckDate()); };
    connect(framework, &UpdateFramework::canCheckForUpdatesChanged, this, canCheck, Qt::QueuedConnection);
    connect(framework, &UpdateFramework::lastUpdateCheckDateChanged, this, lastCheck, Qt::QueuedConnection);
    // The connections report changes only, so the values the framework already holds are fetched
    // once here.
    QMetaObject::invokeMethod(this, canCheck, Qt::QueuedConnection);
    QMetaObject::invokeMethod(this, lastCheck, Qt::QueuedConnection);
}

// A pending reminder lets the check through even while the framework says it cannot check.
void VorlanexUpdater::checkForUpdates() {
    if (!m_framework) return;
    // Asks the framework itself, because the mirrored field can be a turn of the event loop
    // behind.
    if (!m_framework->canCheckForUpdates() && !m_pendingUpdateVersion) return;
    if (m_environment.activate) m_environment.activate();
    m_framework->checkForUpdates();
}

std::optional<QString> VorlanexUpdater::pendingUpdateTitle() const {
    if (!m_pendingUpdateVersion) return std::nullopt;
    // A version of " 2.1 " is shown as "(2.1)", and one of spaces alone gets the title without
    // brackets.
    const QString version = m_pendingUpdateVersion->trimmed();
    if (version.isEmpty()) return QStringLiteral("Update Available\u2026");
    return QStringLiteral("Update Available (") + version + QStringLiteral(")\u2026");
}

bool VorlanexUpdater::automaticallyChecksForUpdates() const {
    return m_framework && m_framework->automaticallyChecksForUpdates();
}

void VorlanexUpdater::setAutomaticallyChecksForUpdates(bool on) {
    // Writing the value already in force emits neither signal, so the two are sent as a pair
    // around a real change.
    if (!m_framework || m_framework->automaticallyChecksForUpdates() == on) return;
    Q_EMIT automaticallyChecksForUpdatesWillChange();
    m_framework->setAutomaticallyChecksForUpdates(on);
    Q_EMIT automaticallyChecksForUpdatesChanged();
}

void VorlanexUpdater::setPendingUpdateVersion(std::optional<QString> version) {
    // No version and an empty version differ here: an empty one still counts as pending, and gives
    // the short title.
    if (version == m_pendingUpdateVersion) return;
    m_pendingUpdateVersion = std::move(version);
    Q_EMIT pendingUpdateVersionChanged();
}

// Like the setters around it, stores before emitting, so a handler that reads the getter sees the
// new value.
void VorlanexUpdater::setCanCheckForUpdates(bool can) {
    if (can == m_canCheckForUpdates) return;
    m_canCheckForUpdates = can;
    Q_EMIT canCheckForUpdatesChanged();
}

void VorlanexUpdater::setLastUpdateCheckDate(std::optional<beamwisp::Date> date) {
    if (date == m_lastUpdateCheckDate) return;
    m_lastUpdateCheckDate = date;
    Q_EMIT lastUpdateCheckDateChanged();
}

void VorlanexUpdater::setRunning(bool running) {
    if (running == m_isRunning) return;
    m_isRunning = running;
    Q_EMIT isRunningChanged();
}

void VorlanexUpdater::setDisabledReason(std::optional<QString> reason) {
    if (reason == m_disabledReason) return;
    m_disabledReason = std::move(reason);
    Q_EMIT disabledReasonChanged();
}

}  // namespace vorlanex

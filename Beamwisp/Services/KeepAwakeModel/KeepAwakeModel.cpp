/*
 * Takes the user's actions on the main thread, hands them to the controller with the clock's
 * current time, and then refreshes. Change signals go out at once, except during a refresh, when
 * they are held and sent on a later turn of the main queue. Preferences such as the automatic
 * switch are written to the defaults, while changes to a running manual session go to the
 * controller alone.
 */
#include "Beamwisp/Services/KeepAwakeModel/KeepAwakeModel.hpp"

#include "BeamwispKit/Alerts/AlertDefaults.hpp"
#include "BeamwispKit/Panel/PanelDefaults.hpp"
#include "BeamwispKit/Preferences/BeamwispDefaults.hpp"
#include "Foundation/Log.hpp"
#include "Foundation/UserDefaults.hpp"

#include <QPointer>

#include <algorithm>
#include <cstdlib>

namespace beamwisp {
namespace {

// The old key moves before anything is registered: its test asks whether a value is stored.
LiveSettings preparedSettings(UserDefaults& defaults) {
    PanelDefaults::migrateAutomaticMode(defaults);
    defaults.registerDefaults(BeamwispDefaults::registration());
    defaults.registerDefaults(PanelDefaults::registration());
    defaults.registerDefaults(AlertDefaults::registration());
    // Loaded last, so settings nobody has stored come out with their registered defaults.
    return LiveSettings::load(defaults);
}

}  // namespace

KeepAwakeModel::KeepAwakeModel(std::shared_ptr<PowerAssertionProviding> assertions, UserDefaults& defaults,
                               KeepAwakeSystem system, bool isLive, QObject* parent)
    : QObject(parent),
      m_system(system),
      m_defaults(defaults),
      m_isLive(isLive),
      m_settings(preparedSettings(defaults)),
      m_safety(m_settings.safety),
      m_engine(std::move(assertions)) {
    // The initialiser of m_settings has already registered the defaults this reads. No signal is
    // sent, as nothing can be connected during construction.
    m_automaticEnabled = m_defaults.boolValue(BeamwispDefaults::automaticRules);
    m_controller.setAutomaticEnabled(m_automaticEnabled, m_system.clock.now());
}

KeepAwakeModel::~KeepAwakeModel() {
    // The sources are stopped only if the model was started.
    if (!m_started) return;
    m_system.power.stop();
    m_system.thermal.stop();
    m_system.clockChanges.stop();
    if (m_system.events) m_system.events->stop();
}

// If one refresh reports signals X, Y and X again, the held list is X, Y: each is told once, in
// the order of its first change.
void KeepAwakeModel::notify(Signal changed) {
    if (!m_isRefreshing) {
        Q_EMIT(this->*changed)();
        return;
    }
    if (std::find(m_heldChanges.begin(), m_heldChanges.end(), changed) == m_heldChanges.end()) {
        m_heldChanges.push_back(changed);
    }
}

void KeepAwakeModel::tellHeldChanges() {
    if (m_heldChanges.empty()) return;
    // The exchange empties the list before the signals go out, so changes made by their receivers
    // are collected afresh.
    post([changes = std::exchange(m_heldChanges, {})](KeepAwakeModel& model) {
        for (const Signal changed : changes) Q_EMIT(model.*changed)();
    });
}

void KeepAwakeModel::post(std::function<void(KeepAwakeModel&)> work) {
    // The guarded pointer turns the work into nothing if the model is destroyed before its turn
    // comes.
    m_system.mainQueue.async([model = QPointer<KeepAwakeModel>(this), work = std::move(work)] {
        if (model) work(*model);
    });
}

void KeepAwakeModel::requireMainThread() const {
    if (m_system.mainQueue.isMainThread()) return;
    Logger("keep-awake").fault("The keep-awake model was used off the main thread");
    // The state has no lock, so going on from another thread could corrupt it; the process ends
    // after the log entry.
    std::abort();
}

std::function<void()> KeepAwakeModel::handler(void (KeepAwakeModel::*member)()) {
    return [model = QPointer<KeepAwakeModel>(this), member] {
        // Checked before the thread test, which needs a living model.
        if (!model) return;
        model->requireMainThread();
        (model.data()->*member)();
    };
}

void KeepAwakeModel::setPanelFocus(std::optional<PanelFocus> focus) {
    requireMainThread();
    assign(m_panelFocus, focus, &KeepAwakeModel::panelFocusChanged);
}

void KeepAwakeModel::setAutomationConfigured(bool configured) {
    requireMainThread();
    assign(m_automationConfigured, configured, &KeepAwakeModel::automationConfiguredChanged);
}

void KeepAwakeModel::setOnAutomaticHolderRemoved(std::function<void(const Holder&)> handler) {
    m_onAutomaticHolderRemoved = std::move(handler);
}

std::optional<Holder> KeepAwakeModel::manualHolder() const {
    const auto& holders = m_state.holders();
    const auto found = std::find_if(holders.begin(), holders.end(),
                                    [](const Holder& holder) { return holder.kind == HolderKind::manual; });
    if (found != holders.end()) return *found;
    // Reached when the state lists no manual holder; the controller may still have one.
    return m_controller.manual();
}

bool KeepAwakeModel::hasAutomaticHolders() const {
    const auto& holders = m_state.holders();
    return std::any_of(holders.begin(), holders.end(), [](const Holder& holder) { return holder.kind.isAutomatic(); });
}

// Any one condition is enough. Automation that is off still shows the switch, so that it can be
// turned on again.
bool KeepAwakeModel::showsAutomationSwitch() const {
    return m_automationConfigured || !m_automaticEnabled || hasAutomaticHolders() ||
           !m_ignoredAutomaticHolders.empty() || automaticPaused();
}

void KeepAwakeModel::start(const AwakeDuration& duration) { start(duration, std::nullopt); }

void KeepAwakeModel::start(const AwakeDuration& duration, std::optional<bool> keepDisplayOn) {
    requireMainThread();
    if (!keepDisplayOn) {
        // Without an explicit choice, a restart keeps the display choice of the running session;
        // the setting counts only when none runs. It is read before startManual changes the
        // session.
        const auto running = m_controller.manual();
        keepDisplayOn = running ? running->wantsDisplay : m_settings.keepDisplayOn;
    }
    m_controller.startManual(duration, *keepDisplayOn, m_system.clock.now());
    setPanelFocus(std::nullopt);
    refresh();
}

// Returns true when a session was started and false when one was stopped. The starting branch
// needs no refresh of its own, since start does it.
bool KeepAwakeModel::toggle() {
    requireMainThread();
    if (!m_controller.manual()) {
        start(m_settings.defaultDuration);
        return true;
    }
    m_controller.stopManual(m_system.clock.now(), stoppedReason);
    refresh();
    return false;
}

void KeepAwakeModel::removeHolder(const Holder& holder, bool userInitiated) {
    requireMainThread();
    const Date now = m_system.clock.now();
    if (holder.kind.isAutomatic()) {
        m_controller.removeHolder(holder.id, userInitiated, now);
        // The handler is optional, and runs before the refresh below.
        if (m_onAutomaticHolderRemoved) m_onAutomaticHolderRemoved(holder);
    } else if (userInitiated) {
        // A manual session ended by the user takes the same path as toggle, with the same reason;
        // one ended otherwise is removed by its id.
        m_controller.stopManual(now, stoppedReason);
    } else {
        m_controller.removeHolder(holder.id, false, now);
    }
    refresh();
}

void KeepAwakeModel::extend(long long byMinutes) {
    requireMainThread();
    m_controller.extendManual(byMinutes, m_system.clock.now());
    refresh();
}

void KeepAwakeModel::setManualEnd(long long minutes) {
    requireMainThread();
    // Less than one minute leaves the end as it is, though the refresh still runs. 45 minutes put
    // the end 2700 seconds from now; converting before multiplying avoids integer overflow.
    if (minutes >= 1) {
        const Date now = m_system.clock.now();
        m_controller.setManualEnd(now.adding(static_cast<double>(minutes) * 60), now);
    }
    refresh();
}

void KeepAwakeModel::setKeepDisplayOn(bool on) {
    requireMainThread();
    if (!m_controller.manual()) {
        // The live settings follow through the defaults observer.
        m_defaults.set(BeamwispDefaults::keepDisplayOn, on);
        return;
    }
    // With a session running, only that session changes; the stored preference stays.
    m_controller.setManualDisplay(on, m_system.clock.now());
    refresh();
}

void KeepAwakeModel::setAutomaticEnabled(bool on) {
    requireMainThread();
    m_defaults.set(BeamwispDefaults::automaticRules, on);
    // Switching on what is already on resumes suspended automation. applyAutomaticEnabled would
    // not do it, because it returns early when the value is unchanged.
    if (on && m_automaticEnabled && m_controller.automaticSuspended()) {
        m_controller.resumeAutomatic(m_system.clock.now());
        refresh();
    }
    applyAutomaticEnabled(on);
}

// Applies the value without writing the defaults; repeating the current value does nothing.
void KeepAwakeModel::applyAutomaticEnabled(bool on) {
    requireMainThread();
    if (on == m_automaticEnabled) return;
    assign(m_automaticEnabled, on, &KeepAwakeModel::automaticEnabledChanged);
    m_controller.setAutomaticEnabled(on, m_system.clock.now());
    refresh();
}

void KeepAwakeModel::shutDown() {
    requireMainThread();
    // The pending wake goes first, so that no timed call follows the release.
    m_wake.reset();
    m_engine.releaseAll();
}

}  // namespace beamwisp

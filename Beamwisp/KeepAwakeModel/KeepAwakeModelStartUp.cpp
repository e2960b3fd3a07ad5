#include "Beamwisp/KeepAwakeModel/KeepAwakeModel.hpp"

#include "BeamwispKit/Preferences/BeamwispDefaults.hpp"
#include "BeamwispKit/Sessions/PersistedSession.hpp"
#include "Foundation/Log.hpp"
#include "Foundation/UserDefaults.hpp"

namespace beamwisp {

void KeepAwakeModel::startUp() {
    if (!m_isLive || m_started) return;
    requireMainThread();
    m_started = true;
    assign(m_power, m_system.power.currentReading(), &KeepAwakeModel::powerChanged);
    m_system.power.start(handler(&KeepAwakeModel::powerSourceDidChange));

    // Writes from any thread arrive here at most once per main-loop turn.
    m_settingsObserver = std::make_unique<CoalescedDefaultsObserver>(
        m_defaults, m_defaults.notificationCenter(),
        [&queue = m_system.mainQueue](CoalescedDefaultsObserver::Work work) { queue.async(std::move(work)); },
        handler(&KeepAwakeModel::defaultsDidChange));
    m_system.clockChanges.start([changed = handler(&KeepAwakeModel::clockDidChange)](ClockChange) { changed(); });
    if (m_system.events) {
        m_system.events->start([woke = handler(&KeepAwakeModel::systemDidWake),
                                locked = handler(&KeepAwakeModel::screenDidLock)](SystemEvent event) {
            if (event == SystemEvent::didWake) woke();
            if (event == SystemEvent::screenLocked) locked();
        });
    }

    restoreSavedState(m_system.clock.now());
    refresh();
}

void KeepAwakeModel::powerSourceDidChange() {
    const PowerReading reading = m_system.power.currentReading();
    if (reading == m_power) return;
    assign(m_power, reading, &KeepAwakeModel::powerChanged);
    refresh();
}

void KeepAwakeModel::defaultsDidChange() {
    applyAutomaticEnabled(m_defaults.boolValue(BeamwispDefaults::automaticRules));
    LiveSettings loaded = LiveSettings::load(m_defaults);
    if (loaded == m_settings) return;
    m_safety.setSettings(loaded.safety);
    assign(m_settings, std::move(loaded), &KeepAwakeModel::settingsChanged);
    refresh();
}

// With nothing kept awake there is nothing to pause, so the thermal zones are read only while
// something is: at once when the first holder comes, and no more once the last one goes.
void KeepAwakeModel::followThermal(Date now) {
    const bool needed = m_started && !m_controller.activeHolders(now).empty();
    if (needed == m_system.thermal.isStarted()) return;
    if (!needed) {
        m_system.thermal.stop();
        return;
    }
    m_system.thermal.start(handler(&KeepAwakeModel::thermalStateDidChange));
    assign(m_thermal, m_system.thermal.currentLevel(), &KeepAwakeModel::thermalChanged);
}

void KeepAwakeModel::thermalStateDidChange() {
    assign(m_thermal, m_system.thermal.currentLevel(), &KeepAwakeModel::thermalChanged);
    refresh();
}

// A set clock or a new zone moves every deadline and the next midnight.
void KeepAwakeModel::clockDidChange() { refresh(); }

// Deadlines that passed during sleep are handled at once.
void KeepAwakeModel::systemDidWake() {
    assign(m_power, m_system.power.currentReading(), &KeepAwakeModel::powerChanged);
    refresh();
}

// Locking ends only the user's own session; automatic holders stay.
void KeepAwakeModel::screenDidLock() {
    if (!m_settings.endOnLock || !m_controller.manual()) return;
    m_controller.stopManual(m_system.clock.now(), screenLockedReason);
    refresh();
}

void KeepAwakeModel::restoreSavedState(Date now) {
    if (const auto stored = m_defaults.object(BeamwispDefaults::automaticSuspendedUntil)) {
        if (const Date* until = stored->asDate()) m_controller.restoreAutomaticSuspension(*until, now);
    }
    bool restored = false;
    if (m_settings.resumeAfterRelaunch) {
        const auto saved = PersistedSession::decode(m_defaults.data(BeamwispDefaults::savedSession));
        if (const auto session = saved ? saved->restorable(now) : std::nullopt) {
            m_controller.restoreManual(*session, now);
            restored = true;
        }
    }
    if (!restored && m_settings.startOnLaunch) {
        m_controller.startManual(m_settings.defaultDuration, m_settings.keepDisplayOn, now);
    }
}

// What was last written is remembered even by a model that writes nothing, and only after a write
// that succeeded, so a failed one is tried again at the next refresh.
void KeepAwakeModel::persistSession() {
    const auto manual = m_controller.manual();
    const std::optional<AwakeSession> session = manual ? manual->session() : std::nullopt;
    if ((!m_lastPersisted || *m_lastPersisted != session) && (!m_isLive || writeSavedSession(session))) {
        m_lastPersisted = session;
    }
    const std::optional<Date> suspension = m_controller.automaticSuspendedUntil();
    if ((!m_lastPersistedSuspension || *m_lastPersistedSuspension != suspension) &&
        (!m_isLive || writeSavedSuspension(suspension))) {
        m_lastPersistedSuspension = suspension;
    }
}

// A session that cannot be encoded removes the key, so no older session is left behind.
bool KeepAwakeModel::writeSavedSession(const std::optional<AwakeSession>& session) {
    const auto data = session ? PersistedSession{*session}.encoded() : std::nullopt;
    return writeDefault(BeamwispDefaults::savedSession, data ? std::optional<PropertyListValue>(*data) : std::nullopt);
}

bool KeepAwakeModel::writeSavedSuspension(std::optional<Date> until) {
    return writeDefault(BeamwispDefaults::automaticSuspendedUntil,
                        until ? std::optional<PropertyListValue>(*until) : std::nullopt);
}

// The store's failure (a full disk, say) is logged and leaves the keep-awake state alone.
bool KeepAwakeModel::writeDefault(const char* key, const std::optional<PropertyListValue>& value) {
    try {
        if (value) {
            m_defaults.set(key, *value);
        } else {
            m_defaults.removeObject(key);
        }
        return true;
    } catch (const std::exception& error) {
        Logger("keep-awake")
            .error("Couldn't save {}: {}", {LogValue::publicText(key), LogValue::publicText(error.what())});
        return false;
    }
}

}  // namespace beamwisp

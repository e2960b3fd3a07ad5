#include "Beamwisp/Services/KeepAwakeModel/KeepAwakeModel.hpp"

#include "BeamwispKit/Preferences/BeamwispDefaults.hpp"
#include "BeamwispKit/Sessions/PersistedSession.hpp"
#include "Foundation/Log.hpp"
#include "Foundation/UniqueFd.hpp"
#include "Foundation/UserContext.hpp"
#include "Foundation/UserDefaults.hpp"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>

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

    // A lock the system dropped, or its power service coming back, is seen at once.
    if (m_system.assertionWatch) m_system.assertionWatch->start(handler(&KeepAwakeModel::refresh));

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
    Q_EMIT didWake();
}

// Locking ends only the user's own session; automatic holders stay.
void KeepAwakeModel::screenDidLock() {
    if (!m_settings.endOnLock || !m_controller.manual()) return;
    m_controller.stopManual(m_system.clock.now(), screenLockedReason);
    refresh();
}

void KeepAwakeModel::restoreSavedState(Date now) {
    if (const auto stored = m_defaults.object(BeamwispDefaults::automaticSuspendedUntil)) {
        const Calendar calendar = UserContext::current().calendar();
        if (const Date* until = stored->asDate()) {
            if (KeepAwakeController::suspensionEndsTooFarAhead(*until, now, calendar)) {
                Logger("keep-awake").error("Dropped a saved suspension that ends later than any suspension can");
            }
            m_controller.restoreAutomaticSuspension(*until, now, calendar);
        }
    }
    bool restored = false;
    std::error_code noPermit;
    const bool permitted = m_system.sessionPermit.empty() || std::filesystem::exists(m_system.sessionPermit, noPermit);
    if (m_settings.resumeAfterRelaunch && permitted) {
        const auto saved = PersistedSession::decode(m_defaults.data(BeamwispDefaults::savedSession));
        if (saved && saved->session.endsTooFarAhead(now)) {
            Logger("keep-awake").error("Dropped a saved session that ends further ahead than any session can");
        }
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

// A session that cannot be encoded removes the key, so no older session is left behind. The
// permit goes first: whatever fails after, the session saved before cannot be restored.
bool KeepAwakeModel::writeSavedSession(const std::optional<AwakeSession>& session) {
    const std::filesystem::path& permit = m_system.sessionPermit;
    if (!permit.empty()) ::unlink(permit.c_str());
    const auto data = session ? PersistedSession{*session}.encoded() : std::nullopt;
    if (!writeDefault(BeamwispDefaults::savedSession, data ? std::optional<PropertyListValue>(*data) : std::nullopt)) {
        return false;
    }
    // Without the permit the session is not restored: failing here is on the safe side.
    if (data && !permit.empty()) {
        [[maybe_unused]] const auto made = UniqueFd::open(permit, O_WRONLY | O_CREAT | O_NOFOLLOW, 0600);
    }
    return true;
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
        m_toldDiskFull = false;
        return true;
    } catch (const std::exception& error) {
        Logger("keep-awake")
            .error("Couldn't save {}: {}", {LogValue::publicText(key), LogValue::publicText(error.what())});
        const auto* system = dynamic_cast<const std::system_error*>(&error);
        if (system && (system->code() == std::errc::no_space_on_device || system->code().value() == EDQUOT)) {
            tellDiskFull();
        }
        return false;
    }
}

void KeepAwakeModel::tellDiskFull() {
    if (m_toldDiskFull || !m_system.notifications) return;
    m_toldDiskFull = true;
    post([](KeepAwakeModel& model) {
        model.m_system.notifications->add(NotificationRequest{
            .identifier = diskFullIdentifier,
            .title = diskFullNotice,
            .body = "",
            .categoryIdentifier = "",
            .sound = false,
        });
    });
}

}  // namespace beamwisp

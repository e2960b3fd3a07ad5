/*
 * Keeps drives awake by passing work between the main thread and one serial queue. scheduleNext
 * picks the due drives, marks them, queues their touches and arms a single timer that calls it
 * again; changed settings, a changed awake state and new mounts lead back to it too. Queued jobs
 * work on copies of the volume list and the volume table. A cleanup job reports back to the main
 * queue, where finishCleanup rewrites the stored list and decides again whether mounts are
 * watched.
 */
#include "Beamwisp/Services/Drives/DriveKeepAliveService.hpp"

#include "Beamwisp/Services/KeepAwakeModel/KeepAwakeModel.hpp"
#include "BeamwispKit/Drives/DriveKeepAliveCleanup.hpp"
#include "BeamwispKit/Drives/DriveKeepAliveDefaults.hpp"
#include "BeamwispKit/Drives/DriveTouchFile.hpp"
#include "Foundation/AppIdentity.hpp"
#include "Foundation/Log.hpp"
#include "Foundation/UserDefaults.hpp"
#include "Linux/Volumes/DriveRead.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <exception>
#include <set>

namespace beamwisp {
namespace {

// The first service created takes this slot; a later one leaves it alone, and its destructor
// clears nothing.
DriveKeepAliveService* s_currentService = nullptr;

const Logger& driveLog() {
    static const Logger logger("drive-keepalive");
    return logger;
}

// Only a file or a link of ours is removed: a folder or device of that name is someone else's.
void removeTouchFile(const std::filesystem::path& volumeRoot) {
    const auto file = DriveTouchFile::url(volumeRoot);
    struct stat info {};
    // lstat does not follow links, so a link of that name is judged and removed itself, never its
    // target.
    if (::lstat(file.c_str(), &info) != 0) return;
    if (S_ISREG(info.st_mode) || S_ISLNK(info.st_mode)) ::unlink(file.c_str());
}

std::set<std::string> idsOf(const std::vector<KeptVolume>& volumes) {
    std::set<std::string> ids;
    for (const auto& volume : volumes) ids.insert(volume.id);
    return ids;
}

}  // namespace

DriveKeepAliveService::DriveKeepAliveService(KeepAwakeModel& model, UserDefaults& defaults, Surroundings surroundings)
    : m_model(model),
      m_defaults(defaults),
      m_surroundings(std::move(surroundings)),
      m_settings(DriveKeepAliveSettings::read(defaults)),
      m_isAwake(model.state().isAwake()),
      m_queue(std::string(appIdentifier()) + ".drive-keepalive") {
    if (!s_currentService) s_currentService = this;
    m_defaultsObserver = std::make_unique<CoalescedDefaultsObserver>(
        m_defaults, m_defaults.notificationCenter(),
        [&queue = m_surroundings.mainQueue](CoalescedDefaultsObserver::Work work) { queue.async(std::move(work)); },
        weakly(&DriveKeepAliveService::reloadSettings));
    m_stateObservation =
        std::make_unique<StateObservation>(model, m_surroundings.mainQueue, [this] { refreshAwake(); });
    // Watching starts before the cleanups are tried, so a drive mounted in between is still
    // noticed.
    followMounts();
    retryPendingCleanup();
    scheduleNext();
}

DriveKeepAliveService::~DriveKeepAliveService() {
    if (s_currentService == this) s_currentService = nullptr;
    m_defaultsObserver->invalidate();
    // The mounts object outlives the service, so the handler has to be taken off it here.
    if (m_watchingMounts) m_surroundings.mounts.stop();
}

DriveKeepAliveService* DriveKeepAliveService::current() { return s_currentService; }

std::function<void()> DriveKeepAliveService::weakly(void (DriveKeepAliveService::*work)()) {
    // The callback holds only a weak reference to m_alive and does nothing once the service is
    // gone. Checking first and calling afterwards is enough because callbacks and destructor share
    // the main thread.
    return [alive = std::weak_ptr<const bool>(m_alive), service = this, work] {
        if (alive.lock()) (service->*work)();
    };
}

void DriveKeepAliveService::reloadSettings() {
    DriveKeepAliveSettings updated = DriveKeepAliveSettings::read(m_defaults);
    if (updated == m_settings) return;
    // Needs both the old and the new settings, so it must run before m_settings is replaced.
    std::vector<KeptVolume> toClean = DriveKeepAliveCleanup::volumesToClean(m_settings, updated);
    m_settings = std::move(updated);
    // Failures of volumes no longer kept are forgotten.
    m_surroundings.results.retain(m_settings.enabled ? idsOf(m_settings.volumes) : std::set<std::string>{});
    // Queued before scheduleNext queues any touch, so on the serial queue these removals run
    // first.
    if (!toClean.empty()) cleanUpPending(std::move(toClean));
    m_schedule.prune(m_settings, m_isAwake);
    followMounts();
    scheduleNext();
}

// A safety pause counts as not awake. Leaving the active state forgets every last touch, so each
// kept drive is due as soon as it is active again.
void DriveKeepAliveService::refreshAwake() {
    const bool awake = m_model.state().isAwake();
    // A state change that leaves isAwake as it was ends here, with schedule and timer untouched.
    if (awake == m_isAwake) return;
    m_isAwake = awake;
    m_schedule.prune(m_settings, m_isAwake);
    followMounts();
    scheduleNext();
}

// A new mount can make a kept drive due or let a waiting cleanup run; with neither, every mount
// anywhere on the computer would wake the program for nothing.
void DriveKeepAliveService::followMounts() {
    const bool wanted = m_settings.isActive(m_isAwake) || !waitingCleanup().empty();
    // The notices may be started only while stopped; this comparison keeps starts and stops
    // paired.
    if (wanted == m_watchingMounts) return;
    m_watchingMounts = wanted;
    if (wanted) {
        m_surroundings.mounts.start(weakly(&DriveKeepAliveService::mounted));
    } else {
        m_surroundings.mounts.stop();
    }
}

// The notice does not say what was mounted, so both waiting cleanups and due drives are looked at.
// The watch must not be stopped from within its own notice; finishCleanup does that on a later
// turn of the main queue.
void DriveKeepAliveService::mounted() {
    retryPendingCleanup();
    scheduleNext();
}

// With minimumDelay at 1, a touch due in 0.2 seconds or already overdue gets a timer 1 second from
// now; one due in 90 seconds keeps its date.
Date DriveKeepAliveService::timerDate(Date next, Date now) { return std::max(next, now.adding(minimumDelay)); }

void DriveKeepAliveService::scheduleNext() {
    // The old timer goes first, so nothing stays armed when there is no next deadline.
    m_timer.reset();
    const Date now = m_surroundings.clock.now();
    const std::vector<KeptVolume> due = m_schedule.due(m_settings, m_isAwake, now);
    if (!due.empty()) {
        // Marked before anything is written, whatever the outcome: a drive that fails is tried
        // again one interval later, not in a tight loop.
        for (const auto& volume : due) m_schedule.mark(volume.id, now);
        // The job owns its list and table, but refers to the results, which must therefore live
        // until the queue has drained.
        m_queue.async([due, now, table = m_surroundings.volumes, &results = m_surroundings.results] {
            touchAll(due, now, table, results);
        });
    }
    // Asked after the marking above, so drives just queued count from now and are not reported as
    // due again.
    const std::optional<Date> next = m_schedule.nextDeadline(m_settings, m_isAwake, now);
    if (!next) return;
    m_timer = m_surroundings.clock.wake(timerDate(*next, now), weakly(&DriveKeepAliveService::scheduleNext));
}

void DriveKeepAliveService::touchAll(const std::vector<KeptVolume>& volumes, Date at, const VolumeTable& table,
                                     DriveTouchResults& results) {
    // Drives are touched one after another: a slow one delays those behind it, while a failing one
    // only yields a status, recorded under its id.
    for (const auto& volume : volumes) results.record(touch(volume, at, table), volume.id);
}

VolumeStatus DriveKeepAliveService::touch(const KeptVolume& volume, Date at, const VolumeTable& table) {
    // Looked up at the time of writing, because the drive may have gone or moved to another mount
    // point since it was queued.
    const auto root = mountedURL(volume, table);
    if (!root) return VolumeStatus::unmounted;
    if (isReadOnly(*root, table)) return VolumeStatus::readOnly;
    std::string problem;
    try {
        DriveTouchFile::write(*root, at);
        // Read back past the page cache, so the drive itself has to answer.
        if (const auto read = DriveRead::readThrough(DriveTouchFile::url(*root)); !read) problem = read.error().what();
    } catch (const std::exception& error) {
        problem = error.what();
    }
    if (problem.empty()) return VolumeStatus::ready;
    driveLog().error("Drive keep-alive couldn't write to {}: {}",
                     {LogValue::publicText(volume.name), LogValue::publicText(problem)});
    return VolumeStatus::failed;
}

std::optional<std::filesystem::path> DriveKeepAliveService::mountedURL(const KeptVolume& volume,
                                                                       const VolumeTable& volumes) {
    // Such an id comes from keptVolume for a volume without UUID; a UUID never begins with a
    // slash.
    const bool idIsPath = volume.id.starts_with('/');
    if (!idIsPath) {
        // A table that cannot be read is no final answer: the lookup by path below is still tried.
        if (const auto all = volumes.volumes()) {
            const auto found = std::find_if(all->begin(), all->end(),
                                            [&](const Volume& candidate) { return candidate.uuid == volume.id; });
            if (found != all->end()) return found->path;
        }
    }
    const auto atPath = volumes.volumeAt(volume.path);
    // Covers both a lookup that fails and one that finds no volume at the path.
    if (!atPath || !*atPath) return std::nullopt;
    const Volume& candidate = **atPath;
    // Guards against another drive at the old place: a kept id "A1" with path /mnt/x does not
    // match a volume at /mnt/x whose UUID is "B2", so nothing is written there.
    if (idIsPath || !candidate.uuid || candidate.uuid == volume.id) return candidate.path;
    return std::nullopt;
}

std::optional<KeptVolume> DriveKeepAliveService::keptVolume(const std::filesystem::path& chosen,
                                                            const VolumeTable& volumes) {
    const auto holding = volumes.volumeHolding(chosen);
    if (!holding || !*holding) return std::nullopt;
    const Volume& volume = **holding;
    // The id is the UUID, or the mount path when there is none: a volume at /media/usb without
    // UUID gets the id "/media/usb".
    return KeptVolume{volume.uuid.value_or(volume.path.string()), volume.name, volume.path.string(), std::nullopt};
}

bool DriveKeepAliveService::isReadOnly(const std::filesystem::path& volumeRoot, const VolumeTable& volumes) {
    return volumes.isReadOnly(volumeRoot);
}

// Decoded from the defaults at each call; no member holds a copy that could fall behind.
std::vector<KeptVolume> DriveKeepAliveService::storedPending() const {
    return KeptVolume::decode(m_defaults.data(DriveKeepAliveDefaults::pendingCleanup));
}

std::vector<KeptVolume> DriveKeepAliveService::waitingCleanup() const {
    return DriveKeepAliveCleanup::pending(storedPending(), {}, m_settings);
}

// The stored list itself is left as it is: the cleanup's bookkeeping rewrites it.
void DriveKeepAliveService::retryPendingCleanup() {
    std::vector<KeptVolume> pending = waitingCleanup();
    if (!pending.empty()) cleanUpPending(std::move(pending));
}

void DriveKeepAliveService::cleanUpPending(std::vector<KeptVolume> volumes) {
    // On the queue, `this` is only carried along: the job uses its own copies, and the service is
    // reached on the main queue after the check of `alive`.
    m_queue.async([volumes = std::move(volumes), table = m_surroundings.volumes, &mainQueue = m_surroundings.mainQueue,
                   alive = std::weak_ptr<const bool>(m_alive), this] {
        std::vector<KeptVolume> stillPending;
        for (const auto& volume : volumes) {
            if (const auto root = mountedURL(volume, table)) {
                removeTouchFile(*root);  // a failure counts as done: it is not retried
            } else {
                stillPending.push_back(volume);
            }
        }
        mainQueue.async([alive, this, stillPending = std::move(stillPending), volumes] {
            if (alive.lock()) finishCleanup(stillPending, volumes);
        });
    });
}

// Merges one cleanup's outcome into the stored list. With A and B stored, A and C attempted and C
// not mounted, A is dropped, B remains, and C is handed on as still pending.
void DriveKeepAliveService::finishCleanup(const std::vector<KeptVolume>& stillPending,
                                          const std::vector<KeptVolume>& attempted) {
    const std::set<std::string> tried = idsOf(attempted);
    // Read now, not when the job was queued, so entries stored meanwhile by another cleanup are
    // kept.
    std::vector<KeptVolume> remaining = storedPending();
    std::erase_if(remaining, [&](const KeptVolume& volume) { return tried.contains(volume.id); });
    // Uses the settings of this moment, which may have changed while the job ran.
    const std::vector<KeptVolume> updated = DriveKeepAliveCleanup::pending(remaining, stillPending, m_settings);
    const std::optional<Data> encoded = updated.empty() ? std::nullopt : KeptVolume::encode(updated);
    if (encoded) {
        m_defaults.set(DriveKeepAliveDefaults::pendingCleanup, *encoded);
    } else if (m_defaults.hasStoredValue(DriveKeepAliveDefaults::pendingCleanup)) {
        // An empty list is kept as no value at all, and the defaults are left alone when none is
        // stored.
        m_defaults.removeObject(DriveKeepAliveDefaults::pendingCleanup);
    }
    // The waiting list may just have emptied or grown, which decides whether mounts still matter.
    followMounts();
}

}  // namespace beamwisp

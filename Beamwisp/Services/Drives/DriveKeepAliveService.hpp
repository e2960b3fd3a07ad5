#pragma once

#include "Beamwisp/Services/Drives/MountNotices.hpp"
#include "Beamwisp/Services/KeepAwakeModel/StateObservation.hpp"
#include "Beamwisp/Services/Loop/SerialQueue.hpp"
#include "Beamwisp/Services/Loop/WallClock.hpp"
#include "BeamwispKit/Drives/DriveKeepAliveSchedule.hpp"
#include "BeamwispKit/Drives/DriveKeepAliveSettings.hpp"
#include "BeamwispKit/Drives/DriveTouchResults.hpp"
#include "BeamwispKit/Drives/VolumeStatus.hpp"
#include "BeamwispKit/Preferences/CoalescedDefaultsObserver.hpp"
#include "Foundation/MainQueue.hpp"
#include "Linux/Volumes/VolumeTable.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace beamwisp {

class KeepAwakeModel;
class UserDefaults;

// Keeps the drives on the user's list from sleeping: every few minutes it rewrites a small file
// at each kept drive's root and reads it back from the drive. It follows the drive settings, the
// keep-awake state (for the "while keeping awake" mode) and new mounts; when a drive leaves the
// list its file is removed, at once when it is mounted, else when it comes back (the list of those
// is kept in the defaults, so a restart does not forget them). Mounts are watched only while one
// can matter: while kept drives are being touched, or a file waits for its drive to come back.
//
// One per process, from creation to the end of the process: it has no stop. Main thread only;
// everything that touches a drive runs on its own serial queue.
class DriveKeepAliveService {
public:
    // The deadline timer never fires sooner than this after it is armed.
    static constexpr double minimumDelay = 1;

    struct Surroundings {
        WallClock& clock;
        MainQueue& mainQueue;
        VolumeTable volumes;
        MountNotices& mounts;  // outlives the service
        DriveTouchResults& results = DriveTouchResults::shared();
    };

    // Starts at once: reads the settings, follows the defaults, the model's state and new mounts,
    // retries the stored cleanups and touches what is due.
    DriveKeepAliveService(KeepAwakeModel& model, UserDefaults& defaults, Surroundings surroundings);
    ~DriveKeepAliveService();
    DriveKeepAliveService(const DriveKeepAliveService&) = delete;
    DriveKeepAliveService& operator=(const DriveKeepAliveService&) = delete;

    // The process's service while one exists.
    static DriveKeepAliveService* current();

    // Where the kept volume is mounted now: the volume with its UUID (when its id is one), else
    // the volume mounted at its path when that one's UUID agrees (an id made from a path, or a
    // volume without UUID, always agrees). Reads the mount table.
    static std::optional<std::filesystem::path> mountedURL(const KeptVolume& volume, const VolumeTable& volumes);
    // The volume holding a folder the user chose, as the list keeps it; none for the root file
    // system and for what cannot be read. No bookmark exists here: the UUID finds a drive again.
    static std::optional<KeptVolume> keptVolume(const std::filesystem::path& chosen, const VolumeTable& volumes);
    // The volume is mounted read-only, or its root cannot be written by this process.
    static bool isReadOnly(const std::filesystem::path& volumeRoot, const VolumeTable& volumes);
    // When the deadline timer fires for a next touch at `next`: no sooner than minimumDelay.
    static Date timerDate(Date next, Date now);

    // The queue of drive work; tests drain it by hand.
    SerialQueue& queue() { return m_queue; }

private:
    void reloadSettings();
    void refreshAwake();
    void followMounts();
    void mounted();
    void scheduleNext();
    void retryPendingCleanup();
    void cleanUpPending(std::vector<KeptVolume> volumes);
    void finishCleanup(const std::vector<KeptVolume>& stillPending, const std::vector<KeptVolume>& attempted);
    std::vector<KeptVolume> storedPending() const;
    // The drives whose files still wait to be removed when they come back.
    std::vector<KeptVolume> waitingCleanup() const;
    static void touchAll(const std::vector<KeptVolume>& volumes, Date at, const VolumeTable& table,
                         DriveTouchResults& results);
    static VolumeStatus touch(const KeptVolume& volume, Date at, const VolumeTable& table);
    std::function<void()> weakly(void (DriveKeepAliveService::*work)());

    KeepAwakeModel& m_model;
    UserDefaults& m_defaults;
    Surroundings m_surroundings;
    DriveKeepAliveSettings m_settings;
    DriveKeepAliveSchedule m_schedule;
    bool m_isAwake = false;
    bool m_watchingMounts = false;
    std::unique_ptr<WallClock::Wake> m_timer;
    std::unique_ptr<CoalescedDefaultsObserver> m_defaultsObserver;
    std::unique_ptr<StateObservation> m_stateObservation;
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
    SerialQueue m_queue;  // last: its remaining work runs before anything else goes
};

}  // namespace beamwisp

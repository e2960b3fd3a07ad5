/*
 * Edits the stored list of kept drives and pairs it with states computed in the background. Adding
 * and removing read the list from the defaults, change the copy and store it whole; they emit
 * nothing themselves, because the stored setting's change signal announces the new rows and starts
 * a new computation. Its result comes back through the main queue and is accepted only if no later
 * run has begun and the section still exists. Until then the rows show the states already held.
 */
#include "Beamwisp/Views/AdvancedSettings/DriveKeepAliveSectionModel.hpp"

#include "Beamwisp/Services/Drives/DriveKeepAliveService.hpp"
#include "Beamwisp/Views/Style/QtText.hpp"
#include "BeamwispKit/Drives/DriveKeepAliveDefaults.hpp"
#include "BeamwispKit/Drives/DriveKeepAliveMode.hpp"
#include "Foundation/MainQueue.hpp"
#include "Foundation/UserDefaults.hpp"

#include <QThreadPool>

#include <algorithm>

namespace beamwisp {

// Each function that needs the mount table carries its own copy, but `results` is captured by
// reference, so it must outlive every copy of the returned access, including those held by running
// computations.
DriveVolumeAccess DriveVolumeAccess::over(VolumeTable table, DriveTouchResults& results) {
    return {
        .keptVolume =
            [table](const std::filesystem::path& chosen) { return DriveKeepAliveService::keptVolume(chosen, table); },
        .mountedURL = [table](const KeptVolume& volume) { return DriveKeepAliveService::mountedURL(volume, table); },
        .isReadOnly =
            [table](const std::filesystem::path& root) { return DriveKeepAliveService::isReadOnly(root, table); },
        .lastTouchFailed = [&results](const std::string& id) { return results.lastTouchFailed(id); },
    };
}

DriveKeepAliveSectionModel::DriveKeepAliveSectionModel(UserDefaults& defaults, Surroundings surroundings,
                                                       QObject* parent)
    : QObject(parent),
      m_defaults(defaults),
      m_surroundings(std::move(surroundings)),
      m_enabled(StoredSetting::boolean(defaults, DriveKeepAliveDefaults::enabled, false, this)),
      m_mode(StoredSetting::string(defaults, DriveKeepAliveDefaults::mode,
                                   std::string(DriveKeepAliveMode(DriveKeepAliveMode::whileAwake).rawValue()), this)),
      m_interval(new SteppedSetting(StoredSetting::integer(defaults, DriveKeepAliveDefaults::interval, 4, nullptr),
                                    intervalLower, intervalUpper, 1, this)),
      m_volumes(new StoredSetting(defaults, DriveKeepAliveDefaults::volumes, PropertyListValue(Data{}), this)) {
    connect(m_mode, &StoredSetting::valueChanged, this, &DriveKeepAliveSectionModel::modeChanged);
    connect(m_interval, &SteppedSetting::valueChanged, this, &DriveKeepAliveSectionModel::intervalTitleChanged);
    // The first signal shows the new list at once with the states already held; the states of the
    // new list follow with a second signal when the computation ends.
    connect(m_volumes, &StoredSetting::valueChanged, this, [this] {
        Q_EMIT drivesChanged();
        refreshStatuses();
    });
    refreshStatuses();
}

// Whatever is still being computed finds no one to give its result to.
DriveKeepAliveSectionModel::~DriveKeepAliveSectionModel() = default;

DriveKeepAliveSectionModel::Statuses DriveKeepAliveSectionModel::statuses(const std::vector<KeptVolume>& volumes,
                                                                          const DriveVolumeAccess& access) {
    Statuses result;
    for (const auto& volume : volumes) {
        // Checked before the volume is looked up, so a repeated id costs no further file system
        // work.
        if (result.contains(volume.id)) continue;
        const auto root = access.mountedURL(volume);
        // Without a mounted root both later questions are skipped: there is no path to test, and a
        // drive that is not connected counts neither as read-only nor as failed.
        result.emplace(volume.id, VolumeStatus(root.has_value(), root && access.isReadOnly(*root),
                                               root && access.lastTouchFailed(volume.id)));
    }
    return result;
}

// The returned function keeps a reference to the queue, which must therefore outlive each task
// started through it.
DriveKeepAliveSectionModel::Background DriveKeepAliveSectionModel::pool(MainQueue& mainQueue) {
    return [&mainQueue](std::function<Statuses()> compute, std::function<void(Statuses)> apply) {
        QThreadPool::globalInstance()->start([&mainQueue, compute = std::move(compute), apply = std::move(apply)] {
            // The init capture runs `compute` here on the pool thread, before the closure is
            // queued; only `apply` waits for the main queue. Calling `compute` inside the closure
            // would move the slow work onto the main thread.
            mainQueue.async([apply, result = compute()]() mutable { apply(std::move(result)); });
        });
    };
}

std::vector<KeptVolume> DriveKeepAliveSectionModel::volumes() const {
    return KeptVolume::decode(m_defaults.data(DriveKeepAliveDefaults::volumes));
}

QVariantList DriveKeepAliveSectionModel::modes() const {
    QVariantList list;
    for (const auto mode : DriveKeepAliveMode::allCases())
        list.append(QVariantMap{{"title", qt(mode.title())}, {"value", qt(mode.rawValue())}});
    return list;
}

int DriveKeepAliveSectionModel::modeIndex() const {
    const auto mode = DriveKeepAliveMode::fromRawValue(m_mode->stringValue());
    // Uses the case's numeric value as its index, so the enum must be numbered from 0 in the order
    // of allCases, which chooseMode indexes.
    return mode ? static_cast<int>(static_cast<DriveKeepAliveMode::Case>(*mode)) : -1;
}

void DriveKeepAliveSectionModel::chooseMode(int index) {
    const auto cases = DriveKeepAliveMode::allCases();
    // Refuses -1 as well, the index modeIndex gives for an unknown stored text.
    if (index < 0 || index >= static_cast<int>(cases.size())) return;
    m_mode->store(std::string(cases[static_cast<std::size_t>(index)].rawValue()));
}

QString DriveKeepAliveSectionModel::intervalTitle() const {
    return QStringLiteral("Every %1 min").arg(m_interval->value());
}

QVariantList DriveKeepAliveSectionModel::drives() const {
    QVariantList rows;
    for (const auto& volume : volumes()) {
        const auto status = m_statuses.find(volume.id);
        // A drive just added has no state until its computation ends, and its caption stays empty
        // meanwhile.
        const auto caption = status != m_statuses.end() ? status->second.caption() : std::nullopt;
        const QString name = qt(volume.name);
        rows.append(QVariantMap{{"id", qt(volume.id)},
                                {"name", name},
                                {"path", qt(volume.path)},
                                {"caption", caption ? qt(*caption) : QString()},
                                {"removeLabel", QStringLiteral("Remove ") + name}});
    }
    return rows;
}

void DriveKeepAliveSectionModel::addDrives() {
    const auto chosen = m_surroundings.choose ? m_surroundings.choose() : std::nullopt;
    if (!chosen) return;
    std::vector<KeptVolume> list = volumes();
    bool refused = false;
    for (const auto& folder : *chosen) {
        auto volume = m_surroundings.volumes.keptVolume(folder);
        if (!volume) {
            refused = true;
            continue;
        }
        // Compares with the growing list, not just the stored one, so two chosen folders on the
        // same drive add it once.
        const bool kept =
            std::any_of(list.begin(), list.end(), [&](const KeptVolume& k) { return k.id == volume->id; });
        if (!kept) list.push_back(std::move(*volume));
    }
    const bool written = store(list);
    // Refused folders do not hold back the others: with three folders and one refused, two drives
    // can still be stored, and the beep sounds once.
    if ((refused || !written) && m_surroundings.beep) m_surroundings.beep();
}

void DriveKeepAliveSectionModel::remove(const QString& id) {
    std::vector<KeptVolume> list = volumes();
    std::erase_if(list, [key = id.toStdString()](const KeptVolume& volume) { return volume.id == key; });
    // An unknown id removes nothing, and the unchanged list is written back.
    if (!store(list) && m_surroundings.beep) m_surroundings.beep();
}

// Leaves the stored list as it was when the new one cannot be encoded or stored: writing empty
// data instead would lose every drive for one failure.
bool DriveKeepAliveSectionModel::store(const std::vector<KeptVolume>& list) {
    const auto data = KeptVolume::encode(list);
    if (!data) return false;
    try {
        m_volumes->store(*data);
    } catch (const std::exception&) {
        // A failed write becomes a false result, so that the callers can beep instead of letting
        // an exception leave an invokable method.
        return false;
    }
    return true;
}

void DriveKeepAliveSectionModel::refreshStatuses() {
    // The number rises before the work starts, which makes earlier runs outdated at once. If run 1
    // is still busy when run 2 begins, the counter reads 2 and the late result of run 1 is
    // dropped.
    const unsigned long run = ++*m_latestRun;
    if (!m_surroundings.background) return;
    // Holds copies of the list and the access and no `this`, since it runs off the main thread and
    // may outlast the section.
    m_surroundings.background([list = volumes(), access = m_surroundings.volumes] { return statuses(list, access); },
                              [this, run, latest = std::weak_ptr<unsigned long>(m_latestRun)](Statuses result) {
                                  const auto alive = latest.lock();
                                  // The weak pointer has to be tested before any member is
                                  // touched: once the section is destroyed the counter is gone and
                                  // `this` dangles. That destruction and this check both happen on
                                  // the main thread keeps the section from vanishing in between.
                                  if (!alive || *alive != run) return;
                                  m_statuses = std::move(result);
                                  Q_EMIT drivesChanged();
                              });
}

}  // namespace beamwisp

#pragma once

#include "Beamwisp/Views/Settings/SteppedSetting.hpp"
#include "Beamwisp/Views/Settings/StoredSetting.hpp"
#include "Beamwisp/Views/Settings/SystemBeep.hpp"
#include "BeamwispKit/Drives/DriveTouchResults.hpp"
#include "BeamwispKit/Drives/KeptVolume.hpp"
#include "BeamwispKit/Drives/VolumeStatus.hpp"
#include "Linux/Volumes/VolumeTable.hpp"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace beamwisp {

class MainQueue;
class UserDefaults;

// What the drive section asks about volumes: the drive service's three volume operations and the
// record of failed touches. All but keptVolume are called off the main thread.
struct DriveVolumeAccess {
    std::function<std::optional<KeptVolume>(const std::filesystem::path& chosen)> keptVolume;
    std::function<std::optional<std::filesystem::path>(const KeptVolume&)> mountedURL;
    std::function<bool(const std::filesystem::path& volumeRoot)> isReadOnly;
    std::function<bool(const std::string& id)> lastTouchFailed;

    // The drive service's operations over the mount table, and the shared touch results.
    static DriveVolumeAccess over(VolumeTable table, DriveTouchResults& results = DriveTouchResults::shared());
};

// The "Drives" section of the Advanced tab: drive keep-alive on or off, when it runs, how often,
// and the kept drives with the state of each. The list lives in the defaults only: every action
// reads it afresh and writes it whole. The states are computed off the main thread whenever the
// list changes (and when the section is made); only the latest computation's result is shown, so
// a slow older one never overwrites a newer one. Main thread only.
class DriveKeepAliveSectionModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the Advanced tab")
    Q_PROPERTY(StoredSetting* enabled READ enabled CONSTANT)
    Q_PROPERTY(QVariantList modes READ modes CONSTANT)
    Q_PROPERTY(int modeIndex READ modeIndex NOTIFY modeChanged)
    Q_PROPERTY(SteppedSetting* interval READ interval CONSTANT)
    Q_PROPERTY(QString intervalTitle READ intervalTitle NOTIFY intervalTitleChanged)
    // One map per kept drive, in stored order: id, name, path, caption (empty for none), removeLabel.
    Q_PROPERTY(QVariantList drives READ drives NOTIFY drivesChanged)
    Q_PROPERTY(QString header READ header CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString description READ description CONSTANT)
    Q_PROPERTY(QString modeTitle READ modeTitle CONSTANT)
    Q_PROPERTY(QString addTitle READ addTitle CONSTANT)
public:
    using Statuses = std::map<std::string, VolumeStatus>;
    // The folders the user chose; absent when the chooser was cancelled.
    using ChooseDrives = std::function<std::optional<std::vector<std::filesystem::path>>()>;
    // Runs `compute` off the main thread, then `apply` with its result on the main thread.
    using Background = std::function<void(std::function<Statuses()> compute, std::function<void(Statuses)> apply)>;

    struct Surroundings {
        DriveVolumeAccess volumes;
        ChooseDrives choose;
        Background background;
        Beep beep;
    };

    static constexpr int intervalLower = 1;
    static constexpr int intervalUpper = 30;

    // Starts the first computation of the states at once.
    DriveKeepAliveSectionModel(UserDefaults& defaults, Surroundings surroundings, QObject* parent = nullptr);
    ~DriveKeepAliveSectionModel() override;

    // Each volume's state, in list order: not connected, else read-only, else a failed last
    // touch, else ready. An id listed twice keeps its first state.
    static Statuses statuses(const std::vector<KeptVolume>& volumes, const DriveVolumeAccess& access);
    // A thread of Qt's pool computes, the main queue applies.
    static Background pool(MainQueue& mainQueue);

    StoredSetting* enabled() const { return m_enabled; }
    QVariantList modes() const;
    // The stored mode's place among the choices; -1 for a text that names none.
    int modeIndex() const;
    SteppedSetting* interval() const { return m_interval; }
    // "Every 4 min", from the interval as stored.
    QString intervalTitle() const;
    QVariantList drives() const;
    const Statuses& currentStatuses() const { return m_statuses; }
    std::vector<KeptVolume> volumes() const;

    QString header() const { return QStringLiteral("Drives"); }
    QString title() const { return QStringLiteral("Keep drives from sleeping"); }
    QString description() const { return QStringLiteral("Writes a tiny hidden file to each drive every few minutes."); }
    QString modeTitle() const { return QStringLiteral("When"); }
    QString addTitle() const { return QStringLiteral("Add Drive\u2026"); }

    Q_INVOKABLE void chooseMode(int index);
    // Asks for folders and adds the drive of each, each drive once; a folder on no usable drive is
    // refused with one beep for the whole choice. The list is written after every confirmed
    // choice. A list that cannot be written stays as stored, with a beep.
    Q_INVOKABLE void addDrives();
    // Removes every kept drive with this id.
    Q_INVOKABLE void remove(const QString& id);
    // Computes the states of the stored list anew.
    void refreshStatuses();

Q_SIGNALS:
    void modeChanged();
    void intervalTitleChanged();
    void drivesChanged();

private:
    // Returns whether the list was written.
    bool store(const std::vector<KeptVolume>& volumes);

    UserDefaults& m_defaults;
    Surroundings m_surroundings;
    StoredSetting* m_enabled;
    StoredSetting* m_mode;
    SteppedSetting* m_interval;
    StoredSetting* m_volumes;
    Statuses m_statuses;
    // The number of the latest computation; a result of any other is dropped. Shared with the
    // computations, which see the section gone when it expires.
    std::shared_ptr<unsigned long> m_latestRun = std::make_shared<unsigned long>(0);
};

}  // namespace beamwisp

#pragma once

#include "Beamwisp/Views/Settings/SteppedSetting.hpp"
#include "Beamwisp/Views/Settings/StoredSetting.hpp"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace beamwisp {

class KeepAwakeModel;
class UserDefaults;

// The Safety tab: the battery floor and stopping on battery (only on a computer with a battery),
// the heat pause, and the closed-lid section below them. While closed-lid mode is on, both pauses
// are always on: their switches show on and are disabled, and their stored values are kept for
// when the mode goes off again. The floor shows as stored and is written within 5...50.
// Main thread only.
class SafetySettingsModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the settings window")
    Q_PROPERTY(bool showsBattery READ showsBattery NOTIFY changed)
    Q_PROPERTY(bool closedLid READ closedLid NOTIFY changed)
    Q_PROPERTY(bool floorOn READ floorOn NOTIFY changed)
    Q_PROPERTY(bool showsFloor READ showsFloor NOTIFY changed)
    Q_PROPERTY(QString floorSwitchDescription READ floorSwitchDescription NOTIFY changed)
    Q_PROPERTY(SteppedSetting* floor READ floor CONSTANT)
    Q_PROPERTY(QString floorTitle READ floorTitle NOTIFY changed)
    Q_PROPERTY(QString floorDescription READ floorDescription NOTIFY changed)
    Q_PROPERTY(StoredSetting* stopOnBattery READ stopOnBattery CONSTANT)
    Q_PROPERTY(bool heatOn READ heatOn NOTIFY changed)
    Q_PROPERTY(QString heatDescription READ heatDescription NOTIFY changed)
    // The closed-lid section's model; null where the program has no closed-lid mode.
    Q_PROPERTY(QObject* closedLidSection READ closedLidSection CONSTANT)
    Q_PROPERTY(QString batteryHeader READ batteryHeader CONSTANT)
    Q_PROPERTY(QString floorSwitchTitle READ floorSwitchTitle CONSTANT)
    Q_PROPERTY(QString stopOnBatteryTitle READ stopOnBatteryTitle CONSTANT)
    Q_PROPERTY(QString temperatureHeader READ temperatureHeader CONSTANT)
    Q_PROPERTY(QString heatTitle READ heatTitle CONSTANT)
public:
    static constexpr int floorLower = 5;
    static constexpr int floorUpper = 50;
    static constexpr int floorStep = 5;

    SafetySettingsModel(UserDefaults& defaults, bool hasBattery, QObject* parent = nullptr);
    // Follows the model's power source for the Battery section; the model must outlive the tab.
    static SafetySettingsModel* following(UserDefaults& defaults, KeepAwakeModel& model, QObject* parent = nullptr);

    void setHasBattery(bool hasBattery);
    // Takes the closed-lid section's model as a child.
    void adoptClosedLidSection(QObject* section);

    bool showsBattery() const { return m_hasBattery; }
    bool closedLid() const { return m_closedLid->boolValue(); }
    // closedLid || the stored value.
    bool floorOn() const { return closedLid() || m_floorEnabled->boolValue(); }
    bool heatOn() const { return closedLid() || m_heatLimit->boolValue(); }
    bool showsFloor() const { return floorOn(); }
    QString floorSwitchDescription() const;
    SteppedSetting* floor() const { return m_floor; }
    // "Below 20%" and "Resumes when you plug in or reach 25%.", from the floor as stored.
    QString floorTitle() const;
    QString floorDescription() const;
    StoredSetting* stopOnBattery() const { return m_stopOnBattery; }
    QString heatDescription() const;
    QObject* closedLidSection() const { return m_closedLidSection; }

    QString batteryHeader() const { return QStringLiteral("Battery"); }
    QString floorSwitchTitle() const { return QStringLiteral("Pause on low battery"); }
    QString stopOnBatteryTitle() const { return QStringLiteral("Stop the session when switching to battery"); }
    QString temperatureHeader() const { return QStringLiteral("Temperature"); }
    QString heatTitle() const { return QStringLiteral("Pause when the computer is running hot"); }

    // The switches write their own key only, and nothing while closed-lid mode holds them on.
    Q_INVOKABLE void setFloorEnabled(bool on);
    Q_INVOKABLE void setHeatLimit(bool on);

Q_SIGNALS:
    void changed();

private:
    bool m_hasBattery;
    StoredSetting* m_floorEnabled;
    StoredSetting* m_heatLimit;
    StoredSetting* m_stopOnBattery;
    StoredSetting* m_closedLid;
    SteppedSetting* m_floor;
    QPointer<QObject> m_closedLidSection;
};

}  // namespace beamwisp

#pragma once

#include "Beamwisp/Views/RuleEditor/ConditionEditors.hpp"
#include "BeamwispKit/Automation/Condition.hpp"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace beamwisp {

// One condition of the rule editor: its kind's symbol and title, the controls of that kind, and
// the remove button. Every edit writes a whole condition of the row's kind through the binding:
// text fields as typed (an empty volume or device name as no name), the CPU values clamped, the
// app's choice and mode each keeping the other half. The kind never changes. Main thread only.
class ConditionRowModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the rule editor")
    Q_PROPERTY(QString kind READ kind CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString symbol READ symbol CONSTANT)
    Q_PROPERTY(QString processName READ processName WRITE setProcessName NOTIFY conditionChanged)
    Q_PROPERTY(QString deviceName READ deviceName WRITE setDeviceName NOTIFY conditionChanged)
    Q_PROPERTY(int cpuPercent READ cpuPercent WRITE setCPUPercent NOTIFY conditionChanged)
    Q_PROPERTY(int cpuMinutes READ cpuMinutes WRITE setCPUMinutes NOTIFY conditionChanged)
    Q_PROPERTY(QString cpuPercentLabel READ cpuPercentLabel NOTIFY conditionChanged)
    Q_PROPERTY(QString cpuMinutesLabel READ cpuMinutesLabel NOTIFY conditionChanged)
    Q_PROPERTY(QStringList appModes READ appModes CONSTANT)
    Q_PROPERTY(int appModeIndex READ appModeIndex WRITE setAppModeIndex NOTIFY conditionChanged)
    Q_PROPERTY(QString folderPath READ folderPath NOTIFY conditionChanged)
    Q_PROPERTY(QString folderTitle READ folderTitle NOTIFY conditionChanged)
    // The kind's editors; null for other kinds.
    Q_PROPERTY(WiFiEditorModel* wifi READ wifi CONSTANT)
    Q_PROPERTY(ScheduleEditorModel* schedule READ schedule CONSTANT)
    Q_PROPERTY(VolumeNameFieldModel* volume READ volume CONSTANT)
    Q_PROPERTY(AppChooserModel* app READ app CONSTANT)
    Q_PROPERTY(CalendarAccessNoteModel* calendarNote READ calendarNote CONSTANT)
    Q_PROPERTY(BluetoothAccessNoteModel* bluetoothNote READ bluetoothNote CONSTANT)
    Q_PROPERTY(QVariantMap texts READ texts CONSTANT)
public:
    static constexpr const char* folderMessage = "Choose a folder to watch for downloads and copies.";
    static constexpr const char* folderPrompt = "Watch Folder";

    // `remove` takes the condition out of the editor's list.
    ConditionRowModel(Binding<Condition> condition, std::function<void()> remove,
                      const ConditionEditorServices& services, QObject* parent = nullptr);

    Condition condition() const { return m_condition.get(); }
    QString kind() const;
    QString title() const;
    QString symbol() const;

    QString processName() const;
    void setProcessName(const QString& name);
    QString deviceName() const;
    void setDeviceName(const QString& name);
    int cpuPercent() const;
    void setCPUPercent(int percent);
    int cpuMinutes() const;
    void setCPUMinutes(int minutes);
    QString cpuPercentLabel() const;
    QString cpuMinutesLabel() const;
    QStringList appModes() const;
    int appModeIndex() const;
    void setAppModeIndex(int index);
    QString folderPath() const;
    // "No folder chosen", else the folder's display name.
    QString folderTitle() const;

    WiFiEditorModel* wifi() const { return m_wifi; }
    ScheduleEditorModel* schedule() const { return m_schedule; }
    VolumeNameFieldModel* volume() const { return m_volume; }
    AppChooserModel* app() const { return m_app; }
    CalendarAccessNoteModel* calendarNote() const { return m_calendarNote; }
    BluetoothAccessNoteModel* bluetoothNote() const { return m_bluetoothNote; }
    QVariantMap texts() const;

    // The folder chooser; a chosen folder is stored as given.
    Q_INVOKABLE void chooseFolder();
    Q_INVOKABLE void remove();

Q_SIGNALS:
    void conditionChanged();

private:
    void write(Condition condition);

    Binding<Condition> m_condition;
    std::function<void()> m_remove;
    const ConditionEditorServices& m_services;
    WiFiEditorModel* m_wifi = nullptr;
    ScheduleEditorModel* m_schedule = nullptr;
    VolumeNameFieldModel* m_volume = nullptr;
    AppChooserModel* m_app = nullptr;
    CalendarAccessNoteModel* m_calendarNote = nullptr;
    BluetoothAccessNoteModel* m_bluetoothNote = nullptr;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace beamwisp

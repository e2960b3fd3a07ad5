#pragma once

#include "Beamwisp/Views/SessionsSettings/DisplaySettingsModel.hpp"
#include "Beamwisp/Views/SessionsSettings/StopInSettingsModel.hpp"
#include "Beamwisp/Views/Settings/StoredSetting.hpp"
#include "Beamwisp/Views/Settings/SystemBeep.hpp"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace beamwisp {

class UserDefaults;

// The Sessions tab: the default duration, the two launch switches, the quick durations (the
// presets) and, below them, the Stop In row and the display section. The presets are read when
// the tab is made and written through savePresets on every change: sanitized, in the user's
// order, at most eight. Made afresh each time the tab is shown. Main thread only.
class DurationSettingsModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the settings window")
    Q_PROPERTY(StoredSetting* defaultDuration READ defaultDuration CONSTANT)
    Q_PROPERTY(StoredSetting* startOnLaunch READ startOnLaunch CONSTANT)
    Q_PROPERTY(StoredSetting* resumeAfterRelaunch READ resumeAfterRelaunch CONSTANT)
    Q_PROPERTY(StopInSettingsModel* stopIn READ stopIn CONSTANT)
    Q_PROPERTY(DisplaySettingsModel* display READ display CONSTANT)
    // The notification and session-end sections' model, where the window has them; else null.
    Q_PROPERTY(QObject* notifications READ notifications CONSTANT)
    // {label, value} per choice of the default-duration picker; "Indefinitely" first, and a
    // divider belongs after it.
    Q_PROPERTY(QVariantList durationChoices READ durationChoices NOTIFY choicesChanged)
    // The choice that the stored default duration names; -1 when none does.
    Q_PROPERTY(int durationIndex READ durationIndex NOTIFY choicesChanged)
    // {minutes, label, canMoveUp, canMoveDown, canRemove, moveUpHelp, moveDownHelp, removeHelp}.
    Q_PROPERTY(QVariantList presetRows READ presetRows NOTIFY presetsChanged)
    Q_PROPERTY(bool showsAddRow READ showsAddRow NOTIFY presetsChanged)
    Q_PROPERTY(bool canRestoreDefaults READ canRestoreDefaults NOTIFY presetsChanged)
    Q_PROPERTY(QString newPreset READ newPreset WRITE setNewPreset NOTIFY newPresetChanged)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY newPresetChanged)
    Q_PROPERTY(QString addPrompt READ addPrompt CONSTANT)
public:
    DurationSettingsModel(UserDefaults& defaults, Beep beep, QObject* parent = nullptr);

    StoredSetting* defaultDuration() const { return m_defaultDuration; }
    StoredSetting* startOnLaunch() const { return m_startOnLaunch; }
    StoredSetting* resumeAfterRelaunch() const { return m_resumeAfterRelaunch; }
    StopInSettingsModel* stopIn() const { return m_stopIn; }
    DisplaySettingsModel* display() const { return m_display; }
    QObject* notifications() const { return m_notifications; }
    // Takes the notification sections' model as a child; before the view reads the tab.
    void adoptNotifications(QObject* notifications);

    const std::vector<long long>& presets() const { return m_presets; }
    // The presets in order, then the stored default's minutes when they are not among them.
    std::vector<long long> choiceMinutes() const;
    QVariantList durationChoices() const;
    int durationIndex() const;
    Q_INVOKABLE void chooseDuration(int index);

    QVariantList presetRows() const;
    bool showsAddRow() const;
    bool canRestoreDefaults() const;
    QString newPreset() const { return m_newPreset; }
    void setNewPreset(const QString& text);
    bool canAdd() const;
    QString addPrompt() const;

    // Every change of the list comes through here.
    void savePresets(const std::vector<long long>& minutes);
    // Return in the field and "Add": beeps when the text reads as no duration.
    Q_INVOKABLE void addPreset();
    Q_INVOKABLE void movePreset(int index, int step);
    Q_INVOKABLE void removePreset(qint64 minutes);
    Q_INVOKABLE void restoreDefaultPresets();

    // "1 Hour 30 Minutes".
    static QString presetLabel(long long minutes);

Q_SIGNALS:
    void choicesChanged();
    void presetsChanged();
    void newPresetChanged();

private:
    UserDefaults& m_defaults;
    Beep m_beep;
    StoredSetting* m_defaultDuration;
    StoredSetting* m_startOnLaunch;
    StoredSetting* m_resumeAfterRelaunch;
    StopInSettingsModel* m_stopIn;
    DisplaySettingsModel* m_display;
    QObject* m_notifications = nullptr;
    std::vector<long long> m_presets;
    QString m_newPreset;
};

}  // namespace beamwisp

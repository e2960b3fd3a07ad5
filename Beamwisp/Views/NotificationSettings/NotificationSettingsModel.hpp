#pragma once

#include "Beamwisp/Views/NotificationSettings/NotificationAccess.hpp"
#include "Foundation/NotificationCenter.hpp"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace beamwisp {

class UserDefaults;

// The "Notifications" and "When a Session Ends" sections of the Sessions tab: four switches and a
// picker for the session notifications, the warning while notifications are off, what happens
// when a session runs out, and the end hook's editor with its test. Every control writes its
// user-defaults key at once; the texts and choices follow the store. Main thread only.
class NotificationSettingsModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the settings window")
    Q_PROPERTY(bool endingSoon READ endingSoon WRITE setEndingSoon NOTIFY storedChanged)
    Q_PROPERTY(bool reminder READ reminder WRITE setReminder NOTIFY storedChanged)
    Q_PROPERTY(bool safety READ safety WRITE setSafety NOTIFY storedChanged)
    // "1 Hour", "2 Hours", "4 Hours", "8 Hours"; the index of the stored hours, -1 for another.
    Q_PROPERTY(QStringList reminderChoices READ reminderChoices CONSTANT)
    Q_PROPERTY(int reminderIndex READ reminderIndex WRITE setReminderIndex NOTIFY storedChanged)
    Q_PROPERTY(bool denied READ denied NOTIFY deniedChanged)
    Q_PROPERTY(bool canOpenSettings READ canOpenSettings CONSTANT)
    // The end action's and the hook's captions; -1 while the stored text names no case. The hooks
    // offered are EndHook::offered for the stored one.
    Q_PROPERTY(QStringList endActionChoices READ endActionChoices CONSTANT)
    Q_PROPERTY(int endActionIndex READ endActionIndex WRITE setEndActionIndex NOTIFY storedChanged)
    Q_PROPERTY(QStringList endHookChoices READ endHookChoices NOTIFY storedChanged)
    Q_PROPERTY(int endHookIndex READ endHookIndex WRITE setEndHookIndex NOTIFY storedChanged)
    // The hook picker's second line: that a stored shortcut doesn't run here; empty otherwise.
    Q_PROPERTY(QString endHookNote READ endHookNote NOTIFY storedChanged)
    // "", "shortcutField", "shortcutPicker" or "command".
    Q_PROPERTY(QString editor READ editor NOTIFY editorChanged)
    Q_PROPERTY(QString endShortcut READ endShortcut WRITE setEndShortcut NOTIFY storedChanged)
    Q_PROPERTY(QStringList shortcutChoices READ shortcutChoices NOTIFY shortcutChoicesChanged)
    Q_PROPERTY(int shortcutIndex READ shortcutIndex NOTIFY shortcutChoicesChanged)
    Q_PROPERTY(QString commandDraft READ commandDraft WRITE setCommandDraft NOTIFY commandDraftChanged)
    Q_PROPERTY(bool commandFocused READ commandFocused WRITE setCommandFocused NOTIFY commandFocusedChanged)
    Q_PROPERTY(bool testing READ testing NOTIFY testChanged)
    Q_PROPERTY(QString caption READ caption NOTIFY testChanged)
    Q_PROPERTY(bool runNowEnabled READ runNowEnabled NOTIFY testChanged)
    // The fixed texts of the sections by name: titles, labels, second lines, placeholders, help.
    Q_PROPERTY(QVariantMap texts READ texts CONSTANT)

public:
    using State = NotificationAccess::State;
    // The slow work of the sections. Each runs its completion later, on the main thread; results
    // of a section that is gone by then are dropped.
    struct Services {
        std::function<void(std::string command, std::function<void(std::string line)>)> runTest;
        std::function<void(std::function<void(std::vector<std::string>)>)> listShortcuts;
        std::function<void(std::function<void(State)>)> readPermission;
        // Empty when the desktop has no notification settings to open: the button is hidden.
        std::function<void()> openSettings;
    };

    // Fixed texts the view shows.
    static constexpr const char* commandCaption =
        "Runs in zsh with BEAMWISP_EVENT and BEAMWISP_REASON set, for up to 30 seconds.";
    static constexpr const char* deniedTitle = "Notifications are off for Beamwisp";
    static constexpr const char* deniedDetail = "Turn them on in your desktop's notification settings.";
    static constexpr const char* openSettingsTitle = "Open Desktop Settings";

    // The store must outlive the sections.
    NotificationSettingsModel(UserDefaults& defaults, Services services, QObject* parent = nullptr);
    // The command editor goes with the sections: what was typed is kept.
    ~NotificationSettingsModel() override;

    bool endingSoon() const;
    void setEndingSoon(bool on);
    bool reminder() const;
    void setReminder(bool on);
    bool safety() const;
    void setSafety(bool on);
    QStringList reminderChoices() const;
    int reminderIndex() const;
    void setReminderIndex(int index);
    bool denied() const { return m_denied; }
    bool canOpenSettings() const { return static_cast<bool>(m_services.openSettings); }
    QStringList endActionChoices() const;
    int endActionIndex() const;
    void setEndActionIndex(int index);
    QStringList endHookChoices() const;
    int endHookIndex() const;
    void setEndHookIndex(int index);
    QString endHookNote() const;
    QString editor() const { return m_editor; }
    QString endShortcut() const;
    void setEndShortcut(const QString& name);
    QStringList shortcutChoices() const;
    int shortcutIndex() const;
    QString commandDraft() const { return m_commandDraft; }
    void setCommandDraft(const QString& draft);
    bool commandFocused() const { return m_commandFocused; }
    void setCommandFocused(bool focused);
    bool testing() const { return m_testing; }
    QString caption() const { return m_testResult.value_or(QString::fromUtf8(commandCaption)); }
    bool runNowEnabled() const;

    QVariantMap texts() const;
    QString shortcutPlaceholder() const;
    QString commandPlaceholder() const;
    QString runNowHelp() const;

    // Stores the draft when it differs from the stored command; untrimmed.
    Q_INVOKABLE void commitCommand();
    Q_INVOKABLE void runNow();
    // Reads the permission again: when the sections show and when the program becomes active.
    Q_INVOKABLE void refreshPermission();
    // Fetches the shortcut list while the hook is "shortcut" and no names are known yet.
    Q_INVOKABLE void loadShortcutsIfNeeded();
    Q_INVOKABLE void openSettings();

Q_SIGNALS:
    void storedChanged();
    void deniedChanged();
    void editorChanged();
    void shortcutChoicesChanged();
    void commandDraftChanged();
    void commandFocusedChanged();
    void testChanged();

private:
    std::string storedText(const char* key, const char* fallback) const;
    std::string storedCommand() const;
    QString editorFor(const std::string& hook) const;
    // The store changed: follows the hook's editor and, while the field is unfocused, the command.
    void storeChanged();

    UserDefaults& m_defaults;
    Services m_services;
    NotificationCenter::Token m_observation = 0;
    std::string m_hook;
    QString m_editor;
    bool m_denied = false;
    std::vector<std::string> m_shortcutNames;
    std::uint64_t m_shortcutRequest = 0;
    QString m_commandDraft;
    bool m_commandFocused = false;
    bool m_testing = false;
    std::optional<QString> m_testResult;
};

}  // namespace beamwisp

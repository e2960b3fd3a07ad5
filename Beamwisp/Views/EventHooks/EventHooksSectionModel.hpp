#pragma once

#include "BeamwispKit/EventHooks/EventHookSettings.hpp"
#include "Foundation/NotificationCenter.hpp"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace beamwisp {

class EventHookRowModel;
class UserDefaults;

// The "Run on Events" section: one row per event, each choosing nothing, a shortcut or a shell
// command. The section keeps the settings the rows show; a row's edit is written at once, the
// whole settings under "beamwisp.eventHooks", and only when the action changed. A change of the
// defaults from anywhere is read again, and replaces the settings when they differ. The user's
// shortcuts are listed once, the first time any action is a shortcut. Main thread only.
class EventHooksSectionModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the agents settings")
    Q_PROPERTY(QString header READ header CONSTANT)
    Q_PROPERTY(QString footer READ footer CONSTANT)
    Q_PROPERTY(QList<QObject*> rows READ rows CONSTANT)

public:
    // Lists the user's shortcuts and hands the names to the completion later, on the main thread.
    using ListShortcuts = std::function<void(std::function<void(std::vector<std::string>)>)>;

    static constexpr const char* footerText =
        "Runs in zsh for up to 30 seconds, with BEAMWISP_EVENT and BEAMWISP_REASON set; agents also get "
        "BEAMWISP_AGENT and BEAMWISP_FOLDER.";

    // Starts from the stored settings and no shortcut names. The store must outlive the section;
    // an empty `listShortcuts` lists nothing.
    EventHooksSectionModel(UserDefaults& defaults, ListShortcuts listShortcuts, QObject* parent = nullptr);
    // The rows go with the section: each one's draft is committed.
    ~EventHooksSectionModel() override;

    QString header() const { return QStringLiteral("Run on Events"); }
    QString footer() const { return QString::fromUtf8(footerText); }
    QList<QObject*> rows() const;
    EventHookRowModel& row(EventHookTrigger trigger) const;

    const EventHookSettings& settings() const { return m_settings; }
    const std::vector<std::string>& shortcutNames() const { return m_shortcutNames; }
    // Whether any action is a shortcut, whatever its value.
    bool usesShortcut() const;

    // A row's action; kind none with an empty value for a trigger without one.
    EventHookAction action(EventHookTrigger trigger) const { return m_settings.action(trigger); }
    // Stores the action and writes the whole settings, unless the trigger has that action already.
    void write(EventHookTrigger trigger, const EventHookAction& action);

    // The section shows: lists the shortcuts when an action uses one and none are known yet.
    Q_INVOKABLE void shown();

private:
    void defaultsChanged();
    void replace(EventHookSettings settings);
    void listShortcutsIfNeeded();

    UserDefaults& m_defaults;
    ListShortcuts m_listShortcuts;
    EventHookSettings m_settings;
    std::vector<std::string> m_shortcutNames;
    bool m_usesShortcut = false;
    std::uint64_t m_listing = 0;
    std::vector<EventHookRowModel*> m_rows;
    NotificationCenter::Token m_observation = 0;
};

}  // namespace beamwisp

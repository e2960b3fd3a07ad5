#pragma once

#include "Beamwisp/Views/Settings/StoredSetting.hpp"
#include "BeamwispKit/Agents/AgentSession.hpp"
#include "BeamwispKit/Agents/AgentSettings.hpp"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <string_view>
#include <vector>

namespace beamwisp {

class AgentWatch;
class UserDefaults;

// The "Coding Agents" section: the feature's switch, and while it is on the cool-down, the two
// notification switches, the sessions running now and each agent's choice (Keep Awake, Track
// Only, Ignore). The switches and the cool-down write their keys at once; the sessions and the
// choices shown are the agent watch's, which reads the keys again after a write. Main thread only.
class AgentsSettingsSectionModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the settings window")
    Q_PROPERTY(beamwisp::StoredSetting* enabled READ enabled CONSTANT)
    Q_PROPERTY(beamwisp::StoredSetting* notify READ notify CONSTANT)
    Q_PROPERTY(beamwisp::StoredSetting* recap READ recap CONSTANT)
    // "2 min", "5 min", "15 min"; the index of the stored cool-down, -1 for another.
    Q_PROPERTY(QStringList cooldownChoices READ cooldownChoices CONSTANT)
    Q_PROPERTY(int cooldownIndex READ cooldownIndex WRITE setCooldownIndex NOTIFY cooldownChanged)
    // One map per session in the watch's order: "id", "symbol", "tint" ("ember" or "secondary"),
    // "name", "folder" (empty for none), "state", "help" and "accessibleName".
    Q_PROPERTY(QVariantList sessions READ sessions NOTIFY sessionsChanged)
    // "Keep Awake", "Track Only", "Ignore".
    Q_PROPERTY(QStringList trackingChoices READ trackingChoices CONSTANT)
    // One map per catalogued agent in catalogue order: "id", "name" and "index" of its choice.
    Q_PROPERTY(QVariantList trackingRows READ trackingRows NOTIFY trackingChanged)
    // The fixed texts by name: titles, second lines, "No agents running", "Each Agent".
    Q_PROPERTY(QVariantMap texts READ texts CONSTANT)

public:
    // What the section reads of the agent watch; watchChanged() tells it to read again.
    struct Watch {
        std::function<std::vector<AgentSession>()> sessions;
        std::function<AgentSettings()> settings;
    };

    // The store must outlive the section.
    AgentsSettingsSectionModel(UserDefaults& defaults, Watch watch, QObject* parent = nullptr);
    // Over the program's agent watch, following its sessions and settings; the watch must outlive it.
    static AgentsSettingsSectionModel* following(UserDefaults& defaults, AgentWatch& watch, QObject* parent = nullptr);

    StoredSetting* enabled() const { return m_enabled; }
    StoredSetting* notify() const { return m_notify; }
    StoredSetting* recap() const { return m_recap; }
    QStringList cooldownChoices() const;
    int cooldownIndex() const;
    void setCooldownIndex(int index);
    QVariantList sessions() const { return m_sessions; }
    QStringList trackingChoices() const;
    QVariantList trackingRows() const { return m_trackingRows; }
    QVariantMap texts() const;

    // Stores the choice of `index` for the agent.
    Q_INVOKABLE void setTracking(const QString& agentID, int index);
    // Stores the choice for the agent under "beamwisp.agents.tracking": Keep Awake removes the
    // agent's entry, the others set it. A stored dictionary with any value that is not text is
    // started again from empty. Written even when nothing changed.
    static void storeTracking(UserDefaults& defaults, std::string_view agentID, AgentTracking tracking);

    // The watch's sessions or settings changed.
    void watchChanged();

    // The row of one session with its agent's choice.
    static QVariantMap sessionRow(const AgentSession& session, AgentTracking tracking);

Q_SIGNALS:
    void cooldownChanged();
    void sessionsChanged();
    void trackingChanged();

private:
    UserDefaults& m_defaults;
    Watch m_watch;
    StoredSetting* m_enabled;
    StoredSetting* m_cooldown;
    StoredSetting* m_notify;
    StoredSetting* m_recap;
    QVariantList m_sessions;
    QVariantList m_trackingRows;
};

}  // namespace beamwisp

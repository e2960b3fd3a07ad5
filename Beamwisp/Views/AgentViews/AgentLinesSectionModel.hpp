#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace beamwisp {

class AgentWatch;
class AppWindows;
class KeepAwakeModel;
class ProcessTable;

// The panel's agents block: a row for each session that needs the user and a line for every other
// live session, read again whenever the sessions, the agent settings or the keep-awake state
// change. Clock times are in the user's current calendar and locale. Main thread only.
class AgentLinesSectionModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the panel")
    Q_PROPERTY(bool visible READ visible NOTIFY changed)
    // Maps of "id", "pid", "title", "detail" and "showHelp".
    Q_PROPERTY(QVariantList needsYou READ needsYou NOTIFY changed)
    // Maps of "id", "working", "liveLine", "help", "status", "accessibleValue" and "canEnd".
    Q_PROPERTY(QVariantList lines READ lines NOTIFY changed)
public:
    // Everything given must outlive the block.
    AgentLinesSectionModel(AgentWatch& agents, KeepAwakeModel& model, const ProcessTable& processes,
                           AppWindows& windows, QObject* parent = nullptr);

    bool visible() const { return m_visible; }
    QVariantList needsYou() const { return m_needsYou; }
    QVariantList lines() const { return m_lines; }

    // Removes the session's holder as the user's choice, looked up now; nothing without one.
    Q_INVOKABLE void end(const QString& sessionID);
    // Brings the terminal that runs the process forward, or beeps.
    Q_INVOKABLE void showTerminal(int pid);

Q_SIGNALS:
    void changed();

private:
    void update();

    AgentWatch& m_agents;
    QPointer<KeepAwakeModel> m_model;
    const ProcessTable& m_processes;
    AppWindows& m_windows;
    bool m_visible = false;
    QVariantList m_needsYou;
    QVariantList m_lines;
};

}  // namespace beamwisp

/*
 * Holds the agents block as lists of maps for QML. Changes of the watch or the keep-awake model
 * lead to update, which gathers their present state, lets agentBlockLook decide the content and
 * converts the result. The three properties share one signal, emitted when at least one of them
 * differs. The two actions do not edit the lists, which change when one of the followed signals
 * arrives.
 */
#include "Beamwisp/Views/AgentViews/AgentLinesSectionModel.hpp"

#include "Beamwisp/Services/Agents/AgentWatch.hpp"
#include "Beamwisp/Services/KeepAwakeModel/KeepAwakeModel.hpp"
#include "Beamwisp/Views/AgentViews/AgentLinePresentation.hpp"
#include "Beamwisp/Views/AgentViews/TerminalActivation.hpp"
#include "Beamwisp/Views/Style/QtText.hpp"
#include "Foundation/UserContext.hpp"

#include <QVariantMap>

namespace beamwisp {

namespace {}  // namespace

AgentLinesSectionModel::AgentLinesSectionModel(AgentWatch& agents, KeepAwakeModel& model, const ProcessTable& processes,
                                               AppWindows& windows, QObject* parent)
    : QObject(parent),
      m_agents(agents),
      m_model(&model),
      m_processes(processes),
      m_windows(windows) {
    QObject::connect(&agents, &AgentWatch::sessionsChanged, this, &AgentLinesSectionModel::update);
    QObject::connect(&agents, &AgentWatch::settingsChanged, this, &AgentLinesSectionModel::update);
    QObject::connect(&agents, &AgentWatch::needingInputChanged, this, &AgentLinesSectionModel::update);
    QObject::connect(&model, &KeepAwakeModel::stateChanged, this, &AgentLinesSectionModel::update);
    // Fills the properties before the first outside signal. The signal this may emit reaches
    // nobody, since nothing can be connected to the section yet.
    update();
}

void AgentLinesSectionModel::end(const QString& sessionID) {
    // The guarded pointer turns null when the model is destroyed, and there is then nothing to
    // end.
    if (!m_model) return;
    // The holder is a copy, so removeHolder can change the model's list without pulling its own
    // argument away.
    if (const auto holder = agentHolder(m_model->state().holders(), sessionID.toStdString()))
        m_model->removeHolder(*holder, true);
}

void AgentLinesSectionModel::showTerminal(int pid) { activateTerminal(pid, m_processes, m_windows); }

void AgentLinesSectionModel::update() {
    // Read on each update and not kept, so the clock times follow the calendar and locale in force
    // at the latest update.
    const auto& context = UserContext::current();
    // Stands in for the holders once the model is gone: the live sessions still get their lines,
    // but without an end time and with canEnd false.
    const std::vector<Holder> none;
    const AgentBlockLook block =
        agentBlockLook(m_agents.sessions(), m_agents.needingInput(), m_agents.settings(),
                       m_model ? m_model->state().holders() : none, context.calendar(), context.locale());
    QVariantList needsYou;
    for (const auto& row : block.needsYou) {
        needsYou.append(QVariantMap{{"id", qt(row.id)},
                                    {"pid", row.pid},
                                    {"title", qt(row.title)},
                                    {"detail", qt(row.detail)},
                                    {"showHelp", qt(row.showHelp)}});
    }
    QVariantList lines;
    for (const auto& line : block.lines) {
        lines.append(QVariantMap{{"id", qt(line.id)},
                                 {"working", line.working},
                                 {"liveLine", qt(line.liveLine)},
                                 {"help", qt(line.help)},
                                 {"status", qt(line.status)},
                                 {"accessibleValue", qt(line.accessibleValue)},
                                 {"canEnd", line.canEnd}});
    }
    // Lists are compared by value before anything is replaced. The new values are all in place
    // before the signal goes out, because QML bindings read the properties again while it is being
    // delivered.
    if (block.visible == m_visible && needsYou == m_needsYou && lines == m_lines) return;
    m_visible = block.visible;
    m_needsYou = std::move(needsYou);
    m_lines = std::move(lines);
    Q_EMIT changed();
}

}  // namespace beamwisp

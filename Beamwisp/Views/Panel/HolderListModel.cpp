/*
 * Derives the rows from the model's state and the agent sessions on each read, keeping no list of
 * its own. The two actions go the other way: one looks up the holder by its id and has the model
 * remove it, the other stops everything through the controller. The views reread when the changed
 * signal arrives, after a state change or a call to agentsChanged.
 */
#include "Beamwisp/Views/Panel/HolderListModel.hpp"

#include "Beamwisp/Services/Agents/AgentSessionList.hpp"
#include "Beamwisp/Services/KeepAwakeModel/KeepAwakeModel.hpp"
#include "Beamwisp/Services/Loop/WallClock.hpp"
#include "Beamwisp/Views/HUD/HolderIcon.hpp"
#include "Beamwisp/Views/Panel/PanelContentModel.hpp"
#include "Beamwisp/Views/Style/QtText.hpp"
#include "BeamwispKit/Panel/HolderRowText.hpp"
#include "BeamwispKit/Panel/PanelSentenceCased.hpp"
#include "BeamwispKit/Sessions/AwakeFormat.hpp"
#include "Foundation/UserContext.hpp"

#include <QVariantMap>

namespace beamwisp {

HolderListModel::HolderListModel(KeepAwakeModel& model, WallClock& clock, const UserContext& context,
                                 const AgentSessionList* agents, QObject* parent)
    : QObject(parent),
      m_model(&model),
      m_clock(clock),
      m_context(context),
      m_agents(agents) {
    connect(&model, &KeepAwakeModel::stateChanged, this, &HolderListModel::changed);
}

QVariantList HolderListModel::rows() const {
    QVariantList rows;
    if (!m_model) return rows;
    const std::vector<AgentSession> none;
    const Calendar calendar = m_context.calendar();
    const Locale locale = m_context.locale();
    for (const Holder& holder :
         PanelContentModel::keptHolders(m_model->state().holders(), m_agents ? m_agents->sessions() : none)) {
        const HolderIcon icon = HolderIcon::of(holder);
        const HolderRowText text = HolderRowText::make(holder, calendar, locale);
        // Every row carries the same keys, with empty text standing in for a missing value: a
        // holder without an expiry gets an empty "time", not an absent one.
        rows.append(QVariantMap{
            {QStringLiteral("id"), qt(holder.id)},
            {QStringLiteral("symbol"), qt(icon.symbol)},
            {QStringLiteral("appID"), qt(icon.appID.value_or(""))},
            {QStringLiteral("label"), qt(panelSentenceCased(holder.label))},
            {QStringLiteral("time"),
             holder.expiry ? qt(AwakeFormat::clock(*holder.expiry, calendar, locale)) : QString()},
            {QStringLiteral("accessibleValue"), qt(text.accessibilityValue.value_or(""))},
        });
    }
    return rows;
}

bool HolderListModel::stopEverythingShown() const { return m_model && m_model->hasAutomaticHolders(); }

void HolderListModel::remove(const QString& id) {
    if (!m_model) return;
    const std::string wanted = id.toStdString();
    for (const Holder& holder : m_model->state().holders()) {
        if (holder.id != wanted) continue;
        // A copy: removing changes the state the holder was read from.
        const Holder chosen = holder;
        m_model->removeHolder(chosen, true);
        // Leaving the loop at once matters, because the removal changes the holders it walks over.
        // An id that matches no holder does nothing.
        return;
    }
}

void HolderListModel::stopEverything() {
    if (!m_model) return;
    // The controller is changed directly, so the model is refreshed afterwards to take up the
    // result.
    m_model->controller().stopEverything(m_clock.now(), m_context.calendar());
    m_model->refresh();
}

// The constructor connects nothing for the agent sessions, so whoever changes them must call this
// for the rows to be reread.
void HolderListModel::agentsChanged() { Q_EMIT changed(); }

}  // namespace beamwisp

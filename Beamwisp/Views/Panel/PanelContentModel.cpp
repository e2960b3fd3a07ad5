/*
 * Decides which blocks of the panel are visible, handles its keys, and runs the live explainer
 * while it is wanted. Visibility is worked out from the model on each read and announced through
 * one shared signal. The explainer follows two remembered facts, whether the panel is shown and
 * whether it was last set live; shown and hidden set them, and followExplainer compares them with
 * the current state when the model's state changes or "More" is switched.
 */
#include "Beamwisp/Views/Panel/PanelContentModel.hpp"

#include "Beamwisp/Services/KeepAwakeModel/KeepAwakeModel.hpp"
#include "BeamwispKit/Panel/PanelDefaults.hpp"
#include "BeamwispKit/Panel/PanelKeys.hpp"
#include "Foundation/UserDefaults.hpp"

#include <algorithm>

namespace beamwisp {

PanelContentModel::PanelContentModel(KeepAwakeModel& model, WallClock& clock, const AgentSessionList* agents,
                                     Explainer explainer, std::function<void()> close, QObject* parent)
    : QObject(parent),
      m_model(&model),
      m_clock(clock),
      m_agents(agents),
      m_explainer(std::move(explainer)),
      m_close(std::move(close)) {
    for (const auto signal :
         {&KeepAwakeModel::stateChanged, &KeepAwakeModel::assertionFailedChanged,
          &KeepAwakeModel::automaticSuspendedUntilChanged, &KeepAwakeModel::automaticEnabledChanged,
          &KeepAwakeModel::automationConfiguredChanged, &KeepAwakeModel::ignoredAutomaticHoldersChanged})
        connect(&model, signal, this, &PanelContentModel::changed);
    connect(&model, &KeepAwakeModel::stateChanged, this, &PanelContentModel::followExplainer);
    connect(&model, &KeepAwakeModel::settingsChanged, this, &PanelContentModel::moreOpenChanged);
}

std::vector<Holder> PanelContentModel::keptHolders(std::span<const Holder> holders,
                                                   std::span<const AgentSession> sessions) {
    std::vector<Holder> kept;
    for (const Holder& holder : holders) {
        // An agent holder is left out only if a session with its id has not ended. Once that
        // session is marked ended, or is no longer listed, the holder is kept here.
        const bool shownAsAgent =
            holder.kind == HolderKind::agent && std::any_of(sessions.begin(), sessions.end(), [&](const auto& session) {
                return session.id() == holder.id && session.activity != AgentActivity::ended;
            });
        if (!shownAsAgent) kept.push_back(holder);
    }
    return kept;
}

bool PanelContentModel::showsHolderList(std::span<const Holder> kept) {
    // A lone manual holder needs no list, as the session block covers it. One agent holder gives
    // true, one manual holder false, and any two holders true; none gives false.
    return kept.size() >= 2 || (kept.size() == 1 && kept.front().kind != HolderKind::manual);
}

bool PanelContentModel::refusedNotice() const {
    return m_model && m_model->assertionFailed() && m_model->state().isAwake();
}

bool PanelContentModel::automationSwitch() const { return m_model && m_model->showsAutomationSwitch(); }

bool PanelContentModel::automaticPausedNotice() const { return m_model && m_model->automaticPaused(); }

bool PanelContentModel::holderList() const {
    if (!m_model) return false;
    const std::vector<AgentSession> none;
    return showsHolderList(keptHolders(m_model->state().holders(), m_agents ? m_agents->sessions() : none));
}

bool PanelContentModel::sessionBlock() const { return m_model && m_model->manualHolder().has_value(); }

bool PanelContentModel::moreOpen() const { return m_model && m_model->defaults().boolValue(PanelDefaults::showMore); }

void PanelContentModel::setMoreOpen(bool open) {
    if (!m_model || open == moreOpen()) return;
    m_model->defaults().set(PanelDefaults::showMore, open);
    Q_EMIT moreOpenChanged();
    // The constructor ties the explainer to state changes only, so a switch of "More" has to call
    // it here, after the new value is stored.
    followExplainer();
}

bool PanelContentModel::handleKey(int key, const QString& text) {
    // Escape is handled before the focus check, so it closes the panel even with an editor open.
    // The close function must be set, since calling an empty std::function throws.
    if (key == Qt::Key_Escape) {
        m_close();
        return true;
    }
    // While an inline editor has the focus, the other keys are left unhandled, so typing a digit
    // there does not start a preset.
    if (!m_model || m_model->panelFocus()) return false;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        m_model->toggle();
        return true;
    }
    const auto chips = PanelKeys::chipOrder(m_model->settings().presets);
    const auto duration = PanelKeys::duration(text.toStdString(), chips);
    if (!duration) return false;
    m_model->start(*duration);
    return true;
}

void PanelContentModel::resumeAutomatic() {
    if (!m_model) return;
    m_model->controller().resumeAutomatic(m_clock.now());
    m_model->refresh();
}

void PanelContentModel::shown() {
    // Set before explainerWanted is asked, because that answer is false for a panel not marked as
    // shown. followExplainer also comes through here to switch the explainer over.
    m_shown = true;
    m_live = explainerWanted();
    if (m_explainer.setIsLaptop) m_explainer.setIsLaptop(m_model && m_model->power().hasBattery);
    if (m_live) {
        if (m_explainer.startLive) m_explainer.startLive();
    } else if (m_explainer.stopLive) {
        m_explainer.stopLive();
    }
}

void PanelContentModel::hidden() {
    m_shown = false;
    m_live = false;
    if (m_explainer.stopLive) m_explainer.stopLive();
}

void PanelContentModel::agentsChanged() { Q_EMIT changed(); }

// Live while shown and either "More" is open or nothing keeps the computer awake.
bool PanelContentModel::explainerWanted() const {
    return m_shown && m_model && (moreOpen() || m_model->state().kind() == KeepAwakeState::Kind::idle);
}

void PanelContentModel::followExplainer() {
    // Acting only on a difference keeps repeated state changes from restarting the explainer. With
    // "More" closed, going from idle to awake makes it unwanted while still live, so shown runs
    // again and stops it.
    if (!m_shown || explainerWanted() == m_live) return;
    shown();
}

}  // namespace beamwisp

/*
 * Turns the keep-awake model's state into what the panel's header draws. Each watched signal runs
 * update, which rebuilds the summary, compares it with the last one and announces only a
 * difference. The text, colour and switch getters read that stored summary and state, so they
 * agree with each other between updates. A flip of the switch goes to the model and not into the
 * summary, which follows at the next update.
 */
#include "Beamwisp/Views/Panel/PanelHeaderModel.hpp"

#include "Beamwisp/Services/KeepAwakeModel/KeepAwakeModel.hpp"
#include "Beamwisp/Services/Loop/WallClock.hpp"
#include "Beamwisp/Views/AwakeExplainer/AwakeExplainer.hpp"
#include "Beamwisp/Views/Style/QtText.hpp"

namespace beamwisp {
namespace {

constexpr PaletteColor white(double opacity) { return PaletteColor{1, 1, 1, opacity}; }

QColor colour(const PaletteColor& c) { return QColor::fromRgbF(c.red, c.green, c.blue, c.opacity); }

}  // namespace

// The halo is strongest when awake (0.8), then automatic (0.6), paused (0.35) and idle (0.1).
// Awake colours both parts amber, while automatic and paused colour only the lamp.
PanelHeaderModel::Mark PanelHeaderModel::mark(MenuBarIconState state) {
    switch (state) {
    case MenuBarIconState::idle: return {0.1, white(0.75), white(0.6)};
    case MenuBarIconState::awake: return {0.8, BeamwispPalette::amber, BeamwispPalette::amber};
    case MenuBarIconState::automatic: return {0.6, white(0.75), BeamwispPalette::amber};
    case MenuBarIconState::paused: return {0.35, white(0.75), BeamwispPalette::ember};
    }
    // Reached only by a value outside the four cases; the mark then has no halo.
    return {};
}

// Both conditions must hold to dim: offWhileAutomatic gives 0.6, but 1 under increased contrast,
// as does any other role.
double PanelHeaderModel::switchOpacity(PanelHeaderSummary::SwitchRole role, bool increasedContrast) {
    return role == PanelHeaderSummary::SwitchRole::offWhileAutomatic && !increasedContrast ? 0.6 : 1;
}

PanelHeaderModel::PanelHeaderModel(KeepAwakeModel& model, WallClock& clock, const AwakeExplainer* explainer,
                                   QObject* parent)
    : QObject(parent),
      m_model(&model),
      m_clock(clock),
      m_explainer(explainer) {
    for (const auto signal : {&KeepAwakeModel::stateChanged, &KeepAwakeModel::assertionFailedChanged,
                              &KeepAwakeModel::automaticSuspendedUntilChanged, &KeepAwakeModel::settingsChanged})
        connect(&model, signal, this, &PanelHeaderModel::update);
    if (explainer) connect(explainer, &AwakeExplainer::reportChanged, this, &PanelHeaderModel::update);
    // Taken before the first update, so that a header made during a safety pause sees no turn and
    // does not pulse.
    m_state = MenuBarIconState(model.state());
    update();
}

void PanelHeaderModel::update() {
    if (!m_model) return;
    // Without an explainer the summary is made with no line about other programs.
    const std::optional<std::string> others = m_explainer ? m_explainer->report().headerLine() : std::nullopt;
    PanelHeaderSummary summary =
        PanelHeaderSummary::make(m_model->state(), m_model->automaticPaused(), m_model->assertionFailed(),
                                 m_model->settings().defaultDuration, others);
    const MenuBarIconState state(m_model->state());
    // Only a turn to a safety pause pulses: the attention belongs to the computer being let sleep.
    const bool pulses = state != m_state && state == MenuBarIconState::paused && !m_reduceMotion;
    // Compared before the new values replace the old; afterwards there would be nothing to tell
    // apart.
    const bool changedNow = summary != m_summary || state != m_state;
    m_summary = std::move(summary);
    m_state = state;
    if (changedNow) Q_EMIT changed();
    // Told after the change, so the mark already has its paused colours when the pulse starts. A
    // turn made under reduced motion is not pulsed later, since the state is stored by then.
    if (pulses) {
        ++m_pulse;
        Q_EMIT pulseChanged();
    }
}

QString PanelHeaderModel::title() const { return qt(m_summary.title); }
QString PanelHeaderModel::subtitle() const { return qt(m_summary.subtitle); }
QString PanelHeaderModel::iconState() const { return qt(m_state.rawValue()); }
double PanelHeaderModel::beam() const { return mark(m_state).beam; }
QColor PanelHeaderModel::wispColor() const { return colour(mark(m_state).wisp); }
QColor PanelHeaderModel::lampColor() const { return colour(mark(m_state).lamp); }
QString PanelHeaderModel::switchLabel() const { return qt(PanelHeaderSummary::switchAccessibilityLabel); }
QString PanelHeaderModel::switchHelp() const { return qt(m_summary.switchHelp); }

bool PanelHeaderModel::switchDimmed() const {
    return m_summary.switchRole == PanelHeaderSummary::SwitchRole::offWhileAutomatic;
}

double PanelHeaderModel::switchOpacity(bool increasedContrast) const {
    return switchOpacity(m_summary.switchRole, increasedContrast);
}

void PanelHeaderModel::setSwitchOn(bool on) {
    // A view writing back the value it was just given ends here, and starts or stops nothing.
    if (!m_model || on == switchOn()) return;
    if (on) {
        m_model->start(m_model->settings().defaultDuration);
    } else {
        m_model->controller().stopManual(m_clock.now(), KeepAwakeModel::stoppedReason);
        // The stop went to the controller directly, so the model is refreshed after it.
        m_model->refresh();
    }
    // The switch shows the model's answer, which may come a turn later; until then, what it was.
    Q_EMIT changed();
}

void PanelHeaderModel::setReduceMotion(bool reduce) {
    if (reduce == m_reduceMotion) return;
    m_reduceMotion = reduce;
    Q_EMIT reduceMotionChanged();
}

}  // namespace beamwisp

/*
 * Supplies the welcome page with its texts, legend and setup cards, and carries out its clicks.
 * The page reads values through properties and reads them again on changed(), which is emitted
 * when the keep-awake model reports a change or when choose() picks another setup. The chosen
 * setup is kept here beside the stored defaults, so the two are updated together in choose().
 * Closing is left to the callback passed in as done.
 */
#include "Beamwisp/Views/OnboardingView/OnboardingViewModel.hpp"

#include "Beamwisp/Services/KeepAwakeModel/KeepAwakeModel.hpp"
#include "Beamwisp/Views/Style/QtText.hpp"
#include "BeamwispKit/Onboarding/Onboarding.hpp"
#include "VorlanexUI/Glass/SoftAnimation.hpp"
#include "VorlanexUI/Glass/SoftGlassBridge.hpp"

#include <QVariantMap>

#include <algorithm>

namespace beamwisp {

// The chosen setup is read from the defaults once; after that only choose() changes it. The help
// starts open when there is no icon position, because no arrow can then point at the icon.
OnboardingViewModel::OnboardingViewModel(KeepAwakeModel& model, UserDefaults& defaults, std::optional<double> arrowX,
                                         std::function<void()> done, Rows rows, QObject* parent)
    : QObject(parent),
      m_model(model),
      m_defaults(defaults),
      m_arrowX(arrowX),
      m_done(std::move(done)),
      m_rows(rows),
      m_setup(Onboarding::chosenSetup(defaults)),
      m_showsHelp(!arrowX) {
    // Taking over as parent makes this object delete both row models. The login item is not
    // adopted and stays with its owner.
    if (m_rows.shortcut) m_rows.shortcut->setParent(this);
    if (m_rows.notifications) m_rows.notifications->setParent(this);
    connect(&m_model, &KeepAwakeModel::stateChanged, this, &OnboardingViewModel::changed);
    connect(&m_model, &KeepAwakeModel::settingsChanged, this, &OnboardingViewModel::changed);
}

// Subtracting 12 turns the icon's centre into the arrow's left edge, which is then held between 76
// and 488. A centre of 260 gives 248, one of 40 gives 76 and one of 508 gives 488.
double OnboardingViewModel::arrowOffset(double arrowX) { return std::min(488.0, std::max(76.0, arrowX - 12)); }

QString OnboardingViewModel::caption(MenuBarIconState state) {
    switch (state) {
    case MenuBarIconState::idle: return QStringLiteral("Sleep Allowed");
    case MenuBarIconState::awake: return QStringLiteral("Awake");
    case MenuBarIconState::automatic: return QStringLiteral("Automatic");
    case MenuBarIconState::paused: return QStringLiteral("Paused");
    }
    return {};
}

QString OnboardingViewModel::subtitle() const {
    // A setup chosen on this page decides the sentence; the click setting counts only while none
    // is chosen.
    const bool toggles =
        m_setup ? *m_setup == StartingSetup::justSwitch : m_model.settings().leftClick == LeftClickAction::toggle;
    return toggles ? QStringLiteral("Click the wisp to keep your computer awake. There's no taskbar button.")
                   : QStringLiteral("Click the wisp to open its panel. There's no taskbar button.");
}

MenuBarIconState OnboardingViewModel::current() const { return MenuBarIconState(m_model.state()); }

QVariantList OnboardingViewModel::legend() const {
    QVariantList cells;
    const MenuBarIconState now = current();
    for (const MenuBarIconState state : MenuBarIconState::allCases())
        cells.append(QVariantMap{{QStringLiteral("state"), qt(state.rawValue())},
                                 {QStringLiteral("caption"), caption(state)},
                                 {QStringLiteral("current"), state == now}});
    return cells;
}

QString OnboardingViewModel::helpText() {
    return QStringLiteral("Some desktops show tray icons only with an extension, such as AppIndicator on GNOME. "
                          "Right-click the icon for durations.");
}

QVariantList OnboardingViewModel::setups() const {
    QVariantList cards;
    // While no setup is chosen, the empty optional equals none of the offered ones, so no card is
    // selected.
    for (const StartingSetup setup : StartingSetup::offered())
        cards.append(QVariantMap{{QStringLiteral("title"), qt(setup.title())},
                                 {QStringLiteral("detail"), qt(setup.detail())},
                                 {QStringLiteral("symbol"), qt(setup.symbol())},
                                 {QStringLiteral("summary"), qt(setup.appliedSummary())},
                                 {QStringLiteral("selected"), m_setup == setup}});
    return cards;
}

QString OnboardingViewModel::summary() const { return m_setup ? qt(m_setup->appliedSummary()) : QString(); }

QString OnboardingViewModel::summaryAccessibleName() const {
    return m_setup ? QStringLiteral("Set up: ") + summary() : QString();
}

vorlanex::SoftAnimationValue OnboardingViewModel::helpAnimation(bool reduceMotion) const {
    // The default value stands for no movement.
    if (reduceMotion) return {};
    return vorlanex::animationValue(vorlanex::SoftAnimation::of(vorlanex::SoftSpring{0.2, 0.85}));
}

void OnboardingViewModel::toggleHelp() {
    m_showsHelp = !m_showsHelp;
    Q_EMIT showsHelpChanged();
}

void OnboardingViewModel::choose(int index) {
    const auto offered = StartingSetup::offered();
    // An index outside the offered setups is ignored, so nothing is stored or signalled.
    if (index < 0 || static_cast<std::size_t>(index) >= offered.size()) return;
    const StartingSetup setup = offered[static_cast<std::size_t>(index)];
    // Compared before the assignment below, which would make the two equal. The setup is applied
    // either way; only the signal depends on the difference.
    const bool differs = m_setup != setup;
    m_setup = setup;
    setup.apply(m_defaults);
    if (differs) Q_EMIT changed();
}

void OnboardingViewModel::finish() {
    if (m_done) m_done();
}

}  // namespace beamwisp

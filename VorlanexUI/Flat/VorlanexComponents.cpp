/*
 * Computes colours, looks, delays and directions for small interface parts from plain values,
 * without stored state. The rules class hands out the pill colours one at a time. The check-pop
 * state shows its mark when the trigger changes and hides it through a schedule that the caller
 * can supply.
 */
#include "VorlanexUI/Flat/VorlanexComponents.hpp"

#include <QTimer>

#include <algorithm>

namespace vorlanex {
namespace VorlanexComponents {
namespace {

QColor withOpacity(QColor colour, double opacity) {
    colour.setAlphaF(static_cast<float>(opacity));
    return colour;
}

constexpr double capsuleOpacity = 0.12;

}  // namespace

QString sectionTitle(const QString& title) { return title.toUpper(); }

PillColors pill(bool tinted, const QColor& accent, const QColor& secondary, const QColor& primary) {
    if (tinted) return {accent, withOpacity(accent, capsuleOpacity)};
    return {secondary, withOpacity(primary, capsuleOpacity)};
}

Look pulseHalo(bool on) { return on ? Look{1.0, 0.0} : Look{0.5, 0.9}; }

Look checkPop(bool shown) { return shown ? Look{1.0, 1.0} : Look{0.2, 0.0}; }

// Grows by 0.04 per index up to index 12: 3 gives 0.12, 40 gives 0.48, and a negative index gives
// 0.
double appearDelay(int index) { return std::clamp(index, 0, 12) * 0.04; }

AppearLook appear(bool shown, bool reduceMotion) {
    // With reduced motion the hidden and shown looks are equal, so nothing is left to animate.
    if (shown || reduceMotion) return {1, 0};
    return {0, 10};
}

int rollDirection(double from, double to) {
    if (to > from) return 1;
    return to < from ? -1 : 0;
}

}  // namespace VorlanexComponents

QColor VorlanexComponentRules::pillForeground(bool tinted, const QColor& accent, const QColor& secondary) const {
    // The primary colour affects only the background, which is dropped here, so secondary merely
    // fills that argument.
    return VorlanexComponents::pill(tinted, accent, secondary, secondary).foreground;
}

QColor VorlanexComponentRules::pillBackground(bool tinted, const QColor& accent, const QColor& primary) const {
    return VorlanexComponents::pill(tinted, accent, primary, primary).background;
}

VorlanexCheckPopState::VorlanexCheckPopState(QObject* parent)
    : VorlanexCheckPopState(
          [this](double seconds, std::function<void()> action) {
              // Passing this as the context object cancels the pending action if the state is
              // destroyed first.
              QTimer::singleShot(static_cast<int>(seconds * 1000), this, std::move(action));
          },
          parent) {}

VorlanexCheckPopState::VorlanexCheckPopState(Schedule schedule, QObject* parent)
    : QObject(parent),
      m_schedule(std::move(schedule)) {}

void VorlanexCheckPopState::setTrigger(int trigger) {
    if (trigger == m_trigger) return;
    m_trigger = trigger;
    Q_EMIT triggerChanged();
    // A trigger set before m_appeared is true is recorded and signalled, but shows no mark.
    if (!m_appeared) return;
    setShown(true);
    m_schedule(hideAfterSeconds, [this] { setShown(false); });
}

void VorlanexCheckPopState::setShown(bool shown) {
    if (shown == m_shown) return;
    m_shown = shown;
    Q_EMIT shownChanged();
}

}  // namespace vorlanex

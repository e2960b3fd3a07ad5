/*
 * Keeps the page inputs that QML writes and answers its reads through a pager built afresh each
 * time, so the direction is the only paging result held between calls. Every input change raises
 * the one changed signal, which makes bindings read all notifying values again. A key becomes an
 * action in keyAction, and step turns an action into a page number that the caller writes back.
 */
#include "VorlanexUI/OnboardingShell/VorlanexOnboardingShellState.hpp"

#include "VorlanexUI/Glass/SoftAnimation.hpp"
#include "VorlanexUI/Glass/SoftGlassBridge.hpp"
#include "VorlanexUI/OnboardingShell/VorlanexOnboardingMotion.hpp"

namespace vorlanex {

// keyAction casts straight between the two numberings, so a member added before the last in one
// enum alone stops the build.
static_assert(int(VorlanexOnboardingShellState::Escape) == int(VorlanexOnboardingPager::Key::escape));
static_assert(int(VorlanexOnboardingShellState::None) == int(VorlanexOnboardingPager::Action::none));

void VorlanexOnboardingShellState::setPageCount(int count) {
    if (count == m_pageCount) return;
    m_pageCount = count;
    Q_EMIT changed();
}

void VorlanexOnboardingShellState::setPage(int page) {
    if (page == m_page) return;
    m_page = page;
    Q_EMIT changed();
}

void VorlanexOnboardingShellState::setReduceMotion(bool reduce) {
    if (reduce == m_reduceMotion) return;
    m_reduceMotion = reduce;
    Q_EMIT changed();
}

double VorlanexOnboardingShellState::insertionOffset() const {
    return VorlanexOnboardingMotion::insertionOffset(m_direction, m_reduceMotion);
}

SoftAnimationValue VorlanexOnboardingShellState::animation() const {
    return animationValue(SoftAnimation::of(VorlanexOnboardingMotion::curve(m_reduceMotion)));
}

QString VorlanexOnboardingShellState::positionText() const {
    const auto [current, total] = pager().position();
    return QStringLiteral("Page %1 of %2").arg(current).arg(total);
}

int VorlanexOnboardingShellState::keyAction(int key) const {
    // Only 0 to 3 reach the cast; key 4, for example, gives None.
    if (key < LeftArrow || key > Escape) return None;
    return static_cast<int>(pager().action(static_cast<VorlanexOnboardingPager::Key>(key)));
}

int VorlanexOnboardingShellState::step(int action) {
    auto moved = pager();
    const bool changed = action == Next ? moved.next() : action == Back ? moved.back() : false;
    if (!changed) return -1;
    // m_page is left alone: Next on page 0 of 3 returns 1 while page() still reads 0, so bindings
    // have the direction before the page moves.
    m_direction = moved.direction;
    Q_EMIT this->changed();
    return moved.page;
}

}  // namespace vorlanex

/*
 * Keeps a page index within a page count and maps navigation keys to actions. The constructor,
 * next(), back() and go() all leave page between 0 and pageCount - 1, on which isFirst() and
 * isLast() rely. The fields are public, so code that writes them directly must keep that range.
 */
#include "VorlanexUI/OnboardingShell/VorlanexOnboardingPager.hpp"

#include <algorithm>

namespace vorlanex {

VorlanexOnboardingPager::VorlanexOnboardingPager(int pageCount, int page)
    : pageCount(std::max(pageCount, 1)),
      page(clamp(page, pageCount)) {}

// The inner max keeps the upper bound from falling below 0, which std::clamp requires: clamp(5, 3)
// gives 2 and clamp(4, 0) gives 0.
int VorlanexOnboardingPager::clamp(int index, int count) { return std::clamp(index, 0, std::max(count, 1) - 1); }

bool VorlanexOnboardingPager::next() {
    if (isLast()) return false;
    ++page;
    direction = Direction::forward;
    return true;
}

bool VorlanexOnboardingPager::back() {
    if (isFirst()) return false;
    --page;
    direction = Direction::backward;
    return true;
}

void VorlanexOnboardingPager::go(int to) {
    const int target = clamp(to, pageCount);
    if (target == page) return;
    // Compared before page is overwritten, or the direction would be lost.
    direction = target < page ? Direction::backward : Direction::forward;
    page = target;
}

VorlanexOnboardingPager::Action VorlanexOnboardingPager::action(Key key) const {
    switch (key) {
    case Key::leftArrow: return isFirst() ? Action::none : Action::back;
    case Key::rightArrow: return isLast() ? Action::none : Action::next;
    case Key::returnKey: return isLast() ? Action::finish : Action::next;
    case Key::escape: return Action::dismiss;
    }
    return Action::none;
}

VorlanexOnboardingPager::Action VorlanexOnboardingPager::monitoredAction(Key key, bool editingText) const {
    if (editingText || key == Key::returnKey) return Action::none;
    return action(key);
}

bool VorlanexOnboardingPager::continueIsPrimary(bool onPermissionsPage, int pendingPermissionActions) {
    return !(onPermissionsPage && pendingPermissionActions > 0);
}

}  // namespace vorlanex

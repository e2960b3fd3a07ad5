#pragma once

#include <array>
#include <utility>

namespace vorlanex {

// The page state of a paged onboarding: how many pages, which one shows and which way the last
// change went, and what the navigation keys do there. Views that keep the page elsewhere build a
// fresh pager from it whenever they need one, so the clamping holds on every read.
struct VorlanexOnboardingPager {
    enum class Direction { forward, backward };
    enum class Key { leftArrow, rightArrow, returnKey, escape };
    enum class Action { back, next, finish, dismiss, none };
    static constexpr std::array<Key, 4> allKeys{Key::leftArrow, Key::rightArrow, Key::returnKey, Key::escape};

    // The count is raised to at least 1 and the page clamped into it; a new pager goes forward.
    VorlanexOnboardingPager(int pageCount, int page);

    // `index` into 0 … max(count, 1) − 1.
    static int clamp(int index, int count);

    bool isFirst() const { return page == 0; }
    bool isLast() const { return page == pageCount - 1; }
    bool canGoBack() const { return !isFirst(); }
    bool canGoForward() const { return !isLast(); }
    // (page + 1, pageCount), for texts such as "Page 2 of 3".
    std::pair<int, int> position() const { return {page + 1, pageCount}; }

    // One page on, or back; false (and nothing changed, the direction included) at the end.
    bool next();
    bool back();
    // To the clamped target; staying on the current page changes nothing.
    void go(int to);

    // What the shell's own key handling does with `key` here.
    Action action(Key key) const;
    // What a window-level key monitor does: nothing while text is edited, and never Return, which
    // belongs to the window's default button.
    Action monitoredAction(Key key, bool editingText) const;

    // Continue steps back to a plain button while permission rows still offer their own.
    static bool continueIsPrimary(bool onPermissionsPage, int pendingPermissionActions);

    int pageCount;
    int page;
    Direction direction = Direction::forward;

    friend bool operator==(const VorlanexOnboardingPager&, const VorlanexOnboardingPager&) = default;
};

}  // namespace vorlanex

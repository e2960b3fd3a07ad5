/*
 * Lets Escape, Left and Right steer the onboarding before the window's focused item sees them. The
 * QML item installs itself as an event filter on its current window and condenses each key press
 * into a VorlanexOnboardingKeyPress. A decision function without state weighs that against a pager
 * built fresh from the page and page count. A press is swallowed only when it yields an action and
 * perform has a listener; otherwise it travels on.
 */
#include "VorlanexUI/OnboardingShell/VorlanexOnboardingKeyMonitor.hpp"

#include <QKeyEvent>
#include <QMetaMethod>

namespace vorlanex {

using Action = VorlanexOnboardingPager::Action;
using Focus = VorlanexOnboardingKeyPress::Focus;

namespace VorlanexOnboardingKeyMonitor {

// With 3 pages, Left on page 0 and Right on page 2 pass through, while Right on page 1 gives next.
std::optional<Action> decide(const VorlanexOnboardingPager& pager, bool escapeDismisses,
                             const VorlanexOnboardingKeyPress& press) {
    if (!press.ownWindow || !press.windowIsActive || press.modalPopupOpen) return std::nullopt;
    // Caps Lock, the keypad and group switch don't count.
    if (press.modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return std::nullopt;
    Action action;
    switch (press.key) {
    case Qt::Key_Escape:
        if (!escapeDismisses) return std::nullopt;
        action = Action::dismiss;
        break;
    case Qt::Key_Left: action = Action::back; break;
    case Qt::Key_Right: action = Action::next; break;
    default: return std::nullopt;
    }
    // Escape is exempt, so it still dismisses while a slider or list has the focus; a focused text
    // input, checked next, keeps Escape as well.
    if (action != Action::dismiss && press.focus == Focus::arrowControl) return std::nullopt;
    if (press.focus == Focus::text) return std::nullopt;
    if ((action == Action::back && pager.isFirst()) || (action == Action::next && pager.isLast())) return std::nullopt;
    return action;
}

// Text is tested first and on the item alone, so a text input inside a spin box counts as text,
// not as an arrow control.
Focus focusOf(const QQuickItem* item) {
    if (!item) return Focus::other;
    if (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit")) return Focus::text;
    static constexpr const char* arrowControls[] = {"QQuickSlider",    "QQuickRangeSlider", "QQuickDial",
                                                    "QQuickSpinBox",   "QQuickComboBox",    "QQuickItemView",
                                                    "QQuickTableView", "QQuickPathView",    "QQuickTabBar"};
    // The focus often sits on a part of a control, such as a list's delegate, so the ancestors are
    // searched too.
    for (const QQuickItem* at = item; at; at = at->parentItem())
        for (const char* control : arrowControls)
            if (at->inherits(control)) return Focus::arrowControl;
    return Focus::other;
}

// A popup is a QObject but not an item, so it is found among children(); childItems() only leads
// the search deeper.
bool hasOpenModalPopup(const QQuickItem* root) {
    if (!root) return false;
    for (const QObject* child : root->children())
        if (child->inherits("QQuickPopup") && child->property("opened").toBool() && child->property("modal").toBool())
            return true;
    for (const QQuickItem* child : root->childItems())
        if (hasOpenModalPopup(child)) return true;
    return false;
}

}  // namespace VorlanexOnboardingKeyMonitor

VorlanexOnboardingKeys::VorlanexOnboardingKeys(QQuickItem* parent) : QQuickItem(parent) {
    setSize({0, 0});
    setAcceptedMouseButtons(Qt::NoButton);
}

VorlanexOnboardingKeys::~VorlanexOnboardingKeys() { watch(nullptr); }

void VorlanexOnboardingKeys::itemChange(ItemChange change, const ItemChangeData& value) {
    // The window is null when the item leaves its scene, which takes the filter off the old one.
    if (change == ItemSceneChange) watch(value.window);
    QQuickItem::itemChange(change, value);
}

void VorlanexOnboardingKeys::watch(QQuickWindow* window) {
    if (m_window == window) return;
    // Without this the former window would go on sending its keys here after a move.
    if (m_window) m_window->removeEventFilter(this);
    m_window = window;
    if (m_window) m_window->installEventFilter(this);
}

bool VorlanexOnboardingKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !m_keysEnabled || !m_window) return false;
    return handle(qobject_cast<QQuickWindow*>(watched), static_cast<const QKeyEvent&>(*event));
}

bool VorlanexOnboardingKeys::handle(QQuickWindow* window, const QKeyEvent& event) {
    // Climbs to the root of the item tree, so a modal popup outside the onboarding's own branch
    // counts too.
    const QQuickItem* top = this;
    while (top->parentItem()) top = top->parentItem();
    VorlanexOnboardingKeyPress press;
    press.key = event.key();
    press.modifiers = event.modifiers();
    press.ownWindow = window == m_window;
    press.windowIsActive = m_window->isActive();
    press.modalPopupOpen = VorlanexOnboardingKeyMonitor::hasOpenModalPopup(top);
    press.focus = VorlanexOnboardingKeyMonitor::focusOf(m_window->activeFocusItem());
    const auto action = VorlanexOnboardingKeyMonitor::decide({m_pageCount, m_page}, m_escapeDismisses, press);
    // Returning true ends the key's delivery, so with nobody connected to perform the key has to
    // pass.
    if (!action || !isSignalConnected(QMetaMethod::fromSignal(&VorlanexOnboardingKeys::perform))) return false;
    Q_EMIT perform(static_cast<int>(*action));
    return true;
}

}  // namespace vorlanex

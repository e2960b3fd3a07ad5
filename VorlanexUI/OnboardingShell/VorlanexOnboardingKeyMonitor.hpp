#pragma once

#include "VorlanexUI/OnboardingShell/VorlanexOnboardingPager.hpp"

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace vorlanex {

// What a window-level key monitor knows about a key press.
struct VorlanexOnboardingKeyPress {
    // What holds the keyboard focus in the window.
    enum class Focus { other, text, arrowControl };

    int key = 0;  // Qt::Key
    Qt::KeyboardModifiers modifiers;
    bool ownWindow = true;  // the press is for the monitored window
    bool windowIsActive = true;
    bool modalPopupOpen = false;
    Focus focus = Focus::other;
};

// Turns Escape, Left and Right into the pager's actions at the level of a window; everything else,
// and these keys wherever a text input, a control that takes arrow keys or an open modal popup
// wants them, passes on unchanged.
namespace VorlanexOnboardingKeyMonitor {
// The action to perform, or nothing when the key passes.
std::optional<VorlanexOnboardingPager::Action> decide(const VorlanexOnboardingPager& pager, bool escapeDismisses,
                                                      const VorlanexOnboardingKeyPress& press);
// The kind of `item` as a holder of the keyboard focus: text inputs, then controls that take the
// arrow keys (sliders, spin and combo boxes, lists, tables, tab bars), themselves or as ancestors.
VorlanexOnboardingKeyPress::Focus focusOf(const QQuickItem* item);
// Whether a modal popup is open anywhere in the item tree of `root`.
bool hasOpenModalPopup(const QQuickItem* root);
}  // namespace VorlanexOnboardingKeyMonitor

// The key monitor as a QML item of no size: it watches the key presses of the window it is in
// while enabled, and emits `perform` with the action (a VorlanexOnboardingShellState Action) for
// the keys it takes. The application keeps the page and moves it in its handler.
class VorlanexOnboardingKeys : public QQuickItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(OnboardingKeys)
    Q_PROPERTY(int page MEMBER m_page NOTIFY changed)
    Q_PROPERTY(int pageCount MEMBER m_pageCount NOTIFY changed)
    Q_PROPERTY(bool keysEnabled MEMBER m_keysEnabled NOTIFY changed)
    Q_PROPERTY(bool escapeDismisses MEMBER m_escapeDismisses NOTIFY changed)

public:
    explicit VorlanexOnboardingKeys(QQuickItem* parent = nullptr);
    ~VorlanexOnboardingKeys() override;

Q_SIGNALS:
    void changed();
    void perform(int action);

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QQuickWindow* window);
    bool handle(QQuickWindow* window, const QKeyEvent& event);

    int m_page = 0;
    int m_pageCount = 1;
    bool m_keysEnabled = true;
    bool m_escapeDismisses = true;
    QPointer<QQuickWindow> m_window;
};

}  // namespace vorlanex

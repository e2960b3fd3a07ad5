#pragma once

#include "Beamwisp/Views/Compositing/SeeThroughWindow.hpp"
#include "Beamwisp/Views/HUD/HUDPresenter.hpp"
#include "VorlanexUI/Appearance/AppearanceEnvironment.hpp"

#include <QAccessible>
#include <QPointer>
#include <QQuickItem>

#include <functional>
#include <memory>

class QQmlEngine;
class QQuickWindow;

namespace beamwisp {

// The heads-up display as a window of its own: frameless and transparent, above other windows,
// never focused, letting clicks through to what lies below. Made on the first show, hidden (not
// closed) between shows. Always drawn dark, with the program's increased contrast and reduced
// transparency. Without a compositing manager it is cut to its card, cleared to the card's solid
// surface colour. Main thread; needs a GUI application.
class HUDWindow final : public HUDSurface {
public:
    static constexpr int fadeInMilliseconds = 150;
    static constexpr int fadeOutMilliseconds = 250;

    // Hands an accessibility event to the screen readers (QAccessible::updateAccessibility).
    using AccessibilityPost = std::function<void(QAccessibleEvent*)>;

    static constexpr double cornerRadius = 20;

    // `engine` is asked for the program's QML engine on the first show; the display follows
    // `appearance` (the program's), which must outlive it, forced dark; `loop` follows the
    // compositing manager.
    HUDWindow(std::function<QQmlEngine&()> engine, const vorlanex::AppearanceEnvironment& appearance, EventLoop& loop,
              AccessibilityPost post = QAccessible::updateAccessibility);
    ~HUDWindow() override;

    void show(const HUDContent& content, std::optional<HUDAnchor> near) override;
    void fadeOut(std::function<void()> faded) override;
    void hide() override;

    // The window once made, for tests.
    QQuickWindow* window() const { return m_window.get(); }
    QQuickItem* root() const { return m_root; }
    SeeThroughWindow* seeThrough() const { return m_seeThrough.get(); }

private:
    bool make();

    std::function<QQmlEngine&()> m_engine;
    EventLoop& m_loop;
    AccessibilityPost m_post;
    vorlanex::AppearanceEnvironment m_dark;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<SeeThroughWindow> m_seeThrough;
    QPointer<QQuickItem> m_root;
    std::function<void()> m_faded;
};

}  // namespace beamwisp

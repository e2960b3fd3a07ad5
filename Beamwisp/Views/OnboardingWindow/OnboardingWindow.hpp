#pragma once

#include "Beamwisp/Views/OnboardingView/OnboardingNotificationsRowModel.hpp"
#include "Beamwisp/Views/OnboardingWindow/OnboardingPlacement.hpp"

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QRectF>

#include <functional>
#include <memory>
#include <optional>

class QQmlEngine;

namespace beamwisp {

class KeepAwakeModel;
class LoginItem;
class UserDefaults;

// The welcome window: opened once at first run, a moment after start-up, and again from the
// settings' "Show Welcome Window". It hangs under the status icon when the icon's frame is known,
// else it opens centred with the advice on finding the icon open. Its dark header reaches the top
// edge: the window draws its own title area, which moves it and holds its close button. However it
// is closed, onboarding counts as shown. Each opening builds a fresh window and page; the window
// is let go when it closes. Nothing shows until the model is set. Main thread only.
class OnboardingWindow final : public QObject {
    Q_OBJECT
public:
    // The status icon's frame on screen, when known.
    using Anchor = std::function<std::optional<QRectF>()>;
    // Runs the work once, `seconds` later, on the main thread.
    using Delay = std::function<void(double seconds, std::function<void()> work)>;

    struct Environment {
        std::function<QQmlEngine&()> engine;
        UserDefaults& defaults;
        Delay delay;
        LoginItem* loginItem = nullptr;  // absent: no login row
        // Makes the global shortcut's recorder, owned by `parent`; absent: no shortcut row.
        std::function<QObject*(QObject* parent)> shortcutRecorder;
        OnboardingNotificationsRowModel::Services notifications;
    };
    static constexpr double firstRunDelay = 0.6;
    static constexpr const char* title = "Welcome to Beamwisp";

    explicit OnboardingWindow(Environment environment, QObject* parent = nullptr);
    ~OnboardingWindow() override;

    // The model must outlive the window.
    void setModel(KeepAwakeModel* model) { m_model = model; }
    void setAnchor(Anchor anchor) { m_anchor = std::move(anchor); }

    // At first run: after the delay, and only if onboarding is still not shown by then.
    void showOnboardingIfNeeded();
    // Opens the window, or brings the open one forward unchanged.
    void showOnboardingWindow();
    void closeOnboardingWindow();

    // The open window; nullptr while closed.
    QQuickWindow* window() const { return m_window.get(); }
    // Where the open window was placed.
    const std::optional<OnboardingPlacement>& placement() const { return m_placement; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void finishOnboarding();
    void fitHeight();

    Environment m_environment;
    KeepAwakeModel* m_model = nullptr;
    Anchor m_anchor = [] { return std::nullopt; };
    std::unique_ptr<QQuickWindow> m_window;
    QPointer<QQuickItem> m_root;
    std::optional<OnboardingPlacement> m_placement;
};

}  // namespace beamwisp

/*
 * Shows the onboarding in a window built on demand and records in the user defaults that it was
 * shown. Both the first launch and a later request go through show(), which reuses an open window
 * or makes one. An event filter notices the window closing, whether by its close button or the
 * view's callback, and lets go of it, so the next show() starts with new content.
 */
#include "VorlanexUI/OnboardingShell/VorlanexOnboardingPresenter.hpp"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <cmath>

namespace vorlanex {

// The defaults are kept by reference and must outlive the presenter.
VorlanexOnboardingPresenter::VorlanexOnboardingPresenter(beamwisp::UserDefaults& defaults, std::string defaultsKey,
                                                         QString title, QSize size, EngineSource engine,
                                                         MakeView makeView, QObject* parent)
    : QObject(parent),
      m_defaults(defaults),
      m_defaultsKey(std::move(defaultsKey)),
      m_title(std::move(title)),
      m_size(size),
      m_engine(std::move(engine)),
      m_makeView(std::move(makeView)) {}

VorlanexOnboardingPresenter::~VorlanexOnboardingPresenter() { delete m_window; }

bool VorlanexOnboardingPresenter::hasBeenShown() const { return m_defaults.boolValue(m_defaultsKey); }

void VorlanexOnboardingPresenter::showOnFirstLaunch(double delay) {
    if (hasBeenShown()) return;
    // Seconds become whole milliseconds, so 1.5 gives 1500 and a negative delay gives 0.
    QTimer::singleShot(static_cast<int>(std::lround(std::max(delay, 0.0) * 1000)), this, [this] {
        // Asked again because show() may have been called during the wait.
        if (!hasBeenShown()) show();
    });
}

void VorlanexOnboardingPresenter::show() {
    // Written before the window appears, so closing it at once still counts as shown.
    m_defaults.set(m_defaultsKey, true);
    if (!m_window) makeWindow();
    m_window->show();
    m_window->raise();
    m_window->requestActivate();  // a Wayland compositor may keep the focus where it is
}

void VorlanexOnboardingPresenter::makeWindow() {
    auto* window = new QQuickView(&m_engine(), nullptr);
    window->setFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    window->setTitle(m_title);
    window->setIcon(QGuiApplication::windowIcon());
    window->setResizeMode(QQuickView::SizeRootObjectToView);
    window->setMinimumSize(m_size);
    window->setMaximumSize(m_size);
    window->resize(m_size);
    // The view may keep the close callback longer than the window lives; the weak pointer then
    // makes it do nothing.
    QPointer<QQuickView> weakWindow(window);
    QQuickItem* root = m_makeView(m_engine(), [weakWindow] {
        if (weakWindow) weakWindow->close();
    });
    if (root) window->setContent(QUrl(), nullptr, root);
    if (const QScreen* screen = window->screen()) {
        QRect frame({}, m_size);
        // On a free area of 1920 x 1040 at the origin, a 600 x 400 window lands at (660, 320).
        frame.moveCenter(screen->availableGeometry().center());
        window->setPosition(frame.topLeft());
    }
    window->installEventFilter(this);
    m_window = window;
}

bool VorlanexOnboardingPresenter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Close && watched == m_window) windowClosing();
    // The close is only observed; returning true would keep the event from the window.
    return false;
}

void VorlanexOnboardingPresenter::windowClosing() {
    QPointer<QQuickView> closing = m_window;
    // Cleared at once, so a show() before the deletion makes a new window instead of reviving the
    // closing one.
    m_window = nullptr;
    // After the close has been handled: the content goes with the window.
    QTimer::singleShot(0, this, [closing] { delete closing; });
}

}  // namespace vorlanex

/*
 * Runs the welcome window from the delayed first showing to its deletion. Showing it builds the
 * window and its page if there is none, and an event filter catches the close, whichever way it
 * was asked for. That close marks onboarding as shown and gives up the window, so a later call to
 * show builds a new one with a new placement.
 */
#include "Beamwisp/Views/OnboardingWindow/OnboardingWindow.hpp"

#include "Beamwisp/Views/OnboardingView/OnboardingViewModel.hpp"
#include "BeamwispKit/Onboarding/Onboarding.hpp"
#include "Foundation/UserDefaults.hpp"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScreen>
#include <QTimer>

#include <cmath>

namespace beamwisp {
namespace {

OnboardingScreen described(const QScreen& screen) { return {screen.geometry(), screen.availableGeometry()}; }

}  // namespace

OnboardingWindow::OnboardingWindow(Environment environment, QObject* parent)
    : QObject(parent),
      m_environment(std::move(environment)) {}

OnboardingWindow::~OnboardingWindow() {
    // The window can still receive events while it is destroyed, and they must not reach this
    // object by then.
    if (m_window) m_window->removeEventFilter(this);
}

void OnboardingWindow::showOnboardingIfNeeded() {
    if (!m_model || !Onboarding::shouldShow(m_environment.defaults)) return;
    QPointer<OnboardingWindow> self(this);
    m_environment.delay(firstRunDelay, [self] {
        // Asked again after the delay, because the window may have been shown and closed in the
        // meantime.
        if (!self || !Onboarding::shouldShow(self->m_environment.defaults)) return;
        self->showOnboardingWindow();
    });
}

void OnboardingWindow::showOnboardingWindow() {
    if (!m_model) return;
    if (!m_window) build();
    // build() leaves the window null when the page cannot be loaded.
    if (!m_window) return;
    m_window->show();
    m_window->raise();
    m_window->requestActivate();
}

void OnboardingWindow::closeOnboardingWindow() {
    // Closing sends a close event, so the page's own Done takes the same path through
    // eventFilter() as a close from the desktop.
    if (m_window) m_window->close();
}

void OnboardingWindow::build() {
    std::vector<OnboardingScreen> screens;
    for (const QScreen* screen : QGuiApplication::screens()) screens.push_back(described(*screen));
    std::optional<OnboardingScreen> primary;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) primary = described(*screen);
    const OnboardingPlacement placement = OnboardingPlacement::place(m_anchor(), screens, primary);

    auto window = std::make_unique<QQuickWindow>();
    window->setTitle(QString::fromUtf8(title));
    // The page draws the title area itself: its dark header reaches the top edge.
    window->setFlags(Qt::Window | Qt::FramelessWindowHint);
    OnboardingViewModel::Rows rows;
    rows.loginItem = m_environment.loginItem;
    // Made without a parent; the page's model adopts it.
    if (m_environment.shortcutRecorder) rows.shortcut = m_environment.shortcutRecorder(nullptr);
    rows.notifications = new OnboardingNotificationsRowModel(m_environment.notifications);
    // The window is the parent for now, so a failed load below deletes the page's model along with
    // the local window.
    auto* page = new OnboardingViewModel(
        *m_model, m_environment.defaults, placement.arrowX,
        [self = QPointer<OnboardingWindow>(this)] {
            if (self) self->closeOnboardingWindow();
        },
        rows, window.get());

    QQmlComponent component(&m_environment.engine(), QUrl(QStringLiteral("qrc:/qt/qml/Beamwisp/OnboardingView.qml")));
    QObject* made = component.createWithInitialProperties({{QStringLiteral("model"), QVariant::fromValue(page)}});
    auto* root = qobject_cast<QQuickItem*>(made);
    // Also covers a root object that is not an item. The member window is still null here, so the
    // next call to show tries again.
    if (!root) {
        delete made;
        return;
    }
    // The first parent decides who deletes the item, the second where it is drawn; both are
    // needed.
    root->setParent(window.get());
    root->setParentItem(window->contentItem());
    // The page goes after the items that draw it.
    page->setParent(root);
    m_window = std::move(window);
    m_root = root;
    m_placement = placement;
    m_window->installEventFilter(this);
    connect(root, &QQuickItem::implicitHeightChanged, this, &OnboardingWindow::fitHeight);
    const int width = static_cast<int>(OnboardingPlacement::windowWidth);
    m_window->setMinimumWidth(width);
    m_window->setMaximumWidth(width);
    // The height must be settled before the position, since centring uses it.
    fitHeight();
    const QRectF& visible = placement.visible;
    if (placement.topLeft) {
        m_window->setPosition(placement.topLeft->toPoint());
    } else {
        // On a 1440 wide area starting at 0, the left edge becomes 720 - 260 = 460.
        m_window->setPosition(QPoint(static_cast<int>(std::lround(visible.center().x() - width / 2.0)),
                                     static_cast<int>(std::lround(visible.center().y() - m_window->height() / 2.0))));
    }
}

// The window takes the page's own height, also when the advice opens or closes.
void OnboardingWindow::fitHeight() {
    if (!m_window || !m_root) return;
    // Rounded up so that a fractional height does not cut off the last row of pixels: 612.3
    // becomes 613.
    const int height = static_cast<int>(std::ceil(m_root->implicitHeight()));
    m_window->setMinimumHeight(height);
    m_window->setMaximumHeight(height);
    m_window->resize(static_cast<int>(OnboardingPlacement::windowWidth), height);
    m_root->setSize(m_window->size());
}

bool OnboardingWindow::eventFilter(QObject* watched, QEvent* event) {
    // The event is only observed and still goes on to the window.
    if (watched == m_window.get() && event->type() == QEvent::Close) finishOnboarding();
    return QObject::eventFilter(watched, event);
}

void OnboardingWindow::finishOnboarding() {
    Onboarding::markShown(m_environment.defaults);
    // Without the filter, a further close event on the old window cannot run this again with an
    // empty pointer.
    m_window->removeEventFilter(this);
    // Let go of the window and its page on a later turn, outside its own close.
    QQuickWindow* window = m_window.release();
    window->hide();
    m_root = nullptr;
    m_placement.reset();
    // The window is also the timer's context, so the call is dropped if the window is destroyed
    // first.
    QTimer::singleShot(0, window, [window] { window->deleteLater(); });
}

}  // namespace beamwisp

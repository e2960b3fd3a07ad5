/*
 * Runs the settings and About windows. `show` builds the settings views when there are none, and a
 * close is caught in the event filter, which saves the frame, hides the window and drops the views
 * while the window itself stays. So `m_window` may be set while `m_root` is null: that means
 * closed but not released, and the next `build` reuses the window. The About window is built once
 * and then only hidden and shown.
 */
#include "Beamwisp/Views/SettingsWindow/SettingsWindow.hpp"

#include "Beamwisp/Views/Style/QtText.hpp"
#include "Beamwisp/Views/Windows/ViewWindow.hpp"
#include "Foundation/Log.hpp"
#include "Foundation/UserDefaults.hpp"

#include <QEvent>
#include <QQuickItem>
#include <QTimer>

namespace beamwisp {
namespace {

const Logger& windowsLog() {
    static const Logger logger("settings-window");
    return logger;
}

}  // namespace

SettingsWindow::SettingsWindow(Environment environment, QObject* parent)
    : QObject(parent),
      m_environment(std::move(environment)) {}

SettingsWindow::~SettingsWindow() {
    // Done before the members go: an event sent while the window is being destroyed would
    // otherwise reach a filter whose pointers are already gone.
    if (m_window) m_window->removeEventFilter(this);
}

void SettingsWindow::show() {
    if (!m_root) build();
    // `build` leaves `m_root` null when the views could not be made; nothing is shown then, and
    // the next call tries again.
    if (!m_root) return;
    m_window->show();
    m_window->raise();
    m_window->requestActivate();
}

void SettingsWindow::release() {
    if (!m_window || m_window->isVisible()) return;
    m_window->removeEventFilter(this);
    m_window.reset();
}

void SettingsWindow::makeWindow() {
    m_window = std::make_unique<QQuickWindow>();
    m_window->installEventFilter(this);
}

// The views, made anew at each opening, in the window kept since the last one or a new one.
void SettingsWindow::build() {
    // The cap must be set before the view's ideal height is read below. An available height of 700
    // gives 660, so General asks for 660 and not 722. With no screen the earlier cap stays.
    if (m_environment.visibleHeight)
        if (const auto visible = m_environment.visibleHeight())
            SettingsViewModel::setMaxHeight(SettingsTabs::maxHeight(*visible));

    if (!m_window) makeWindow();
    auto* view = new SettingsViewModel(
        SettingsViewModel::lastTab(), m_environment.tabModels, [this](SettingsTab tab) { setTitle(tab); },
        m_window.get());
    const ViewWindowFrame frame{
        .title = qt(SettingsTabs::info(SettingsViewModel::lastTab()).title),
        .flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint,
        .minimumSize = QSize(560, SettingsTabs::minimumHeight),
        .size = QSize(660, static_cast<int>(view->idealHeight())),
    };
    QQuickItem* root = fillViewWindow(*m_window, m_environment.engine(), QStringLiteral("Beamwisp/SettingsView.qml"),
                                      {{QStringLiteral("model"), QVariant::fromValue(view)}}, frame, windowsLog(),
                                      "The settings window could not be made: {}");
    // The window outlives a failed attempt, so the view would stay with it if not deleted here.
    if (!root) {
        delete view;
        return;
    }
    // The model goes with the views, after them, so that no binding reads a model that is gone.
    view->setParent(root);
    m_view = view;
    m_root = root;
    connect(m_view, &SettingsViewModel::tabChanged, this, &SettingsWindow::fitHeight);
    // A stored frame replaces the size given above, ideal height included; the tab's height is
    // taken again at the next tab change. The root is sized afterwards, to match whichever frame
    // won.
    restoreFrame();
    root->setSize(m_window->size());
}

void SettingsWindow::setTitle(SettingsTab tab) {
    if (!m_window) return;
    const QString title = qt(SettingsTabs::info(tab).title);
    if (m_window->title() != title) m_window->setTitle(title);
}

void SettingsWindow::fitHeight() {
    if (!m_window || !m_view) return;
    m_window->resize(m_window->width(), static_cast<int>(m_view->idealHeight()));
}

bool SettingsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window.get()) {
        // Taken here: closed by the window system, the window would lose its native window too.
        if (event->type() == QEvent::Close) {
            closed();
            return true;
        }
        if (event->type() == QEvent::FocusIn && m_environment.focused) m_environment.focused();
    }
    return QObject::eventFilter(watched, event);
}

void SettingsWindow::closed() {
    if (!m_root) return;
    saveFrame();
    m_window->hide();
    // The views and their model go on a later turn, outside the window's own close.
    QTimer::singleShot(0, m_window.get(), [root = m_root] { delete root.data(); });
    // The timer holds its own pointer to the old root, so these can be cleared at once: a `show`
    // that comes before that turn builds new views, and the old ones still go.
    m_view = nullptr;
    m_root = nullptr;
}

void SettingsWindow::saveFrame() {
    const QRect frame = m_window->geometry();
    m_environment.defaults.set(frameKey, PropertyListValue::Array{static_cast<long long>(frame.x()),
                                                                  static_cast<long long>(frame.y()),
                                                                  static_cast<long long>(frame.width()),
                                                                  static_cast<long long>(frame.height())});
}

bool SettingsWindow::restoreFrame() {
    const auto stored = m_environment.defaults.array(frameKey);
    // Only four integers are accepted: x, y, width and height, as in 100, 80, 660, 702. Anything
    // else returns false, and the window keeps the size it has.
    if (!stored || stored->size() != 4) return false;
    long long values[4];
    for (std::size_t index = 0; index < 4; ++index) {
        const long long* value = (*stored)[index].asInteger();
        if (!value) return false;
        values[index] = *value;
    }
    // x and y may be negative, as on a screen to the left of the primary one; a width or height of
    // 0 may not.
    if (values[2] <= 0 || values[3] <= 0) return false;
    m_window->setGeometry(QRect(static_cast<int>(values[0]), static_cast<int>(values[1]), static_cast<int>(values[2]),
                                static_cast<int>(values[3])));
    return true;
}

AboutWindow::AboutWindow(std::function<QQmlEngine&()> engine, std::function<QObject*(QObject*)> aboutModel,
                         QObject* parent)
    : QObject(parent),
      m_engine(std::move(engine)),
      m_aboutModel(std::move(aboutModel)) {}

AboutWindow::~AboutWindow() = default;

void AboutWindow::show() {
    if (!m_window) {
        auto window = std::make_unique<QQuickWindow>();
        // The local window is passed as the parent, so a failed build can take both down together.
        QObject* model = m_aboutModel(window.get());
        const ViewWindowFrame frame{
            .title = QStringLiteral("About Beamwisp"), .flags = fixedWindowFlags, .fixedSize = true};
        QQuickItem* root = fillViewWindow(*window, m_engine(), QStringLiteral("Beamwisp/AboutView.qml"),
                                          {{QStringLiteral("model"), QVariant::fromValue(model)}}, frame, windowsLog(),
                                          "The About window could not be made: {}");
        if (!root) return;
        // The model goes with the views, after them, so that no binding reads a model that is gone.
        model->setParent(root);
        // Stored only once the views are in place, so after a failure `m_window` is null and the
        // next `show` starts over.
        m_window = std::move(window);
    }
    // Closing only hides it; it comes back where the user left it.
    m_window->show();
    m_window->raise();
    m_window->requestActivate();
}

}  // namespace beamwisp

#include "Beamwisp/Views/HUD/HUDWindow.hpp"

#include "Beamwisp/Views/Style/BeamSurfaces.hpp"
#include "Foundation/Log.hpp"
#include "VorlanexUI/Glass/SoftGlassBridge.hpp"
#include "VorlanexUI/Qml/ThemeScope.hpp"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>

#include <cmath>
#include <utility>

namespace beamwisp {
namespace {

const Logger& hudLog() {
    static const Logger logger("hud");
    return logger;
}

// The visible area of the screen under the anchor's centre, else of the primary screen.
std::optional<QRectF> visibleArea(std::optional<HUDAnchor> near) {
    QScreen* screen = nullptr;
    if (near)
        screen = QGuiApplication::screenAt(
            QPoint(static_cast<int>(near->x + near->width / 2), static_cast<int>(near->y + near->height / 2)));
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return std::nullopt;
    return QRectF(screen->availableGeometry());
}

}  // namespace

HUDWindow::HUDWindow(std::function<QQmlEngine&()> engine, const vorlanex::AppearanceEnvironment& appearance,
                     EventLoop& loop, AccessibilityPost post)
    : m_engine(std::move(engine)),
      m_loop(loop),
      m_post(std::move(post)),
      m_dark(appearance, true) {}

HUDWindow::~HUDWindow() = default;

bool HUDWindow::make() {
    if (m_window) return m_root != nullptr;
    m_window = std::make_unique<QQuickWindow>();
    m_window->setFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                       Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus);
    // The card's fill under reduce transparency: what shows where nothing composites.
    m_seeThrough = std::make_unique<SeeThroughWindow>(
        *m_window, vorlanex::softColor(BeamGlassSurface::look(true, false, true).fill), m_loop);
    m_window->setTitle(QStringLiteral("Beamwisp"));

    QQmlComponent component(&m_engine(), QUrl(QStringLiteral("qrc:/qt/qml/Beamwisp/HUDPanel.qml")));
    std::unique_ptr<QObject> made(
        component.createWithInitialProperties({{QStringLiteral("fadeInMilliseconds"), fadeInMilliseconds},
                                               {QStringLiteral("fadeOutMilliseconds"), fadeOutMilliseconds}}));
    m_root = qobject_cast<QQuickItem*>(made.get());
    if (!m_root) {
        hudLog().error("The heads-up display could not be made: {}",
                       {LogValue::publicText(component.errorString().toStdString())});
        return false;
    }
    made.release();
    m_root->setParent(m_window.get());
    m_root->setParentItem(m_window->contentItem());
    // Dark whatever the program's appearance, with its contrast and transparency: set on the
    // root, it holds for everything below. Asked for only
    // once the engine has loaded the module: Qt remembers the first answer to "which attached
    // type", even the empty one it gives before the type is registered.
    if (auto* scope = qobject_cast<vorlanex::ThemeScope*>(qmlAttachedPropertiesObject<vorlanex::ThemeScope>(m_root)))
        scope->setEnvironment(&m_dark);
    // A fade-out has ended when it brought the card to nothing; a show in between forgets it.
    QObject::connect(m_root, &QQuickItem::opacityChanged, m_window.get(), [this] {
        if (m_root->opacity() > 0 || !m_faded) return;
        std::exchange(m_faded, nullptr)();
    });
    return true;
}

void HUDWindow::show(const HUDContent& content, std::optional<HUDAnchor> near) {
    if (!make()) return;
    m_faded = nullptr;
    m_root->setProperty("symbol", QString::fromStdString(content.symbol));
    m_root->setProperty("title", QString::fromStdString(content.title));
    m_root->setProperty("detail", QString::fromStdString(content.detail));
    m_root->setProperty("announcement", QString::fromStdString(content.announcement()));
    const QSizeF size(std::ceil(m_root->implicitWidth()), std::ceil(m_root->implicitHeight()));
    m_root->setSize(size);
    m_window->resize(size.toSize());
    m_window->setPosition(HUDPlacement::origin(near, size, visibleArea(near)).toPoint());
    if (const auto* card = m_root->findChild<QQuickItem*>(QStringLiteral("card")))
        m_seeThrough->setShape(roundedShape(QRectF(card->position(), card->size()), cornerRadius));
    QMetaObject::invokeMethod(m_root, "fadeIn");
    m_window->show();

    QAccessibleEvent announcement(m_root, QAccessible::Alert);
    m_post(&announcement);
}

void HUDWindow::fadeOut(std::function<void()> faded) {
    if (!m_root) return;
    m_faded = std::move(faded);
    QMetaObject::invokeMethod(m_root, "fadeOut");
}

void HUDWindow::hide() {
    if (m_window) m_window->hide();
}

}  // namespace beamwisp

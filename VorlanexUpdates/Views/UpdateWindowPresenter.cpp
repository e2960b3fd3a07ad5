#include "VorlanexUpdates/Views/UpdateWindowPresenter.hpp"

#include "Foundation/Log.hpp"
#include "VorlanexUpdates/Views/UpdateWindowModel.hpp"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>

#include <cmath>

namespace vorlanex {
namespace {

const beamwisp::Logger& updatesLog() {
    static const beamwisp::Logger logger("updates");
    return logger;
}

}  // namespace

UpdateWindowPresenter::UpdateWindowPresenter(std::function<QQmlEngine&()> engine, QObject* parent)
    : QObject(parent),
      m_engine(std::move(engine)) {}

UpdateWindowPresenter::~UpdateWindowPresenter() = default;

void UpdateWindowPresenter::present(UpdateWindowModel& model) {
    release();
    QQmlComponent component(&m_engine(), QUrl(QStringLiteral("qrc:/qt/qml/VorlanexUpdates/UpdateWindow.qml")));
    std::unique_ptr<QObject> made(
        component.createWithInitialProperties({{QStringLiteral("model"), QVariant::fromValue(&model)}}));
    auto* content = qobject_cast<QQuickItem*>(made.get());
    if (!content) {
        updatesLog().error("The update window could not be made: {}",
                           {beamwisp::LogValue::publicText(component.errorString().toStdString())});
        return;
    }
    m_window = std::make_unique<QQuickWindow>();
    m_window->setFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    m_window->setTitle(QStringLiteral("Software Update"));
    m_window->setIcon(QGuiApplication::windowIcon());
    m_window->setColor(QGuiApplication::palette().color(QPalette::Window));
    made.release();
    content->setParent(m_window.get());
    content->setParentItem(m_window->contentItem());
    content->setPosition(QPointF(margin, margin));
    content->setWidth(content->implicitWidth());
    // The window follows its content's height (a status line comes and goes); its width is fixed,
    // set before the window shows, as some platforms take size limits only then.
    const int width = static_cast<int>(std::ceil(content->width())) + 2 * margin;
    m_window->setMinimumWidth(width);
    m_window->setMaximumWidth(width);
    const auto fit = [this, content, width] {
        content->setHeight(content->implicitHeight());
        m_window->resize(width, static_cast<int>(std::ceil(content->implicitHeight())) + 2 * margin);
    };
    fit();
    QObject::connect(content, &QQuickItem::implicitHeightChanged, m_window.get(), fit);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame({}, m_window->size());
        frame.moveCenter(screen->availableGeometry().center());
        m_window->setPosition(frame.topLeft());
    }
    m_content = content;
    m_model = &model;
    // The model goes on Close or when the updater presents another: its window goes with it.
    QObject::connect(&model, &QObject::destroyed, this, [this, window = m_window.get()] {
        if (m_window.get() == window) release();
    });
    m_window->installEventFilter(this);
    m_window->show();
    m_window->requestActivate();  // a Wayland compositor may keep the focus where it is
}

bool UpdateWindowPresenter::eventFilter(QObject* watched, QEvent* event) {
    // The window manager's close button closes the model, as "Close" does.
    if (event->type() == QEvent::Close && watched == m_window.get() && m_model) m_model->close();
    return false;
}

// The content goes at once, before its model (whose destruction may have led here) is gone from
// its bindings; the window after the event that led here has been handled.
void UpdateWindowPresenter::release() {
    m_model = nullptr;
    delete m_content.data();
    if (!m_window) return;
    m_window->removeEventFilter(this);
    m_window->hide();
    m_window.release()->deleteLater();
}

}  // namespace vorlanex

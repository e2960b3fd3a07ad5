#include "Beamwisp/Views/KeepAwakeWhile/ProcessPickerWindow.hpp"

#include "Foundation/Log.hpp"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>

namespace beamwisp {
namespace {

const Logger& pickerLog() {
    static const Logger logger("process-picker");
    return logger;
}

}  // namespace

ProcessPickerWindow::ProcessPickerWindow(std::function<QQmlEngine&()> engine,
                                         std::function<ProcessPickerModel::Surroundings()> surroundings)
    : m_engine(std::move(engine)),
      m_surroundings(std::move(surroundings)) {}

ProcessPickerWindow::~ProcessPickerWindow() {
    if (m_picker) m_picker->removed();
    m_window.reset();
}

bool ProcessPickerWindow::make() {
    auto surroundings = m_surroundings();
    surroundings.close = [this] {
        if (m_window) m_window->close();
    };
    auto picker = std::make_unique<ProcessPickerViewModel>(std::move(surroundings));
    QQmlComponent component(&m_engine(), QUrl(QStringLiteral("qrc:/qt/qml/Beamwisp/ProcessPickerView.qml")));
    std::unique_ptr<QObject> made(
        component.createWithInitialProperties({{QStringLiteral("model"), QVariant::fromValue(picker.get())}}));
    auto* root = qobject_cast<QQuickItem*>(made.get());
    if (!root) {
        pickerLog().error("The process picker could not be made: {}",
                          {LogValue::publicText(component.errorString().toStdString())});
        return false;
    }
    auto window = std::make_unique<QQuickWindow>();
    window->setTitle(QString::fromLatin1(title));
    window->setFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    window->setMinimumSize(QSize(minimumWidth, minimumHeight));
    window->resize(width, height);
    if (const QScreen* screen = window->screen()) {
        QRect frame(QPoint(), window->size());
        frame.moveCenter(screen->availableGeometry().center());
        window->setPosition(frame.topLeft());
    }
    made.release();
    root->setParent(window.get());
    root->setParentItem(window->contentItem());
    root->setSize(window->size());
    QObject::connect(window.get(), &QQuickWindow::widthChanged, root, [root](int w) { root->setWidth(w); });
    QObject::connect(window.get(), &QQuickWindow::heightChanged, root, [root](int h) { root->setHeight(h); });
    QObject::connect(window.get(), &QWindow::visibleChanged, window.get(), [this](bool visible) {
        if (!visible) closed();
    });
    m_picker = std::move(picker);
    m_window = std::move(window);
    return true;
}

void ProcessPickerWindow::show() {
    if (!m_window && !make()) return;
    if (!m_window->isVisible()) {
        m_window->show();
        m_picker->shown();
    }
    m_window->raise();
    m_window->requestActivate();
}

// The list stops now; the window and its picker go on the next turn of the loop, out of the
// signal that told of the close.
void ProcessPickerWindow::closed() {
    if (!m_window) return;
    m_picker->removed();
    m_window.release()->deleteLater();
    m_picker.release()->deleteLater();
}

}  // namespace beamwisp

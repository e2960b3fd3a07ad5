/*
 * Builds the picker's QML window on demand and ties its life to that of the view model it
 * displays. show() makes the pair through make() when there is none, and otherwise only brings the
 * window forward. Both pointers are set together at the end of make() and released together in
 * closed(), so a non-null m_window implies a non-null m_picker.
 */
#include "Beamwisp/Views/KeepAwakeWhile/ProcessPickerWindow.hpp"

#include "Beamwisp/Views/Windows/ViewWindow.hpp"
#include "Foundation/Log.hpp"

#include <QQuickWindow>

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
    // The window goes first because its QML holds the picker as "model"; left to member order,
    // m_picker would be destroyed before it.
    m_window.reset();
}

bool ProcessPickerWindow::make() {
    auto surroundings = m_surroundings();
    surroundings.close = [this] {
        if (m_window) m_window->close();
    };
    auto picker = std::make_unique<ProcessPickerViewModel>(std::move(surroundings));
    auto window = std::make_unique<QQuickWindow>();
    const ViewWindowFrame frame{
        .title = QString::fromLatin1(title),
        .flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint,
        .minimumSize = QSize(minimumWidth, minimumHeight),
        .size = QSize(width, height),
    };
    // On failure only the locals are lost and the members stay null, so the next show() tries
    // again.
    if (!fillViewWindow(*window, m_engine(), QStringLiteral("Beamwisp/ProcessPickerView.qml"),
                        {{QStringLiteral("model"), QVariant::fromValue(picker.get())}}, frame, pickerLog(),
                        "The process picker could not be made: {}", [this] { closed(); }))
        return false;
    m_picker = std::move(picker);
    m_window = std::move(window);
    return true;
}

void ProcessPickerWindow::show() {
    if (!m_window && !make()) return;
    // A window that is already visible skips shown() and is only raised.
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

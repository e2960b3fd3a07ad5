/*
 * Opens the application picker in a window of its own and returns without waiting for a choice.
 * The picker model is a child of the window, and the two refer to each other through callbacks:
 * the model asks the window to close, and the hidden handler tells the model to cancel and
 * schedules the window's deletion.
 */
#include "Beamwisp/Views/RunningApps/AppChooser.hpp"

#include "Beamwisp/Views/RunningApps/AppPickerModel.hpp"
#include "Beamwisp/Views/Windows/ViewWindow.hpp"
#include "Foundation/Log.hpp"

#include <QPointer>
#include <QQuickWindow>

#include <memory>

namespace beamwisp::RunningApps {

namespace {

const Logger& appsLog() {
    static const Logger logger("app-chooser");
    return logger;
}

}  // namespace

QQuickWindow* chooseApp(QQmlEngine& engine, const std::vector<App>& apps, std::function<void(const App& app)> then) {
    auto window = std::make_unique<QQuickWindow>();
    // The close callback can be called again by cancel from the hidden handler. The guarded
    // pointer covers a window already destroyed, and the visibility test makes the second call do
    // nothing.
    QPointer<QQuickWindow> closing(window.get());
    auto* picker = new AppPickerModel(apps, std::move(then), [closing] {
        if (closing && closing->isVisible()) closing->close();
    });
    picker->setParent(window.get());
    const ViewWindowFrame frame{
        .title = QStringLiteral("Choose an Application"),
        .flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint,
        .minimumSize = QSize(300, 280),
    };
    // Closed from its title bar it cancels; either way it goes on a later turn of the loop.
    const auto hidden = [picker] {
        picker->cancel();
        picker->parent()->deleteLater();
    };
    // On failure the unique_ptr still owns the window and deletes it on return, together with the
    // picker.
    if (!fillViewWindow(*window, engine, QStringLiteral("Beamwisp/AppPickerView.qml"),
                        {{QStringLiteral("model"), QVariant::fromValue(picker)}}, frame, appsLog(),
                        "The app chooser could not be made: {}", hidden))
        return nullptr;
    // Ownership leaves the unique_ptr here; from now on the deleteLater in the hidden handler
    // frees the window.
    QQuickWindow* shown = window.release();
    shown->show();
    shown->raise();
    shown->requestActivate();
    return shown;
}

}  // namespace beamwisp::RunningApps

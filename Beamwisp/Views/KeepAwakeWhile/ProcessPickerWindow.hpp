#pragma once

#include "Beamwisp/Views/KeepAwakeWhile/ProcessPickerViewModel.hpp"

#include <QPointer>

#include <functional>
#include <memory>

class QQmlEngine;
class QQuickWindow;

namespace beamwisp {

// The one "Keep Awake While a Process Runs" window: made on the first request, brought forward on
// later ones, and dropped when it closes, so the next request starts with an empty search. Its
// process list refreshes only while it is shown. Main thread; needs a GUI application.
class ProcessPickerWindow {
public:
    static constexpr const char* title = "Keep Awake While a Process Runs";
    static constexpr int width = 560;
    static constexpr int height = 420;
    static constexpr int minimumWidth = 460;
    static constexpr int minimumHeight = 300;

    // `engine` is asked for the program's QML engine and `surroundings` for the picker's, each time
    // a window is made (their `close` is the window's own).
    ProcessPickerWindow(std::function<QQmlEngine&()> engine,
                        std::function<ProcessPickerModel::Surroundings()> surroundings);
    ~ProcessPickerWindow();

    void show();

    // The open window and its picker, for tests; none once closed.
    QQuickWindow* window() const { return m_window.get(); }
    ProcessPickerViewModel* picker() const { return m_picker.get(); }

private:
    bool make();
    void closed();

    std::function<QQmlEngine&()> m_engine;
    std::function<ProcessPickerModel::Surroundings()> m_surroundings;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<ProcessPickerViewModel> m_picker;
};

}  // namespace beamwisp

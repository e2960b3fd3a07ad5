#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QQmlEngine;
class QQuickItem;
class QQuickWindow;

namespace vorlanex {

class UpdateWindowModel;

// The update window of a program that has no window of its own: a titled window made on demand
// around the update window's content, in front of the others. It lives as long as the model it
// shows (the updater's, which goes on Close and when the next check presents another); closing
// the window closes the model. Main thread; needs a GUI application.
class UpdateWindowPresenter final : public QObject {
public:
    static constexpr int margin = 20;

    // `engine` is asked for the program's QML engine when the first window opens.
    explicit UpdateWindowPresenter(std::function<QQmlEngine&()> engine, QObject* parent = nullptr);
    ~UpdateWindowPresenter() override;

    // Shows `model` in the window, made now, in place of the one that showed an earlier model.
    void present(UpdateWindowModel& model);

    // The window while one is open, and its content, for tests.
    QQuickWindow* window() const { return m_window.get(); }
    QQuickItem* content() const { return m_content; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void release();

    std::function<QQmlEngine&()> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    QPointer<QQuickItem> m_content;
    QPointer<UpdateWindowModel> m_model;
};

}  // namespace vorlanex

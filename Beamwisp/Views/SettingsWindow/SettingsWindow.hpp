#pragma once

#include "Beamwisp/Views/SettingsWindow/SettingsViewModel.hpp"

#include <QObject>
#include <QPointer>
#include <QQuickWindow>

#include <functional>
#include <memory>
#include <optional>

class QQmlEngine;
class QQuickItem;

namespace beamwisp {

class UserDefaults;

// The settings window: made when first asked for, brought forward when asked again. Closing it
// hides it and lets its views go; the hidden window keeps what it draws with (its graphics
// context, glyphs and shaders), so that opening it again soon is quick, until `release` lets it
// go as well. Its frame is kept under a key outside the settings' own ("beamwisp."), so a reset
// of the settings keeps it. It opens on the last tab of this run and takes that tab's title and
// height. Main thread only.
class SettingsWindow final : public QObject {
    Q_OBJECT
public:
    struct Environment {
        std::function<QQmlEngine&()> engine;
        UserDefaults& defaults;
        SettingsViewModel::TabModels tabModels;
        // The height of the primary screen's available area; absent without a screen.
        std::function<std::optional<double>()> visibleHeight;
        // The window gained focus (the login item reads its state again).
        std::function<void()> focused;
    };
    static constexpr const char* frameKey = "window.settings.frame";

    explicit SettingsWindow(Environment environment, QObject* parent = nullptr);
    ~SettingsWindow() override;

    void show();
    // Lets go of the window while it is closed; the next show makes it anew.
    void release();
    // The window while open, or closed and not yet released; nullptr otherwise.
    QQuickWindow* window() const { return m_window.get(); }
    SettingsViewModel* view() const { return m_view; }
    // Called by the view on every tab it shows: takes the tab's title when it differs.
    void setTitle(SettingsTab tab);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void makeWindow();
    void build();
    void closed();
    void saveFrame();
    bool restoreFrame();
    void fitHeight();

    Environment m_environment;
    std::unique_ptr<QQuickWindow> m_window;
    QPointer<SettingsViewModel> m_view;
    QPointer<QQuickItem> m_root;
};

// The About window: made once, centred, then kept with its place for the rest of the run.
class AboutWindow final : public QObject {
    Q_OBJECT
public:
    AboutWindow(std::function<QQmlEngine&()> engine, std::function<QObject*(QObject* parent)> aboutModel,
                QObject* parent = nullptr);
    ~AboutWindow() override;

    void show();
    QQuickWindow* window() const { return m_window.get(); }

private:
    std::function<QQmlEngine&()> m_engine;
    std::function<QObject*(QObject*)> m_aboutModel;
    std::unique_ptr<QQuickWindow> m_window;
};

}  // namespace beamwisp

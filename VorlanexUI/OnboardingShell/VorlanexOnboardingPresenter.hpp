#pragma once

#include "Foundation/UserDefaults.hpp"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickView>
#include <QSize>
#include <QString>

#include <functional>
#include <string>

class QQmlEngine;

namespace vorlanex {

// Owns the onboarding window: shows it once on first launch (remembered under `defaultsKey`),
// again on request, and lets go of it, content and all, when it closes. The window has a fixed
// content size, a title and a close button, and opens centred.
class VorlanexOnboardingPresenter : public QObject {
    Q_OBJECT

public:
    // Makes the window's root item; `close` closes the window as its close button does.
    using MakeView = std::function<QQuickItem*(QQmlEngine& engine, std::function<void()> close)>;
    // The program's one engine, made on first use.
    using EngineSource = std::function<QQmlEngine&()>;

    VorlanexOnboardingPresenter(beamwisp::UserDefaults& defaults, std::string defaultsKey, QString title, QSize size,
                                EngineSource engine, MakeView makeView, QObject* parent = nullptr);
    ~VorlanexOnboardingPresenter() override;

    bool hasBeenShown() const;
    // After `delay` seconds, shows the window unless it has been shown by then (or before).
    void showOnFirstLaunch(double delay);
    // Records the showing, then brings the window (made now when there is none) to the front.
    void show();

    // The window while it exists.
    QQuickView* window() const { return m_window; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void makeWindow();
    void windowClosing();

    beamwisp::UserDefaults& m_defaults;
    std::string m_defaultsKey;
    QString m_title;
    QSize m_size;
    EngineSource m_engine;
    MakeView m_makeView;
    QPointer<QQuickView> m_window;
};

}  // namespace vorlanex

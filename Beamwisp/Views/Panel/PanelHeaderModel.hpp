#pragma once

#include "BeamwispKit/Appearance/BeamwispPalette.hpp"
#include "BeamwispKit/MenuBar/MenuBarIconState.hpp"
#include "BeamwispKit/Panel/PanelHeaderSummary.hpp"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace beamwisp {

class AwakeExplainer;
class KeepAwakeModel;
class WallClock;

// The band at the top of the panel: the night-light mark drawn for the state, the title and
// subtitle of the core's summary, and the switch of the user's own session. The mark pulses once
// when the state turns to a safety pause, unless motion is reduced. Main thread only.
class PanelHeaderModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the panel")
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    // "idle", "awake", "automatic" or "paused".
    Q_PROPERTY(QString iconState READ iconState NOTIFY changed)
    Q_PROPERTY(double beam READ beam NOTIFY changed)
    Q_PROPERTY(QColor wispColor READ wispColor NOTIFY changed)
    Q_PROPERTY(QColor lampColor READ lampColor NOTIFY changed)
    Q_PROPERTY(bool switchOn READ switchOn WRITE setSwitchOn NOTIFY changed)
    Q_PROPERTY(QString switchLabel READ switchLabel CONSTANT)
    Q_PROPERTY(QString switchHelp READ switchHelp NOTIFY changed)
    // Only automatic reasons keep the computer awake: the switch is off and dimmed.
    Q_PROPERTY(bool switchDimmed READ switchDimmed NOTIFY changed)
    // Grows by one for each pulse of the mark.
    Q_PROPERTY(int pulse READ pulse NOTIFY pulseChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)

public:
    // How the mark is drawn in a state.
    struct Mark {
        double beam = 0;  // the halo's opacity at the bulb
        PaletteColor wisp;
        PaletteColor lamp;
        friend bool operator==(const Mark&, const Mark&) = default;
    };
    static Mark mark(MenuBarIconState state);
    // The switch's opacity: dimmed while only automatic reasons hold, but never under increased
    // contrast.
    static double switchOpacity(PanelHeaderSummary::SwitchRole role, bool increasedContrast);

    // The model, the clock and the explainer (absent: no other programs' line) must outlive the
    // header.
    PanelHeaderModel(KeepAwakeModel& model, WallClock& clock, const AwakeExplainer* explainer,
                     QObject* parent = nullptr);

    const PanelHeaderSummary& summary() const { return m_summary; }
    MenuBarIconState state() const { return m_state; }
    QString title() const;
    QString subtitle() const;
    QString iconState() const;
    double beam() const;
    QColor wispColor() const;
    QColor lampColor() const;
    bool switchOn() const { return m_summary.switchIsOn(); }
    // On starts a session of the default duration; off stops the session. Automatic reasons stay.
    void setSwitchOn(bool on);
    QString switchLabel() const;
    QString switchHelp() const;
    bool switchDimmed() const;
    Q_INVOKABLE double switchOpacity(bool increasedContrast) const;
    int pulse() const { return m_pulse; }
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool reduce);

Q_SIGNALS:
    void changed();
    void pulseChanged();
    void reduceMotionChanged();

private:
    void update();

    QPointer<KeepAwakeModel> m_model;
    WallClock& m_clock;
    QPointer<const AwakeExplainer> m_explainer;
    PanelHeaderSummary m_summary;
    MenuBarIconState m_state = MenuBarIconState::idle;
    int m_pulse = 0;
    bool m_reduceMotion = false;
};

}  // namespace beamwisp

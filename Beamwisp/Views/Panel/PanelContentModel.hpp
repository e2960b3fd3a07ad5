#pragma once

#include "Beamwisp/Services/Agents/AgentSessionList.hpp"
#include "BeamwispKit/KeepAwake/Holder.hpp"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <span>
#include <vector>

namespace beamwisp {

class KeepAwakeModel;
class WallClock;

// What the panel's content column holds for the model's state, the panel's keys, and when the
// explainer of other programs' reasons refreshes live. Main thread only.
class PanelContentModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the panel")
    // The system refused the power request while awake.
    Q_PROPERTY(bool refusedNotice READ refusedNotice NOTIFY changed)
    Q_PROPERTY(bool automationSwitch READ automationSwitch NOTIFY changed)
    // "Paused until midnight", with "Resume".
    Q_PROPERTY(bool automaticPausedNotice READ automaticPausedNotice NOTIFY changed)
    Q_PROPERTY(bool holderList READ holderList NOTIFY changed)
    // The session row, "Change Duration…" and the display switch; else the duration grid.
    Q_PROPERTY(bool sessionBlock READ sessionBlock NOTIFY changed)
    Q_PROPERTY(bool moreOpen READ moreOpen WRITE setMoreOpen NOTIFY moreOpenChanged)

public:
    // The explainer's liveness, as the panel drives it.
    struct Explainer {
        std::function<void(bool isLaptop)> setIsLaptop;
        std::function<void()> startLive;
        std::function<void()> stopLive;
    };

    // All given must outlive the panel; without agent sessions no agent holder is left out.
    PanelContentModel(KeepAwakeModel& model, WallClock& clock, const AgentSessionList* agents, Explainer explainer,
                      std::function<void()> close, QObject* parent = nullptr);

    // The holders the held-by list names: every holder but the agents whose session is still
    // live, which the agents block shows instead.
    static std::vector<Holder> keptHolders(std::span<const Holder> holders, std::span<const AgentSession> sessions);
    // Two kept holders or more, or one that is not the manual session.
    static bool showsHolderList(std::span<const Holder> kept);

    bool refusedNotice() const;
    bool automationSwitch() const;
    bool automaticPausedNotice() const;
    bool holderList() const;
    bool sessionBlock() const;
    bool moreOpen() const;
    void setMoreOpen(bool open);

    // A key typed in the panel: a number key picks a chip, Return starts or stops a session (both
    // only while no editor is open, so the key reaches the field), Escape closes. True when handled.
    Q_INVOKABLE bool handleKey(int key, const QString& text);
    // Lifts "Stop Everything"'s pause of the automatic reasons.
    Q_INVOKABLE void resumeAutomatic();
    // The panel came on screen, or went.
    Q_INVOKABLE void shown();
    Q_INVOKABLE void hidden();
    // The agent sessions changed.
    Q_INVOKABLE void agentsChanged();

Q_SIGNALS:
    void changed();
    void moreOpenChanged();

private:
    bool explainerWanted() const;
    void followExplainer();

    QPointer<KeepAwakeModel> m_model;
    WallClock& m_clock;
    const AgentSessionList* m_agents;
    Explainer m_explainer;
    std::function<void()> m_close;
    bool m_shown = false;
    bool m_live = false;
};

}  // namespace beamwisp

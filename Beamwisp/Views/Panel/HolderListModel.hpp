#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace beamwisp {

class AgentSessionList;
class KeepAwakeModel;
class UserContext;
class WallClock;

// The panel's "Held By" list: a row for each holder the content column keeps (live agents are in
// the agents block instead), in the state's order, each with its kind's icon, its label with a
// capital first letter, its end time when it has one and a way to end it; and "Stop Everything"
// while any automatic reason holds. Main thread only.
class HolderListModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the panel")
    // Each a map of "id", "symbol", "appID", "label", "time" (empty without an end) and
    // "accessibleValue" ("Until 3:30 PM", or empty).
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(bool stopEverythingShown READ stopEverythingShown NOTIFY changed)

public:
    // All given must outlive the list; without agent sessions no agent holder is left out.
    HolderListModel(KeepAwakeModel& model, WallClock& clock, const UserContext& context, const AgentSessionList* agents,
                    QObject* parent = nullptr);

    QVariantList rows() const;
    bool stopEverythingShown() const;

    // Ends the reason of that id as the user's choice: the session stops, any other holder goes
    // and the automation forgets what stands behind it.
    Q_INVOKABLE void remove(const QString& id);
    // Ends the session and pauses the automatic reasons until the next midnight of the user's
    // calendar.
    Q_INVOKABLE void stopEverything();
    // The agent sessions changed.
    Q_INVOKABLE void agentsChanged();

Q_SIGNALS:
    void changed();

private:
    QPointer<KeepAwakeModel> m_model;
    WallClock& m_clock;
    const UserContext& m_context;
    const AgentSessionList* m_agents;
};

}  // namespace beamwisp

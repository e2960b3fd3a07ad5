#pragma once

#include "BeamwispKit/Automation/AutomationConfig.hpp"

#include <QObject>

namespace beamwisp {

class UserDefaults;

// The automation settings' one copy of the configuration: read from "beamwisp.automation" once,
// when it is made, and written back whole (the sorted-key JSON, as data) after every assignment
// that changes it. The automation runtime sees the change through its own watch on the defaults;
// this store does not watch the key, so its next save writes over a change made elsewhere.
// Nothing is written at creation: a missing or damaged value stays as stored until the first
// change. Never throws. Main thread only.
class AutomationStore final : public QObject {
    Q_OBJECT
public:
    explicit AutomationStore(UserDefaults& defaults, QObject* parent = nullptr);

    const AutomationConfig& config() const { return m_config; }
    // Tells observers (configChanged, also for an equal value), then saves when the value differs
    // from the one it replaces.
    void setConfig(AutomationConfig config);
    // Writes the configuration; when it cannot be encoded or stored, nothing is written and the
    // configuration in memory keeps the change for a later save.
    void save();
    // Replaces the rule with the same id in its place, or appends it.
    void upsert(Rule rule);

Q_SIGNALS:
    void configChanged();

private:
    UserDefaults& m_defaults;
    AutomationConfig m_config;
};

}  // namespace beamwisp

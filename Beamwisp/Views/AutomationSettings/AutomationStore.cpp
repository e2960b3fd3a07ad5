#include "Beamwisp/Views/AutomationSettings/AutomationStore.hpp"

#include "BeamwispKit/Preferences/BeamwispDefaults.hpp"
#include "Foundation/UserDefaults.hpp"

#include <algorithm>
#include <exception>

namespace beamwisp {

AutomationStore::AutomationStore(UserDefaults& defaults, QObject* parent)
    : QObject(parent),
      m_defaults(defaults),
      m_config(AutomationConfig::decode(m_defaults.data(BeamwispDefaults::automation))) {}

void AutomationStore::setConfig(AutomationConfig config) {
    const bool changed = !(config == m_config);
    m_config = std::move(config);
    Q_EMIT configChanged();
    if (changed) save();
}

void AutomationStore::save() {
    const auto data = m_config.encoded();
    if (!data) return;
    try {
        m_defaults.set(BeamwispDefaults::automation, *data);
    } catch (const std::exception&) {
        // A store that cannot be written (a full disk, say) leaves the last saved value; the
        // settings show the change and the next one tries again.
    }
}

void AutomationStore::upsert(Rule rule) {
    AutomationConfig config = m_config;
    const auto found =
        std::find_if(config.rules.begin(), config.rules.end(), [&](const Rule& kept) { return kept.id == rule.id; });
    if (found != config.rules.end())
        *found = std::move(rule);
    else
        config.rules.push_back(std::move(rule));
    setConfig(std::move(config));
}

}  // namespace beamwisp

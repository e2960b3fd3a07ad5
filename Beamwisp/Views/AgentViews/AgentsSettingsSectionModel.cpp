/*
 * Joins the stored settings of the section with the live state of the agent watch. The switches
 * and the cool-down are StoredSetting objects on the defaults, while the sessions and the agents'
 * choices are cached lists that watchChanged rebuilds through the functions in Watch. A new choice
 * goes the long way round: setTracking writes it to the defaults, and the rows change when
 * watchChanged next runs with settings that contain it. Cool-downs and choices are exchanged with
 * QML as indexes, so the order of the underlying lists matters on both sides.
 */
#include "Beamwisp/Views/AgentViews/AgentsSettingsSectionModel.hpp"

#include "Beamwisp/Services/Agents/AgentWatch.hpp"
#include "Beamwisp/Views/Settings/StoredSetting.hpp"
#include "Beamwisp/Views/Style/QtText.hpp"
#include "BeamwispKit/Agents/AgentDefaults.hpp"
#include "BeamwispKit/Panel/Glossary.hpp"
#include "Foundation/UserDefaults.hpp"

#include <algorithm>

namespace beamwisp {

AgentsSettingsSectionModel::AgentsSettingsSectionModel(UserDefaults& defaults, Watch watch, QObject* parent)
    : QObject(parent),
      m_defaults(defaults),
      m_watch(std::move(watch)),
      m_enabled(StoredSetting::boolean(defaults, BeamwispDefaults::agentsEnabled, false, this)),
      m_cooldown(
          StoredSetting::integer(defaults, BeamwispDefaults::agentsCooldown, AgentSettings::defaultCooldown, this)),
      m_notify(StoredSetting::boolean(defaults, BeamwispDefaults::agentsNotify, false, this)),
      m_recap(StoredSetting::boolean(defaults, BeamwispDefaults::agentsRecap, true, this)) {
    // setCooldownIndex emits nothing itself; this forwards the setting's own signal, so
    // cooldownIndex is read again whenever the setting reports a new value.
    connect(m_cooldown, &StoredSetting::valueChanged, this, &AgentsSettingsSectionModel::cooldownChanged);
    // Reads the watch once now; otherwise both lists would stay empty until its next signal.
    watchChanged();
}

AgentsSettingsSectionModel* AgentsSettingsSectionModel::following(UserDefaults& defaults, AgentWatch& watch,
                                                                  QObject* parent) {
    // The functions keep a reference to the watch, and the constructor already calls them. The
    // model belongs to the parent; without one the caller has to delete it. As the receiver of
    // both connections it is disconnected when it is destroyed.
    auto* model = new AgentsSettingsSectionModel(
        defaults, {[&watch] { return watch.sessions(); }, [&watch] { return watch.settings(); }}, parent);
    connect(&watch, &AgentWatch::sessionsChanged, model, &AgentsSettingsSectionModel::watchChanged);
    connect(&watch, &AgentWatch::settingsChanged, model, &AgentsSettingsSectionModel::watchChanged);
    return model;
}

QStringList AgentsSettingsSectionModel::cooldownChoices() const {
    QStringList choices;
    for (const int minutes : AgentSettings::cooldownChoices)
        choices.append(QString::number(minutes) + QStringLiteral(" min"));
    return choices;
}

// With the choices 2, 5 and 15, a stored 5 gives index 1, and a stored 10 gives -1, which leaves
// no choice selected.
int AgentsSettingsSectionModel::cooldownIndex() const {
    const auto& choices = AgentSettings::cooldownChoices;
    const auto found = std::find(choices.begin(), choices.end(), m_cooldown->integerValue());
    return found == choices.end() ? -1 : static_cast<int>(found - choices.begin());
}

void AgentsSettingsSectionModel::setCooldownIndex(int index) {
    // Also refuses the -1 that cooldownIndex gives for a value outside the list, so handing it
    // back leaves the stored cool-down alone.
    if (index < 0 || index >= static_cast<int>(AgentSettings::cooldownChoices.size())) return;
    // The minutes are stored and not the index, so the stored value keeps its meaning if the list
    // of choices changes.
    m_cooldown->store(static_cast<long long>(AgentSettings::cooldownChoices[static_cast<std::size_t>(index)]));
}

// Listed in the order of allCases, the same order in which setTracking reads its index.
QStringList AgentsSettingsSectionModel::trackingChoices() const {
    QStringList choices;
    for (const auto tracking : AgentTracking::allCases()) choices.append(qt(tracking.title()));
    return choices;
}

// The property is declared CONSTANT, so these texts must not come to depend on anything that
// changes during the section's life.
QVariantMap AgentsSettingsSectionModel::texts() const {
    return {
        {QStringLiteral("title"), QStringLiteral("Coding Agents")},
        {QStringLiteral("enabled"), QStringLiteral("Stay awake while coding agents work")},
        {QStringLiteral("enabledDetail"),
         QStringLiteral(
             "Spots tools like Claude Code, Codex and Aider by their activity. Nothing leaves your computer.")},
        {QStringLiteral("cooldown"), qt(Glossary::agentCooldown.sentence())},
        {QStringLiteral("cooldownDetail"),
         QStringLiteral("How long an agent can sit idle before your computer may sleep. An agent that needs you keeps "
                        "it awake three times as long.")},
        {QStringLiteral("notify"), QStringLiteral("Notify me when an agent needs you")},
        {QStringLiteral("notifyDetail"),
         QStringLiteral("Only connected agents can say they need you. Also sends the away summary.")},
        {QStringLiteral("recap"), QStringLiteral("Show what happened while you were away")},
        {QStringLiteral("recapDetail"),
         QStringLiteral("A summary in the panel after the lid opens or you return from 30 "
                        "minutes away, when agents worked.")},
        {QStringLiteral("noSessions"), QStringLiteral("No agents running")},
        {QStringLiteral("eachAgent"), QStringLiteral("Each Agent")},
    };
}

void AgentsSettingsSectionModel::setTracking(const QString& agentID, int index) {
    const auto cases = AgentTracking::allCases();
    // The sign has to be tested before the cast below, which would turn -1 into a huge index. A
    // refused index writes nothing.
    if (index < 0 || index >= static_cast<int>(cases.size())) return;
    storeTracking(m_defaults, agentID.toStdString(), cases[static_cast<std::size_t>(index)]);
}

void AgentsSettingsSectionModel::storeTracking(UserDefaults& defaults, std::string_view agentID,
                                               AgentTracking tracking) {
    // The whole dictionary is read, changed and written back, so the other agents' entries
    // survive; a missing one starts out empty.
    auto stored = defaults.dictionary(BeamwispDefaults::agentsTracking).value_or(PropertyListValue::Dictionary{});
    // A single value of another type, such as a number, discards the choices of the other agents
    // as well, before the new one is added.
    if (!std::all_of(stored.begin(), stored.end(), [](const auto& entry) { return entry.second.isString(); }))
        stored.clear();
    // Hold is expressed by having no entry, so choosing it erases; erasing an agent that has none
    // does nothing.
    if (tracking == AgentTracking::hold)
        stored.erase(std::string(agentID));
    else
        stored.insert_or_assign(std::string(agentID), PropertyListValue(std::string(tracking.rawValue())));
    defaults.set(BeamwispDefaults::agentsTracking, std::move(stored));
}

QVariantMap AgentsSettingsSectionModel::sessionRow(const AgentSession& session, AgentTracking tracking) {
    const auto activity = static_cast<AgentActivity::Case>(session.activity);
    // Working and needing input share the ember tint, and the symbol below tells them apart. An
    // activity other than the three tested there gets the checkmark.
    const bool lit = activity == AgentActivity::working || activity == AgentActivity::needsInput;
    const char* symbol = activity == AgentActivity::working      ? "circle.fill"
                         : activity == AgentActivity::waiting    ? "pause.circle"
                         : activity == AgentActivity::needsInput ? "exclamationmark.bubble.fill"
                                                                 : "checkmark.circle";
    const QString name = qt(session.agentName());
    const QString folder = qt(session.folderName().value_or(""));
    QString state = qt(session.activity.title());
    // Of the choices, track only is the one spelled out in the state: an activity titled "Working"
    // would read "Working · Track Only".
    if (tracking == AgentTracking::trackOnly)
        state += QStringLiteral(" \u00b7 ") + qt(AgentTracking(AgentTracking::trackOnly).title());
    // The parts for screen readers. An empty folder is left out so that no bare comma is spoken:
    // "Codex, site, Working" with a folder, "Codex, Working" without.
    QStringList spoken{name};
    if (!folder.isEmpty()) spoken.append(folder);
    spoken.append(state);
    return {
        {QStringLiteral("id"), qt(session.id())},
        {QStringLiteral("symbol"), QString::fromLatin1(symbol)},
        {QStringLiteral("tint"), lit ? QStringLiteral("ember") : QStringLiteral("secondary")},
        {QStringLiteral("name"), name},
        {QStringLiteral("folder"), folder},
        {QStringLiteral("state"), state},
        {QStringLiteral("help"), session.cwd ? qt(*session.cwd) : name},
        {QStringLiteral("accessibleName"), spoken.join(QStringLiteral(", "))},
    };
}

// Rebuilds both lists but compares and announces them separately, so a session that changes its
// activity does not make QML rebuild the agents' choices. A changed choice can alter both, since a
// session's state text depends on it too.
void AgentsSettingsSectionModel::watchChanged() {
    // Either function may be left empty, and calling an empty std::function throws. Default
    // settings and an empty session list take their place.
    const AgentSettings settings = m_watch.settings ? m_watch.settings() : AgentSettings{};
    QVariantList sessions;
    if (m_watch.sessions) {
        for (const auto& session : m_watch.sessions())
            sessions.append(sessionRow(session, settings.trackingFor(session.agentID)));
    }
    if (sessions != m_sessions) {
        m_sessions = std::move(sessions);
        Q_EMIT sessionsChanged();
    }
    QVariantList rows;
    for (const auto& agent : AgentKind::catalog()) {
        // The index is the enumerator's number, while setTracking and trackingChoices count
        // positions in allCases. The two have to agree, or a row would show a different choice
        // from the one stored.
        rows.append(QVariantMap{
            {QStringLiteral("id"), qt(agent.id)},
            {QStringLiteral("name"), qt(agent.name)},
            {QStringLiteral("index"),
             static_cast<int>(static_cast<AgentTracking::Case>(settings.trackingFor(agent.id)))},
        });
    }
    if (rows != m_trackingRows) {
        m_trackingRows = std::move(rows);
        Q_EMIT trackingChanged();
    }
}

}  // namespace beamwisp

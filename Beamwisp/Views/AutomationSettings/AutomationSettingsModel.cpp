/*
 * Feeds the Automation tab from one store: rules become rows, list actions become saved
 * configurations, and the store's change signal makes the rows be read again. Editing takes a
 * separate path, in which a copy of the rule is held while the presenter shows its sheet, and
 * reaches the store only through saveEdited. Rules are found by id, not by position.
 */
#include "Beamwisp/Views/AutomationSettings/AutomationSettingsModel.hpp"

#include "Beamwisp/Views/Style/QtText.hpp"
#include "BeamwispKit/Panel/Glossary.hpp"
#include "BeamwispKit/Preferences/BeamwispDefaults.hpp"
#include "Foundation/UserContext.hpp"

#include <QVariantMap>

#include <algorithm>

namespace beamwisp {

// The store and this model keep `defaults` and `user` by reference, so both must outlive the
// model. The store is declared before the quick rules, which need it already built.
AutomationSettingsModel::AutomationSettingsModel(UserDefaults& defaults, QuickRulesModel::Services quickRules,
                                                 const UserContext& user, EditorPresenter presentEditor,
                                                 QObject* parent)
    : QObject(parent),
      m_store(defaults),
      m_user(user),
      m_presentEditor(std::move(presentEditor)),
      m_automatic(StoredSetting::boolean(defaults, BeamwispDefaults::automaticRules, true, this)),
      m_quickRules(new QuickRulesModel(m_store, std::move(quickRules), this)) {
    connect(&m_store, &AutomationStore::configChanged, this, &AutomationSettingsModel::rulesChanged);
}

QString AutomationSettingsModel::automaticTitle() const { return qt(Glossary::automaticMode.sentence()); }

std::string AutomationSettingsModel::displayName(const Rule& rule) {
    return rule.name.empty() ? "Untitled Rule" : rule.name;
}

// Summaries depend on the calendar and locale, fetched anew for each read. Only rulesChanged
// prompts a new read, so a change of locale alone does not refresh rows already shown.
QVariantList AutomationSettingsModel::ruleRows() const {
    const Calendar calendar = m_user.calendar();
    const Locale locale = m_user.locale();
    QVariantList rows;
    for (const auto& rule : m_store.config().rules) {
        const QString name = qt(displayName(rule));
        rows.append(QVariantMap{{"id", qt(rule.id.uuidString())},
                                {"name", name},
                                {"summary", qt(rule.summary(calendar, locale))},
                                {"enabled", rule.enabled},
                                {"enabledLabel", name + QStringLiteral(" enabled")},
                                {"editLabel", QStringLiteral("Edit ") + name},
                                {"removeLabel", QStringLiteral("Remove ") + name}});
    }
    return rows;
}

bool AutomationSettingsModel::showsRulesCaption() const { return m_store.config().rules.empty(); }

// Decided by looking in the store, not by how editing began: a listed rule that is removed while
// being edited counts as new from then on, and saving appends it again.
bool AutomationSettingsModel::editingIsNew() const {
    if (!m_editing) return false;
    const auto& rules = m_store.config().rules;
    return std::none_of(rules.begin(), rules.end(), [&](const Rule& rule) { return rule.id == m_editing->id; });
}

void AutomationSettingsModel::addDockedAtDesk() { addTemplate(Rule::dockedAtDesk()); }

void AutomationSettingsModel::addOfficeHours() { addTemplate(Rule::officeHours()); }

void AutomationSettingsModel::addTemplate(const Rule& rule) { m_store.upsert(rule); }

// The random id matches no listed rule, which makes editingIsNew true and lets the later save
// append the rule instead of replacing one.
void AutomationSettingsModel::startCustomRule() {
    Rule blank;
    blank.id = UUID::random();
    blank.enabled = true;
    blank.match = RuleMatch::all;
    blank.keepDisplayOn = false;
    setEditing(std::move(blank));
}

void AutomationSettingsModel::editRule(const QString& id) {
    const auto wanted = UUID::parse(id.toStdString());
    if (!wanted) return;
    const auto& rules = m_store.config().rules;
    const auto found = std::find_if(rules.begin(), rules.end(), [&](const Rule& rule) { return rule.id == *wanted; });
    // Passes a copy, so later changes to the list do not reach the rule being edited.
    if (found != rules.end()) setEditing(*found);
}

void AutomationSettingsModel::removeRule(const QString& id) {
    const auto wanted = UUID::parse(id.toStdString());
    if (!wanted) return;
    // Works on a copy because setConfig compares old and new to decide whether to save. An id that
    // is not listed leaves them equal: observers are told, but nothing is written.
    AutomationConfig config = m_store.config();
    std::erase_if(config.rules, [&](const Rule& rule) { return rule.id == *wanted; });
    m_store.setConfig(std::move(config));
}

void AutomationSettingsModel::setRuleEnabled(const QString& id, bool enabled) {
    const auto wanted = UUID::parse(id.toStdString());
    if (!wanted) return;
    AutomationConfig config = m_store.config();
    for (auto& rule : config.rules)
        if (rule.id == *wanted) rule.enabled = enabled;
    m_store.setConfig(std::move(config));
}

// Stores before closing, since `rule` may refer to the value held in m_editing, which closing
// clears.
void AutomationSettingsModel::saveEdited(const Rule& rule) {
    m_store.upsert(rule);
    setEditing(std::nullopt);
}

void AutomationSettingsModel::cancelEditing() { setEditing(std::nullopt); }

void AutomationSettingsModel::adoptSections(QVariantMap sections) {
    // Reparenting ties each section's lifetime to this model. A value that holds no object is kept
    // in the map as it is.
    for (const QVariant& section : std::as_const(sections))
        if (auto* object = section.value<QObject*>()) object->setParent(this);
    m_sections = std::move(sections);
    Q_EMIT sectionsChanged();
}

void AutomationSettingsModel::setEditing(std::optional<Rule> rule) {
    // Closing when nothing is being edited changes nothing, so no signal is sent.
    if (!rule && !m_editing) return;
    // One editor per presentation: a new one for each rule, which its sheet lets go when it closes.
    m_editing = std::move(rule);
    // Runs after m_editing is set, because editingIsNew and the presenter both read it. On
    // closing, the empty rule ends the chain before the presenter is called. A presenter that is
    // absent or returns false leaves isEditing true with editorShown false.
    m_editorShown = m_editing && m_presentEditor && m_presentEditor(*this, *m_editing, editingIsNew());
    Q_EMIT editingChanged();
}

}  // namespace beamwisp

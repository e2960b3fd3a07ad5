/*
 * Holds the editable state behind the rule sheet and hands a finished rule to the owner's save
 * callback. Conditions live in one vector and their row models in a second one, matched by index,
 * so adding and removing must change both together. Rows reach their condition through closures
 * keyed by id, and an edit made through them ends in conditionsEdited, which works out again
 * whether the rule can be saved. Nothing here stores the rule or closes the sheet: commit and
 * cancel only call the functions given to the constructor.
 */
#include "Beamwisp/Views/RuleEditor/RuleEditorModel.hpp"

#include "Beamwisp/Views/Style/QtText.hpp"
#include "BeamwispKit/Panel/Glossary.hpp"
#include "Foundation/Text.hpp"

#include <algorithm>

namespace beamwisp {

namespace {

// Walks every condition kind in the order of allCases and keeps those whose isExtra equals the
// flag, so the false and true calls split the kinds into two lists with no overlap.
QVariantList kindEntries(bool extras) {
    QVariantList entries;
    for (const auto kind : ConditionKind::allCases()) {
        if (kind.isExtra() != extras) continue;
        entries.append(
            QVariantMap{{"kind", qt(kind.rawValue())}, {"title", qt(kind.title())}, {"symbol", qt(kind.symbol())}});
    }
    return entries;
}

}  // namespace

RuleEditorModel::RuleEditorModel(bool isNew, std::function<void(Rule)> save, std::function<void()> cancel, Rule rule,
                                 std::vector<EditableCondition> conditions, const ConditionEditorServices& services,
                                 QObject* parent)
    : QObject(parent),
      m_isNew(isNew),
      m_save(std::move(save)),
      m_cancel(std::move(cancel)),
      m_rule(std::move(rule)),
      m_conditions(std::move(conditions)),
      m_services(services) {
    // Rows are made in condition order, which sets up the index match that removeCondition relies
    // on.
    for (const auto& condition : m_conditions) m_rows.push_back(makeRow(condition.id));
    // Sets the baseline for conditionsEdited, so that the first signal marks a real change from
    // what a view reads at the start.
    m_couldSave = canSave();
}

std::vector<EditableCondition> RuleEditorModel::editable(const Rule& rule) {
    std::vector<EditableCondition> conditions;
    for (const auto& condition : rule.conditions) conditions.push_back({UUID::random(), condition});
    return conditions;
}

// Makes the row for one condition, owned by this model. The closures capture the id and search
// again on each call, because an iterator or reference into m_conditions would dangle once the
// vector grows or erases.
ConditionRowModel* RuleEditorModel::makeRow(const UUID& id) {
    const auto find = [this, id] {
        return std::find_if(m_conditions.begin(), m_conditions.end(),
                            [&](const EditableCondition& entry) { return entry.id == id; });
    };
    return new ConditionRowModel(
        {[this, find] {
             const auto found = find();
             // A row outlives its condition only until the list is redrawn.
             return found != m_conditions.end() ? found->value : Condition(Condition::OnACPower{});
         },
         [this, find](Condition condition) {
             const auto found = find();
             // A write that arrives after removal is dropped. A write that lands signals at most
             // canSaveChanged and not conditionsChanged, so the list of rows is not announced as
             // new while one of them is being edited.
             if (found == m_conditions.end()) return;
             found->value = std::move(condition);
             conditionsEdited();
         }},
        [this, id] { removeCondition(id); }, m_services, this);
}

QString RuleEditorModel::name() const { return qt(m_rule.name); }

void RuleEditorModel::setName(const QString& name) {
    const std::string text = name.toStdString();
    // Setting the same text again is silent, so a view that writes back what it has just read
    // starts no loop of signals.
    if (text == m_rule.name) return;
    m_rule.name = text;
    Q_EMIT ruleChanged();
    // The name is half of what canSave tests, so a change of name has to go through the same check
    // as a change of condition.
    conditionsEdited();
}

int RuleEditorModel::matchIndex() const { return m_rule.match == RuleMatch::all ? 0 : 1; }

void RuleEditorModel::setMatchIndex(int index) {
    // Index 0 means all, and any other value means any. The getter returns only 0 or 1, so setting
    // 5 reads back as 1.
    const RuleMatch match = index == 0 ? RuleMatch::all : RuleMatch::any;
    if (match == m_rule.match) return;
    m_rule.match = match;
    Q_EMIT ruleChanged();
}

void RuleEditorModel::setKeepDisplayOn(bool on) {
    if (on == m_rule.keepDisplayOn) return;
    m_rule.keepDisplayOn = on;
    Q_EMIT ruleChanged();
}

QList<QObject*> RuleEditorModel::rows() const { return {m_rows.begin(), m_rows.end()}; }

bool RuleEditorModel::canSave() const {
    if (Text::trimmingWhitespace(m_rule.name).empty()) return false;
    // One complete condition is enough: with two conditions, one complete and one unfinished, a
    // named rule can be saved. With no conditions any_of is false, so an empty list cannot.
    return std::any_of(m_conditions.begin(), m_conditions.end(),
                       [](const EditableCondition& entry) { return entry.value.isComplete(); });
}

QString RuleEditorModel::confirmTitle() const { return m_isNew ? QStringLiteral("Add Rule") : QStringLiteral("Save"); }

QVariantList RuleEditorModel::menuKinds() const { return kindEntries(false); }
QVariantList RuleEditorModel::moreKinds() const { return kindEntries(true); }

QVariantMap RuleEditorModel::texts() const {
    return {{"name", QStringLiteral("Name")},
            {"namePlaceholder", qt(Glossary::example("Docked at desk"))},
            {"match", QStringLiteral("Keep awake when")},
            {"matchChoices",
             QStringList{QStringLiteral("All conditions are true"), QStringLiteral("Any condition is true")}},
            {"conditions", QStringLiteral("Conditions")},
            {"emptyCaption", QStringLiteral("Add a condition to say when this rule applies.")},
            {"addCondition", QStringLiteral("Add Condition")},
            {"more", QStringLiteral("More")},
            {"keepDisplayOn", qt(Glossary::keepDisplayOn.sentence())},
            {"keepDisplayOnDetail",
             QStringLiteral("Otherwise only the computer stays awake; the display sleeps as usual.")},
            {"cancel", QStringLiteral("Cancel")}};
}

// Compares the fresh answer with the last one announced and signals only when it flips. Typing a
// name from "D" to "Dock" therefore emits nothing, while clearing it to blanks emits once if the
// rule could be saved before.
void RuleEditorModel::conditionsEdited() {
    const bool can = canSave();
    if (can == m_couldSave) return;
    m_couldSave = can;
    Q_EMIT canSaveChanged();
}

void RuleEditorModel::addCondition(ConditionKind kind) {
    const UUID id = UUID::random();
    m_conditions.push_back({id, kind.templateCondition()});
    m_rows.push_back(makeRow(id));
    // Both vectors are complete before the signal goes out, since listeners read rows and
    // showsMatch from inside it.
    Q_EMIT conditionsChanged();
    conditionsEdited();
    // The permission request comes last, when the condition is already in the list, so the
    // condition stays whatever the answer is.
    switch (static_cast<ConditionKind::Case>(kind)) {
    case ConditionKind::wifi: PermissionNotes::requestLocationIfUndetermined(m_services.permissions); break;
    case ConditionKind::calendarEvent: PermissionNotes::requestCalendarIfUndetermined(m_services.permissions); break;
    case ConditionKind::bluetoothConnected:
        if (m_services.bluetooth) m_services.bluetooth->request();
        break;
    default: break;
    }
}

void RuleEditorModel::addCondition(const QString& kind) {
    // Text that names no known kind adds nothing and sends no signal.
    if (const auto known = ConditionKind::fromRawValue(kind.toStdString())) addCondition(*known);
}

void RuleEditorModel::removeCondition(const UUID& id) {
    std::vector<ConditionRowModel*> gone;
    // Runs from the back so that an erase shifts only entries already visited. The same index is
    // erased from both vectors, which keeps row n belonging to condition n.
    for (std::size_t index = m_conditions.size(); index-- > 0;) {
        if (m_conditions[index].id != id) continue;
        m_conditions.erase(m_conditions.begin() + static_cast<std::ptrdiff_t>(index));
        gone.push_back(m_rows[index]);
        m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(index));
    }
    // An id that is not in the list ends here without signals, so removing the same condition
    // twice does no harm.
    if (gone.empty()) return;
    Q_EMIT conditionsChanged();
    conditionsEdited();
    // The row's own button may be what called: it goes once the event that called has returned.
    for (auto* row : gone) row->deleteLater();
}

void RuleEditorModel::commit() {
    // Works on a copy, so the editor keeps the untrimmed name and its own conditions if the sheet
    // stays open after the save callback.
    Rule finished = m_rule;
    finished.name = Text::trimmingWhitespace(m_rule.name);
    finished.conditions.clear();
    for (const auto& entry : m_conditions) finished.conditions.push_back(entry.value);
    if (m_save) m_save(std::move(finished));
}

void RuleEditorModel::cancel() {
    if (m_cancel) m_cancel();
}

}  // namespace beamwisp

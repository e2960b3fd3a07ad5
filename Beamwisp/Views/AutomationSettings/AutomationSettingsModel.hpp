#pragma once

#include "Beamwisp/Views/AutomationSettings/AutomationStore.hpp"
#include "Beamwisp/Views/AutomationSettings/QuickRulesModel.hpp"
#include "Beamwisp/Views/Settings/StoredSetting.hpp"
#include "BeamwispKit/Automation/Rule.hpp"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace beamwisp {

class UserContext;
class UserDefaults;

// The Automation tab: the automatic-mode switch, the rules with their switches, the templates and
// the blank rule that opens the editor, and the quick rules. It owns the tab's one automation
// store, made with the tab: list edits are saved at once, an edited rule when the editor saves.
// Made afresh each time the tab is shown. Main thread only.
class AutomationSettingsModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the settings window")
    Q_PROPERTY(StoredSetting* automatic READ automatic CONSTANT)
    Q_PROPERTY(QString automaticTitle READ automaticTitle CONSTANT)
    // {id, name, summary, enabled, enabledLabel, editLabel, removeLabel} per rule, in list order.
    Q_PROPERTY(QVariantList ruleRows READ ruleRows NOTIFY rulesChanged)
    Q_PROPERTY(bool showsRulesCaption READ showsRulesCaption NOTIFY rulesChanged)
    Q_PROPERTY(QuickRulesModel* quickRules READ quickRules CONSTANT)
    // While a rule is being edited: the editor sheet shows, with "Add Rule" for a new rule.
    Q_PROPERTY(bool isEditing READ isEditing NOTIFY editingChanged)
    Q_PROPERTY(bool editingIsNew READ editingIsNew NOTIFY editingChanged)
    // The editor shows in its sheet; while editing without it, the tab offers only a way out.
    Q_PROPERTY(bool editorShown READ editorShown NOTIFY editingChanged)
    // The models of the sections the agent services own, by name: "agents", "agentHooks",
    // "eventHooks" and "scheduledRuns"; empty where the program runs without them.
    Q_PROPERTY(QVariantMap sections READ sections NOTIFY sectionsChanged)
public:
    // Shows the editor of a rule, `isNew` or listed, in a sheet of its own, whose save and cancel
    // come back through saveEdited and cancelEditing; false when it could not be shown.
    using EditorPresenter = std::function<bool(AutomationSettingsModel& pane, const Rule& rule, bool isNew)>;

    AutomationSettingsModel(UserDefaults& defaults, QuickRulesModel::Services quickRules, const UserContext& user,
                            EditorPresenter presentEditor = {}, QObject* parent = nullptr);

    AutomationStore& store() { return m_store; }
    StoredSetting* automatic() const { return m_automatic; }
    QString automaticTitle() const;
    QVariantList ruleRows() const;
    bool showsRulesCaption() const;
    QuickRulesModel* quickRules() const { return m_quickRules; }

    // "Untitled Rule" for an empty name.
    static std::string displayName(const Rule& rule);

    const std::optional<Rule>& editing() const { return m_editing; }
    bool isEditing() const { return m_editing.has_value(); }
    // No listed rule has the edited rule's id.
    bool editingIsNew() const;
    bool editorShown() const { return m_editorShown; }
    QVariantMap sections() const { return m_sections; }
    // Hands over the agents' and scheduled runs' sections, children of the pane from now on.
    void adoptSections(QVariantMap sections);

    // "Docked at Desk" and "Office Hours": a new rule added at the end and saved, no editor.
    Q_INVOKABLE void addDockedAtDesk();
    Q_INVOKABLE void addOfficeHours();
    void addTemplate(const Rule& rule);
    // "Custom Rule…": the editor on a blank rule.
    Q_INVOKABLE void startCustomRule();
    Q_INVOKABLE void editRule(const QString& id);
    Q_INVOKABLE void removeRule(const QString& id);
    Q_INVOKABLE void setRuleEnabled(const QString& id, bool enabled);
    // The editor's save: stores the rule in its place (or at the end) and closes the editor.
    void saveEdited(const Rule& rule);
    // The editor's cancel: closes it, storing nothing.
    Q_INVOKABLE void cancelEditing();

Q_SIGNALS:
    void rulesChanged();
    void editingChanged();
    void sectionsChanged();

private:
    void setEditing(std::optional<Rule> rule);

    AutomationStore m_store;
    const UserContext& m_user;
    EditorPresenter m_presentEditor;
    StoredSetting* m_automatic;
    QuickRulesModel* m_quickRules;
    std::optional<Rule> m_editing;
    bool m_editorShown = false;
    QVariantMap m_sections;
};

}  // namespace beamwisp

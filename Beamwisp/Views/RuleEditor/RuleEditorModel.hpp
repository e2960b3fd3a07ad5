#pragma once

#include "Beamwisp/Views/RuleEditor/ConditionEditorServices.hpp"
#include "Beamwisp/Views/RuleEditor/ConditionRowModel.hpp"
#include "BeamwispKit/Automation/Rule.hpp"
#include "Foundation/UUID.hpp"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <vector>

namespace beamwisp {

// A condition while the editor holds it: a new id every time it enters the editor, so two equal
// conditions are still two rows.
struct EditableCondition {
    UUID id;
    Condition value;
    friend bool operator==(const EditableCondition&, const EditableCondition&) = default;
};

// The sheet in which one rule is written or changed: its name, whether all or any conditions
// must hold, the conditions, and the display switch. It works on its own copy; only commit hands
// the rule on, and the owner stores it and closes the sheet. Main thread only.
class RuleEditorModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the rules pane")
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY ruleChanged)
    Q_PROPERTY(int matchIndex READ matchIndex WRITE setMatchIndex NOTIFY ruleChanged)
    Q_PROPERTY(bool showsMatch READ showsMatch NOTIFY conditionsChanged)
    Q_PROPERTY(bool keepDisplayOn READ keepDisplayOn WRITE setKeepDisplayOn NOTIFY ruleChanged)
    Q_PROPERTY(QList<QObject*> rows READ rows NOTIFY conditionsChanged)
    Q_PROPERTY(bool showsEmptyCaption READ showsEmptyCaption NOTIFY conditionsChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY canSaveChanged)
    Q_PROPERTY(QString confirmTitle READ confirmTitle CONSTANT)
    // {kind, title, symbol}: the first seven kinds in the menu, the other seven under "More".
    Q_PROPERTY(QVariantList menuKinds READ menuKinds CONSTANT)
    Q_PROPERTY(QVariantList moreKinds READ moreKinds CONSTANT)
    Q_PROPERTY(QVariantMap texts READ texts CONSTANT)
public:
    // The window's frame: at least 420 × 380, ideally 460 × 520.
    static constexpr int minimumWidth = 420;
    static constexpr int minimumHeight = 380;
    static constexpr int idealWidth = 460;
    static constexpr int idealHeight = 520;

    RuleEditorModel(bool isNew, std::function<void(Rule)> save, std::function<void()> cancel, Rule rule,
                    std::vector<EditableCondition> conditions, const ConditionEditorServices& services,
                    QObject* parent = nullptr);
    // The conditions of `rule`, each with a new id.
    static std::vector<EditableCondition> editable(const Rule& rule);

    const Rule& rule() const { return m_rule; }
    const std::vector<EditableCondition>& conditions() const { return m_conditions; }

    QString name() const;
    void setName(const QString& name);
    int matchIndex() const;
    void setMatchIndex(int index);
    bool showsMatch() const { return m_conditions.size() >= 2; }
    bool keepDisplayOn() const { return m_rule.keepDisplayOn; }
    void setKeepDisplayOn(bool on);
    QList<QObject*> rows() const;
    bool showsEmptyCaption() const { return m_conditions.empty(); }
    // A name with more than spaces and tabs, and at least one complete condition.
    bool canSave() const;
    QString confirmTitle() const;
    QVariantList menuKinds() const;
    QVariantList moreKinds() const;
    QVariantMap texts() const;

    // Appends the kind's new condition; Wi-Fi, calendar and Bluetooth ask for their permission.
    void addCondition(ConditionKind kind);
    Q_INVOKABLE void addCondition(const QString& kind);
    void removeCondition(const UUID& id);
    // The name trimmed of spaces and tabs and every condition in order, complete or not, to `save`.
    Q_INVOKABLE void commit();
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    void ruleChanged();
    void conditionsChanged();
    void canSaveChanged();

private:
    ConditionRowModel* makeRow(const UUID& id);
    void conditionsEdited();

    bool m_isNew;
    std::function<void(Rule)> m_save;
    std::function<void()> m_cancel;
    Rule m_rule;
    std::vector<EditableCondition> m_conditions;
    const ConditionEditorServices& m_services;
    std::vector<ConditionRowModel*> m_rows;  // one per condition, in order
    bool m_couldSave = false;
};

}  // namespace beamwisp

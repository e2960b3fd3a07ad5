#pragma once

#include "BeamwispKit/Agents/AgentHookChange.hpp"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace beamwisp {

class AgentHookConnections;

// The "Connect Agents" section: a row per hook target in catalogue order with its status, its
// buttons and, under the target last acted on, the failure or else the result of that operation;
// and the change whose line diff is open in the changes sheet. Everything but that open change
// is the hook connections' state, read again whenever it changes. Main thread only.
class AgentHooksSectionModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the agents settings")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString footer READ footer CONSTANT)
    // One map per target: "id", "name", "symbol", "tint", "detail", "statusWord", "toolTip",
    // "working", "buttons" (maps of "title", "action", "enabled", "help"), "error" (text, empty
    // for none) and "result" (a map of "summary", "show", "undo", "backup", or null).
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    Q_PROPERTY(bool changesShown READ changesShown NOTIFY shownChangeChanged)
    Q_PROPERTY(QString changesSummary READ changesSummary NOTIFY shownChangeChanged)
    Q_PROPERTY(QString changesPath READ changesPath NOTIFY shownChangeChanged)
    // One map per diff line: "text", "secondary", "background" ("", "green" or "red"), "opacity"
    // and "accessibleName"; the opacity follows increasedContrast.
    Q_PROPERTY(QVariantList diffLines READ diffLines NOTIFY shownChangeChanged)
    Q_PROPERTY(bool increasedContrast READ increasedContrast WRITE setIncreasedContrast NOTIFY shownChangeChanged)
public:
    // The connections must outlive the section. Asks for the statuses once the event loop runs,
    // and again whenever one of the program's windows becomes active.
    explicit AgentHooksSectionModel(AgentHookConnections& hooks, QObject* parent = nullptr);

    QString title() const { return QStringLiteral("Connect Agents"); }
    QString footer() const;
    QVariantList rows() const { return m_rows; }
    bool changesShown() const { return m_shownChange.has_value(); }
    QString changesSummary() const;
    QString changesPath() const;
    QVariantList diffLines() const;
    bool increasedContrast() const { return m_increasedContrast; }
    void setIncreasedContrast(bool increased);
    const std::optional<AgentHookChange>& shownChange() const { return m_shownChange; }

    Q_INVOKABLE void connectTarget(const QString& id);
    Q_INVOKABLE void disconnectTarget(const QString& id);
    // Opens the last change in the changes sheet.
    Q_INVOKABLE void showChanges();
    Q_INVOKABLE void closeChanges();
    Q_INVOKABLE void undo();
    Q_INVOKABLE void revealBackup();
    Q_INVOKABLE void showBackups();
    Q_INVOKABLE void dismiss();
    Q_INVOKABLE void refresh();

Q_SIGNALS:
    void rowsChanged();
    void shownChangeChanged();

private:
    void updateRows();

    AgentHookConnections& m_hooks;
    QVariantList m_rows;
    std::optional<AgentHookChange> m_shownChange;
    bool m_increasedContrast = false;
};

}  // namespace beamwisp

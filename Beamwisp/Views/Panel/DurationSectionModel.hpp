#pragma once

#include "Beamwisp/Views/Panel/CustomEditorModel.hpp"
#include "Beamwisp/Views/Panel/UntilEditorModel.hpp"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace beamwisp {

class KeepAwakeModel;
class UserContext;
class WallClock;

// The panel's duration area: the grid of preset chips that starts a session, the two inline
// editors ("Until a Time…" and "Custom…") of which the model's one panel focus keeps at most one
// open, and the "Change Duration…" disclosure that holds them under a running session. Each
// editor starts afresh (18:00, an empty field) every time it opens. Main thread only.
class DurationSectionModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the panel")
    // Maps of "title" ("15m", "∞"), "accessibleLabel" ("15 minutes"), "help" ("15 minutes (1)")
    // and "selected", in the panel's chip order.
    Q_PROPERTY(QVariantList chips READ chips NOTIFY chipsChanged)
    // "until", "custom" or empty: the inline editor that is open.
    Q_PROPERTY(QString focus READ focus NOTIFY focusChanged)
    Q_PROPERTY(beamwisp::UntilEditorModel* untilEditor READ untilEditor CONSTANT)
    Q_PROPERTY(beamwisp::CustomEditorModel* customEditor READ customEditor CONSTANT)
    // "Change Duration…" as shown: opened by the user, forced open, or holding an open editor.
    Q_PROPERTY(
        bool changeDurationOpen READ changeDurationOpen WRITE setChangeDurationOpen NOTIFY changeDurationOpenChanged)
    // Forces "Change Duration…" open, for pictures of the panel.
    Q_PROPERTY(bool snapshotOpen READ snapshotOpen WRITE setSnapshotOpen NOTIFY changeDurationOpenChanged)

public:
    // All given must outlive the section.
    DurationSectionModel(KeepAwakeModel& model, WallClock& clock, const UserContext& context,
                         QObject* parent = nullptr);

    QVariantList chips() const { return m_chips; }
    QString focus() const;
    UntilEditorModel* untilEditor() { return &m_until; }
    CustomEditorModel* customEditor() { return &m_custom; }
    bool changeDurationOpen() const;
    // Closing it also closes an open editor.
    void setChangeDurationOpen(bool open);
    bool snapshotOpen() const { return m_snapshotOpen; }
    void setSnapshotOpen(bool open);

    // Starts a session of the chip at that position; nothing for a position without a chip.
    Q_INVOKABLE void pick(int index);
    // Opens ("until" or "custom", closing the other) or closes an inline editor.
    Q_INVOKABLE void setEditorOpen(const QString& editor, bool open);

Q_SIGNALS:
    void chipsChanged();
    void focusChanged();
    void changeDurationOpenChanged();

private:
    void updateChips();

    QPointer<KeepAwakeModel> m_model;
    WallClock& m_clock;
    const UserContext& m_context;
    UntilEditorModel m_until;
    CustomEditorModel m_custom;
    QVariantList m_chips;
    bool m_open = false;
    bool m_snapshotOpen = false;
};

}  // namespace beamwisp

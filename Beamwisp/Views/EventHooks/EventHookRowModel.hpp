#pragma once

#include "BeamwispKit/Alerts/EndHook.hpp"
#include "BeamwispKit/EventHooks/EventHookTrigger.hpp"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace beamwisp {

class EventHooksSectionModel;

// One event of the "Run on Events" section: the kind picker and, for a shell command or a
// shortcut, the text field or (once shortcuts are listed) the shortcut picker. The field edits a
// draft that is stored on Return, when the field loses focus and when it goes away; a change
// made elsewhere reaches the draft only while the field is not focused. Main thread only.
class EventHookRowModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the event hooks section")
    Q_PROPERTY(QString title READ title CONSTANT)
    // "Nothing" and "Run a Shell Command", with "Run a Shortcut" between them only while a
    // shortcut is stored.
    Q_PROPERTY(QStringList kindChoices READ kindChoices NOTIFY actionChanged)
    Q_PROPERTY(int kindIndex READ kindIndex WRITE setKindIndex NOTIFY actionChanged)
    // The kind picker's second line: that a stored shortcut doesn't run here; empty otherwise.
    Q_PROPERTY(QString kindNote READ kindNote NOTIFY actionChanged)
    // "" for none, "field" for the text field, "picker" for the shortcut picker.
    Q_PROPERTY(QString editor READ editor NOTIFY editorChanged)
    Q_PROPERTY(QString fieldLabel READ fieldLabel NOTIFY actionChanged)
    Q_PROPERTY(QString fieldPrompt READ fieldPrompt NOTIFY actionChanged)
    // The field's type style: "mono" for a command, "body" for a shortcut's name.
    Q_PROPERTY(QString fieldStyle READ fieldStyle NOTIFY actionChanged)
    Q_PROPERTY(QString draft READ draft WRITE setDraft NOTIFY draftChanged)
    Q_PROPERTY(bool focused READ focused WRITE setFocused NOTIFY focusedChanged)
    Q_PROPERTY(QString pickerLabel READ pickerLabel CONSTANT)
    Q_PROPERTY(QStringList shortcutChoices READ shortcutChoices NOTIFY actionChanged)
    Q_PROPERTY(int shortcutIndex READ shortcutIndex NOTIFY actionChanged)

public:
    EventHookRowModel(EventHooksSectionModel& section, EventHookTrigger trigger, QObject* parent = nullptr);

    EventHookTrigger trigger() const { return m_trigger; }
    QString title() const;
    QStringList kindChoices() const;
    int kindIndex() const;
    // Writes the chosen kind with an empty value: a new kind never keeps the old command or name.
    void setKindIndex(int index);
    QString kindNote() const;
    QString editor() const { return m_editor; }
    QString fieldLabel() const;
    QString fieldPrompt() const;
    QString fieldStyle() const;
    QString draft() const { return m_draft; }
    void setDraft(const QString& draft);
    bool focused() const { return m_focused; }
    // Losing focus commits the draft.
    void setFocused(bool focused);
    QString pickerLabel() const { return QStringLiteral("Shortcut"); }
    // The stored name first when it is not among the names ("Choose…" when empty), then the names.
    QStringList shortcutChoices() const;
    int shortcutIndex() const;
    Q_INVOKABLE void chooseShortcut(int index);

    // Stores the draft, as typed, when the action is a shortcut or a command and the draft differs.
    Q_INVOKABLE void commitDraft();

    // From the section: the action or the shortcut names may have changed.
    void sectionChanged();

Q_SIGNALS:
    void actionChanged();
    void editorChanged();
    void draftChanged();
    void focusedChanged();

private:
    // The kinds the picker offers for the stored one (EndHook::offered).
    std::vector<EndHook> offeredKinds() const;
    QString currentEditor() const;

    EventHooksSectionModel& m_section;
    EventHookTrigger m_trigger;
    QString m_editor;
    QString m_kind;  // the stored kind and value the row last showed
    QString m_value;
    QString m_draft;
    bool m_focused = false;
};

}  // namespace beamwisp

#pragma once

#include "Beamwisp/Views/KeepAwakeWhile/ProcessPickerModel.hpp"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace beamwisp {

// What the process picker's view reads: the rows (the typed process first, when there is one, then
// the matching processes), the search text and the selection, and whether "Keep Awake" can act.
// Main thread only.
class ProcessPickerViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the picker's window")
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY changed)
    // The selected process id, or 0 for none.
    Q_PROPERTY(int selection READ selection WRITE setSelection NOTIFY changed)
    // Maps of "pid", "name", "detail", "cpu" (empty without a reading) and "cpuLabel".
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    Q_PROPERTY(bool canKeepAwake READ canKeepAwake NOTIFY changed)

public:
    static constexpr const char* anotherUsersProcess = "Another user's process";

    // `surroundings.onChange` and `close` are this object's and the window's: the given ones are
    // called after the view model's own.
    explicit ProcessPickerViewModel(ProcessPickerModel::Surroundings surroundings, QObject* parent = nullptr);

    QString query() const { return QString::fromStdString(m_model.query()); }
    void setQuery(const QString& query) { m_model.setQuery(query.toStdString()); }
    int selection() const { return m_model.selection().value_or(0); }
    void setSelection(int pid);
    QVariantList rows() const;
    QString emptyText() const { return QString::fromStdString(m_model.emptyText()); }
    bool canKeepAwake() const { return m_model.resolvedPID().has_value(); }

    const ProcessPickerModel& model() const { return m_model; }

    Q_INVOKABLE void submit() { m_model.submit(); }
    Q_INVOKABLE void keepAwake(int pid) { m_model.keepAwake(pid); }
    Q_INVOKABLE void close();
    void shown() { m_model.shown(); }
    void removed() { m_model.removed(); }

Q_SIGNALS:
    void changed();

private:
    static ProcessPickerModel::Surroundings wired(ProcessPickerModel::Surroundings surroundings,
                                                  ProcessPickerViewModel* self);

    std::function<void()> m_close;
    ProcessPickerModel m_model;
};

}  // namespace beamwisp

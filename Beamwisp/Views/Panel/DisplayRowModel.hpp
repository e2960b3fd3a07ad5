#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace beamwisp {

class KeepAwakeModel;

// The "Keep Display On" switch: the running session's own choice while one runs, else the
// setting that the next session takes. Main thread only.
class DisplayRowModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the panel")
    Q_PROPERTY(bool on READ on WRITE setOn NOTIFY changed)
    // "Applies to this session." or "Applies to the next session."
    Q_PROPERTY(QString help READ help NOTIFY changed)

public:
    // The model must outlive the row.
    explicit DisplayRowModel(KeepAwakeModel& model, QObject* parent = nullptr);

    bool on() const;
    void setOn(bool on);
    QString help() const;

Q_SIGNALS:
    void changed();

private:
    QPointer<KeepAwakeModel> m_model;
    // A setting written and not yet read back by the model.
    std::optional<bool> m_written;
};

}  // namespace beamwisp

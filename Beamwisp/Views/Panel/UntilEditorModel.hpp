#pragma once

#include "Foundation/Date.hpp"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace beamwisp {

class UserContext;

// The end-time picker: a time of day (18:00 when made) whose next coming is the session's end,
// and the caption that names that end ("Until 18:00 tomorrow"). Both are read at the moment they
// are asked, in the user's current calendar and locale. Main thread only.
class UntilEditorModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the panel")
    Q_PROPERTY(int hour READ hour WRITE setHour NOTIFY pickedChanged)
    Q_PROPERTY(int minute READ minute WRITE setMinute NOTIFY pickedChanged)
    // The locale writes times of day with AM and PM.
    Q_PROPERTY(bool twelveHour READ twelveHour CONSTANT)
    Q_PROPERTY(QString caption READ caption NOTIFY pickedChanged)
public:
    // The context must outlive the model; `start` is given the end.
    UntilEditorModel(const UserContext& context, std::function<void(Date end)> start, QObject* parent = nullptr);

    int hour() const { return m_hour; }
    void setHour(int hour);
    int minute() const { return m_minute; }
    void setMinute(int minute);
    bool twelveHour() const;
    QString caption() const;
    // The next time after now that shows the picked hour and minute.
    Date end() const;

    Q_INVOKABLE void start();

Q_SIGNALS:
    void pickedChanged();

private:
    const UserContext& m_context;
    std::function<void(Date)> m_start;
    int m_hour = 18;
    int m_minute = 0;
};

}  // namespace beamwisp

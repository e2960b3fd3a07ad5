#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace beamwisp {

// The field that starts a session of a typed duration: its text, the caption under it (the
// duration it reads, a hint while empty, an error while unreadable) and whether it can start.
// Main thread only.
class CustomEditorModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the panel")
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QString caption READ caption NOTIFY textChanged)
    Q_PROPERTY(bool invalid READ invalid NOTIFY textChanged)
    Q_PROPERTY(bool canStart READ canStart NOTIFY textChanged)
public:
    // `start` is given the minutes of a readable text.
    explicit CustomEditorModel(std::function<void(long long minutes)> start, QObject* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    QString caption() const;
    // Not empty and unreadable: the caption carries the warning symbol.
    bool invalid() const { return !m_text.isEmpty() && !m_minutes; }
    bool canStart() const { return m_minutes.has_value(); }

    // Starts a session of the typed minutes and empties the field; an unreadable text does nothing.
    Q_INVOKABLE void submit();

Q_SIGNALS:
    void textChanged();

private:
    std::function<void(long long)> m_start;
    QString m_text;
    std::optional<long long> m_minutes;
};

}  // namespace beamwisp

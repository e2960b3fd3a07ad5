/*
 * Parses the text on every change and keeps the resulting minutes, from which the caption and the
 * submission both work without parsing again.
 */
#include "Beamwisp/Views/Panel/CustomEditorModel.hpp"

#include "BeamwispKit/Sessions/AwakeFormat.hpp"
#include "BeamwispKit/Sessions/DurationParser.hpp"

namespace beamwisp {

CustomEditorModel::CustomEditorModel(std::function<void(long long minutes)> start, QObject* parent)
    : QObject(parent),
      m_start(std::move(start)) {}

void CustomEditorModel::setText(const QString& text) {
    if (text == m_text) return;
    m_text = text;
    m_minutes = DurationParser::minutes(m_text.toStdString());
    Q_EMIT textChanged();
}

QString CustomEditorModel::caption() const {
    if (m_minutes) return QString::fromStdString(AwakeFormat::longDuration(*m_minutes));
    if (m_text.isEmpty()) return QStringLiteral("Minutes, or a duration like 2h 15m.");
    return QStringLiteral("Try 90, 1h30 or 2h 15m.");
}

void CustomEditorModel::submit() {
    if (!m_minutes) return;
    m_start(*m_minutes);
    // Going through setText parses again and notifies, so the caption and canStart follow the
    // emptied field.
    setText({});
}

}  // namespace beamwisp

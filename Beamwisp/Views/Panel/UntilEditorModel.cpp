/*
 * Turns a picked hour and minute into the session's end. The end is not stored: end() works it out
 * from the current time on each call, so the caption and the Date handed to the start callback may
 * differ if the picked time passes between them.
 */
#include "Beamwisp/Views/Panel/UntilEditorModel.hpp"

#include "BeamwispKit/Sessions/AwakeFormat.hpp"
#include "BeamwispKit/Sessions/UntilTime.hpp"
#include "Foundation/UserContext.hpp"

#include <algorithm>

namespace beamwisp {

UntilEditorModel::UntilEditorModel(const UserContext& context, std::function<void(Date end)> start, QObject* parent)
    : QObject(parent),
      m_context(context),
      m_start(std::move(start)) {}

void UntilEditorModel::setHour(int hour) {
    // Clamping comes before the comparison, so 25 becomes 23 and sends no signal if 23 was already
    // picked.
    hour = std::clamp(hour, 0, 23);
    if (hour == m_hour) return;
    m_hour = hour;
    Q_EMIT pickedChanged();
}

void UntilEditorModel::setMinute(int minute) {
    minute = std::clamp(minute, 0, 59);
    if (minute == m_minute) return;
    m_minute = minute;
    Q_EMIT pickedChanged();
}

bool UntilEditorModel::twelveHour() const {
    // A clock time past noon names its half of the day only in a twelve-hour locale.
    const Calendar calendar = m_context.calendar();
    const Date afternoon = UntilTime::next(15, 0, m_context.now(), calendar);
    // 15:00 contains "15" in a 24-hour clock but reads as 3:00 in a twelve-hour one; minute 0
    // keeps a "15" out of the minutes.
    return AwakeFormat::clock(afternoon, calendar, m_context.locale()).find("15") == std::string::npos;
}

Date UntilEditorModel::end() const { return UntilTime::next(m_hour, m_minute, m_context.now(), m_context.calendar()); }

QString UntilEditorModel::caption() const {
    return QString::fromStdString(
        "Until " + AwakeFormat::endTime(end(), m_context.now(), m_context.calendar(), m_context.locale()));
}

void UntilEditorModel::start() { m_start(end()); }

}  // namespace beamwisp

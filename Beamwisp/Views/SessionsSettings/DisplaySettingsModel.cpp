/*
 * Binds four display preferences to stored settings that the view reads and changes directly, and
 * adds their titles. Only the idle-minutes title depends on a stored value, so it alone needs a
 * change signal.
 */
#include "Beamwisp/Views/SessionsSettings/DisplaySettingsModel.hpp"

#include "BeamwispKit/Panel/Glossary.hpp"
#include "BeamwispKit/Preferences/BeamwispDefaults.hpp"

namespace beamwisp {

DisplaySettingsModel::DisplaySettingsModel(UserDefaults& defaults, QObject* parent)
    : QObject(parent),
      m_keepDisplayOn(StoredSetting::boolean(defaults, BeamwispDefaults::keepDisplayOn, true, this)),
      m_screenSaver(StoredSetting::boolean(defaults, BeamwispDefaults::screenSaverEnabled, false, this)),
      m_screenSaverMinutes(StoredSetting::integer(defaults, BeamwispDefaults::screenSaverMinutes, 10, this)),
      m_endOnLock(StoredSetting::boolean(defaults, BeamwispDefaults::endOnLock, false, this)) {
    // The title is put together on each read, so without this relay the view would keep the old
    // number. After a change from 10 to 15 it reads "After 15 min idle".
    connect(m_screenSaverMinutes, &StoredSetting::valueChanged, this, &DisplaySettingsModel::minutesTitleChanged);
}

QString DisplaySettingsModel::keepDisplayOnTitle() const {
    return QString::fromStdString(Glossary::keepDisplayOn.sentence());
}

QString DisplaySettingsModel::minutesTitle() const {
    return QStringLiteral("After %1 min idle").arg(m_screenSaverMinutes->integerValue());
}

QString DisplaySettingsModel::endOnLockTitle() const {
    return QString::fromStdString(Glossary::endWhenScreenLocks.sentence());
}

}  // namespace beamwisp

/*
 * Turns a step into one write of the wrapped StoredSetting: stepUp and stepDown read its full
 * integer, pass it through stepped and store the result. Nothing is cached here; the setting's own
 * signal is forwarded, so the value and both canStep flags are read again after a change.
 */
#include "Beamwisp/Views/Settings/SteppedSetting.hpp"

#include <algorithm>
#include <limits>

namespace beamwisp {

SteppedSetting::SteppedSetting(StoredSetting* setting, int lower, int upper, int step, QObject* parent)
    : QObject(parent),
      m_setting(setting),
      m_lower(lower),
      m_upper(upper),
      m_step(step) {
    m_setting->setParent(this);
    connect(m_setting, &StoredSetting::valueChanged, this, &SteppedSetting::valueChanged);
}

long long SteppedSetting::stepped(long long stored, int direction, int lower, int upper, int step) {
    // Compared before adding, so a stored value far outside the range cannot overflow.
    if (direction > 0)
        return stored >= upper
                   ? upper
                   : std::clamp(stored + step, static_cast<long long>(lower), static_cast<long long>(upper));
    // A step down can raise the value: a stored 3 in 5...50 is already below lower, so the result
    // is 5.
    return stored <= lower ? lower
                           : std::clamp(stored - step, static_cast<long long>(lower), static_cast<long long>(upper));
}

int SteppedSetting::value() const {
    // Pinned to the int limits because a plain cast could wrap a huge stored value into the range
    // and mislead canStepUp and canStepDown.
    return static_cast<int>(std::clamp(m_setting->integerValue(),
                                       static_cast<long long>(std::numeric_limits<int>::min()),
                                       static_cast<long long>(std::numeric_limits<int>::max())));
}

void SteppedSetting::stepUp() { m_setting->store(stepped(m_setting->integerValue(), 1, m_lower, m_upper, m_step)); }

void SteppedSetting::stepDown() { m_setting->store(stepped(m_setting->integerValue(), -1, m_lower, m_upper, m_step)); }

}  // namespace beamwisp

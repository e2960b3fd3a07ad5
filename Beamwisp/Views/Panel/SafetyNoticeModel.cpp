/*
 * Answers the panel's questions about a safety pause straight from the keep-awake model on each
 * read and caches nothing. Two signals of that model are passed on as one changed(), on which QML
 * reads the properties again. The model is held by a QPointer, so once it is destroyed the item
 * reads as not paused, its texts are empty and resumeAnyway() does nothing.
 */
#include "Beamwisp/Views/Panel/SafetyNoticeModel.hpp"

#include "Beamwisp/Services/KeepAwakeModel/KeepAwakeModel.hpp"
#include "BeamwispKit/Sessions/AwakeFormat.hpp"
#include "Foundation/UserContext.hpp"

namespace beamwisp {

SafetyNoticeModel::SafetyNoticeModel(KeepAwakeModel& model, WallClock& clock, const UserContext& context,
                                     QObject* parent)
    : QObject(parent),
      m_model(&model),
      m_clock(clock),
      m_context(context) {
    connect(&model, &KeepAwakeModel::stateChanged, this, &SafetyNoticeModel::changed);
    connect(&model, &KeepAwakeModel::overrideUntilChanged, this, &SafetyNoticeModel::changed);
}

bool SafetyNoticeModel::paused() const { return m_model && m_model->state().safetyReason().has_value(); }

QString SafetyNoticeModel::explanation() const {
    const auto reason = m_model ? m_model->state().safetyReason() : std::nullopt;
    return reason ? QString::fromStdString(reason->explanation()) : QString();
}

QString SafetyNoticeModel::symbol() const {
    const auto reason = m_model ? m_model->state().safetyReason() : std::nullopt;
    if (!reason) return {};
    return reason->kind() == SafetyReason::Kind::heat ? QStringLiteral("thermometer.high")
                                                      : QStringLiteral("battery.25percent");
}

// A pause wins over an override whose end is still set, so the item shows the pause or the note
// but not both.
bool SafetyNoticeModel::overrideShown() const { return m_model && !paused() && m_model->overrideUntil(); }

QString SafetyNoticeModel::overrideText() const {
    if (!overrideShown()) return {};
    // overrideShown() has just checked both the model and the override's end, so neither
    // dereference here can fail.
    return QString::fromStdString("Safety pause skipped until " + AwakeFormat::clock(*m_model->overrideUntil(),
                                                                                     m_context.calendar(),
                                                                                     m_context.locale()));
}

void SafetyNoticeModel::resumeAnyway() {
    if (!m_model) return;
    m_model->safety().resumeAnyway(m_clock.now(), SafetySettings::overrideLength);
    m_model->refresh();
}

}  // namespace beamwisp

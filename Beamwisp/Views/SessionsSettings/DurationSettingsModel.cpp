/*
 * Edits the list of quick durations and offers it, together with "Indefinitely", as choices for
 * the default duration. The presets live in memory after one load, and each edit builds a new list
 * and passes it to savePresets, which cleans, stores and announces it. The picker's choices and
 * index are not cached but derived on each read from the presets and the stored default, so a
 * change of either has to emit choicesChanged.
 */
#include "Beamwisp/Views/SessionsSettings/DurationSettingsModel.hpp"

#include "Beamwisp/Views/SessionsSettings/DisplaySettingsModel.hpp"
#include "Beamwisp/Views/SessionsSettings/StopInSettingsModel.hpp"
#include "BeamwispKit/Panel/Glossary.hpp"
#include "BeamwispKit/Panel/PresetList.hpp"
#include "BeamwispKit/Preferences/BeamwispDefaults.hpp"
#include "BeamwispKit/Sessions/AwakeDuration.hpp"
#include "BeamwispKit/Sessions/AwakeFormat.hpp"
#include "BeamwispKit/Sessions/DurationParser.hpp"
#include "Foundation/Text.hpp"
#include "Foundation/UserDefaults.hpp"

#include <QVariantMap>

#include <algorithm>

namespace beamwisp {

DurationSettingsModel::DurationSettingsModel(UserDefaults& defaults, Beep beep, QObject* parent)
    : QObject(parent),
      m_defaults(defaults),
      m_beep(std::move(beep)),
      m_defaultDuration(StoredSetting::string(defaults, BeamwispDefaults::defaultDuration, "indefinitely", this)),
      m_startOnLaunch(StoredSetting::boolean(defaults, BeamwispDefaults::startOnLaunch, false, this)),
      m_resumeAfterRelaunch(StoredSetting::boolean(defaults, BeamwispDefaults::resumeAfterRelaunch, true, this)),
      m_stopIn(new StopInSettingsModel(defaults, this)),
      m_display(new DisplaySettingsModel(defaults, this)),
      m_presets(PresetList::load(defaults)) {
    // The stored default decides the selected index and may add a choice of its own, so both are
    // read again when it changes.
    connect(m_defaultDuration, &StoredSetting::valueChanged, this, &DurationSettingsModel::choicesChanged);
}

QString DurationSettingsModel::presetLabel(long long minutes) {
    return QString::fromStdString(Text::titleCased(AwakeFormat::longDuration(minutes)));
}

std::vector<long long> DurationSettingsModel::choiceMinutes() const {
    std::vector<long long> minutes = m_presets;
    const auto stored = AwakeDuration::fromStorageString(m_defaultDuration->stringValue());
    const auto count = stored ? stored->minuteCount() : std::nullopt;
    // Keeps the current default selectable after its preset is gone: presets 15 and 60 with a
    // stored 45 give 15, 60, 45. A stored value without a minute count adds nothing.
    if (count && std::find(minutes.begin(), minutes.end(), *count) == minutes.end()) minutes.push_back(*count);
    return minutes;
}

QVariantList DurationSettingsModel::durationChoices() const {
    QVariantList choices{QVariantMap{{"label", QStringLiteral("Indefinitely")}, {"value", "indefinitely"}}};
    // The value is the text that chooseDuration stores, so 90 minutes becomes "m:90".
    for (const long long minutes : choiceMinutes())
        choices.append(QVariantMap{{"label", presetLabel(minutes)}, {"value", QStringLiteral("m:%1").arg(minutes)}});
    return choices;
}

int DurationSettingsModel::durationIndex() const {
    const QString stored = QString::fromStdString(m_defaultDuration->stringValue());
    const QVariantList choices = durationChoices();
    // Matches the stored text exactly, not the minutes it stands for.
    for (int index = 0; index < choices.size(); ++index)
        if (choices[index].toMap().value("value").toString() == stored) return index;
    return -1;
}

void DurationSettingsModel::chooseDuration(int index) {
    const QVariantList choices = durationChoices();
    if (index < 0 || index >= choices.size()) return;
    // Nothing is emitted here: the setting's valueChanged reaches the picker through the
    // connection made in the constructor.
    m_defaultDuration->store(choices[index].toMap().value("value").toString().toStdString());
}

QVariantList DurationSettingsModel::presetRows() const {
    QVariantList rows;
    const auto count = static_cast<int>(m_presets.size());
    for (int index = 0; index < count; ++index) {
        const QString label = presetLabel(m_presets[static_cast<std::size_t>(index)]);
        // With three presets, row 0 cannot move up and row 2 cannot move down. The last remaining
        // preset cannot be removed from its row.
        rows.append(QVariantMap{{"minutes", m_presets[static_cast<std::size_t>(index)]},
                                {"label", label},
                                {"canMoveUp", index > 0},
                                {"canMoveDown", index < count - 1},
                                {"canRemove", count > 1},
                                {"moveUpHelp", QStringLiteral("Move ") + label + QStringLiteral(" Up")},
                                {"moveDownHelp", QStringLiteral("Move ") + label + QStringLiteral(" Down")},
                                {"removeHelp", QStringLiteral("Remove ") + label}});
    }
    return rows;
}

bool DurationSettingsModel::showsAddRow() const { return m_presets.size() < PresetList::maxCount; }

// Order counts too: the default lengths in another order can still be restored. Passing both ends
// makes lists of different length compare as unequal.
bool DurationSettingsModel::canRestoreDefaults() const {
    return !std::equal(m_presets.begin(), m_presets.end(), AwakeDuration::defaultPresetMinutes.begin(),
                       AwakeDuration::defaultPresetMinutes.end());
}

void DurationSettingsModel::setNewPreset(const QString& text) {
    if (text == m_newPreset) return;
    m_newPreset = text;
    Q_EMIT newPresetChanged();
}

// Uses the same parser as addPreset, so what enables adding is also what adding accepts.
bool DurationSettingsModel::canAdd() const { return DurationParser::minutes(m_newPreset.toStdString()).has_value(); }

QString DurationSettingsModel::addPrompt() const { return QString::fromStdString(Glossary::example("45m or 3h")); }

// The sanitized list is both kept and stored, so it may differ from the one passed in. It is in
// place before the signals, since their receivers read it back. The picker is told as well because
// it lists the presets.
void DurationSettingsModel::savePresets(const std::vector<long long>& minutes) {
    m_presets = PresetList::sanitize(minutes);
    m_defaults.set(BeamwispDefaults::presets, PropertyListValue::Array(m_presets.begin(), m_presets.end()));
    Q_EMIT presetsChanged();
    Q_EMIT choicesChanged();
}

void DurationSettingsModel::addPreset() {
    const auto minutes = DurationParser::minutes(m_newPreset.toStdString());
    if (!minutes) {
        m_beep();
        return;
    }
    // The field is cleared only after the text was read; a text that gives no duration stays for
    // correction.
    setNewPreset(QString());
    std::vector<long long> list = m_presets;
    list.push_back(*minutes);
    savePresets(list);
}

// Swaps two entries instead of shifting those between: index 2 with step -1 turns 15, 30, 60 into
// 15, 60, 30. A move past either end does nothing.
void DurationSettingsModel::movePreset(int index, int step) {
    const int target = index + step;
    const auto count = static_cast<int>(m_presets.size());
    if (index < 0 || index >= count || target < 0 || target >= count) return;
    std::vector<long long> list = m_presets;
    std::swap(list[static_cast<std::size_t>(index)], list[static_cast<std::size_t>(target)]);
    savePresets(list);
}

// Goes by length, not position, so an outdated row index cannot remove the wrong preset. If the
// length is the stored default, the picker still offers it, now at its end.
void DurationSettingsModel::removePreset(qint64 minutes) {
    std::vector<long long> list;
    std::copy_if(m_presets.begin(), m_presets.end(), std::back_inserter(list),
                 [minutes](long long kept) { return kept != minutes; });
    savePresets(list);
}

void DurationSettingsModel::restoreDefaultPresets() {
    savePresets({AwakeDuration::defaultPresetMinutes.begin(), AwakeDuration::defaultPresetMinutes.end()});
}

void DurationSettingsModel::adoptNotifications(QObject* notifications) {
    // The model becomes the owner, so the object is deleted with it. The pointer must not be null.
    notifications->setParent(this);
    m_notifications = notifications;
}

}  // namespace beamwisp

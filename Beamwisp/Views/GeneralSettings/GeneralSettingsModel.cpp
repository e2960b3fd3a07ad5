/*
 * Turns stored settings into what the General tab's pickers need, and picked indexes back into
 * stored values. The case tables link the two: labels, the current index and the chosen raw value
 * all follow table order. A choice goes into its StoredSetting, whose valueChanged is passed on as
 * changed, and the view then reads the index, description and picker visibility again.
 */
#include "Beamwisp/Views/GeneralSettings/GeneralSettingsModel.hpp"

#include "Beamwisp/Services/LoginItem/LoginItem.hpp"
#include "Beamwisp/Views/Style/QtText.hpp"
#include "BeamwispKit/MenuBar/CountdownStyle.hpp"
#include "BeamwispKit/MenuBar/LeftClickAction.hpp"
#include "BeamwispKit/Panel/Glossary.hpp"
#include "BeamwispKit/Preferences/BeamwispDefaults.hpp"

#include <QVariantMap>

namespace beamwisp {
namespace {

// The list keeps the table's order, so a position in it is the index that indexOf returns and
// choose accepts.
template <typename Cases>
QVariantList choices() {
    QVariantList list;
    for (const auto& entry : Cases::table)
        list.append(QVariantMap{{"label", qt(entry.title)}, {"value", qt(entry.rawValue)}});
    return list;
}

// Gives -1 for a stored value that the table does not have, which leaves the picker without a
// selection instead of showing a wrong one.
template <typename Cases>
int indexOf(const std::string& raw) {
    int index = 0;
    for (const auto& entry : Cases::table) {
        if (entry.rawValue == raw) return index;
        ++index;
    }
    return -1;
}

// An index outside the table, such as -1 for no selection, leaves the stored value as it was. The
// size is cast to int to keep the comparison signed.
template <typename Cases>
void choose(StoredSetting& setting, int index) {
    if (index < 0 || index >= static_cast<int>(std::size(Cases::table))) return;
    setting.store(std::string(Cases::table[index].rawValue));
}

}  // namespace

GeneralSettingsModel::GeneralSettingsModel(UserDefaults& defaults, LoginItem* loginItem, QVariantMap sections,
                                           std::function<void()> showWelcome, QObject* parent)
    : QObject(parent),
      m_leftClick(StoredSetting::string(defaults, BeamwispDefaults::leftClick, "openPanel", this)),
      m_showCountdown(StoredSetting::boolean(defaults, BeamwispDefaults::showCountdown, false, this)),
      m_countdownStyle(StoredSetting::string(defaults, BeamwispDefaults::countdownStyle, "remaining", this)),
      m_loginItem(loginItem),
      m_sections(std::move(sections)),
      m_showWelcome(std::move(showWelcome)) {
    // One signal serves all three settings, so a change of any of them refreshes every property
    // that names changed as its notifier.
    for (auto* setting : {m_leftClick, m_showCountdown, m_countdownStyle})
        connect(setting, &StoredSetting::valueChanged, this, &GeneralSettingsModel::changed);
}

QVariantList GeneralSettingsModel::leftClickChoices() const { return choices<LeftClickActionCases>(); }
int GeneralSettingsModel::leftClickIndex() const { return indexOf<LeftClickActionCases>(m_leftClick->stringValue()); }

QString GeneralSettingsModel::leftClickDescription() const {
    // Middle-click stands in for Option-click here.
    return m_leftClick->stringValue() == "toggle"
               ? QStringLiteral("Right-click for durations. Middle-click opens the panel.")
               : QString();
}

QVariantList GeneralSettingsModel::countdownChoices() const { return choices<CountdownStyleCases>(); }
int GeneralSettingsModel::countdownIndex() const {
    return indexOf<CountdownStyleCases>(m_countdownStyle->stringValue());
}

QString GeneralSettingsModel::loginTitle() const { return qt(Glossary::launchAtLogin.sentence()); }

void GeneralSettingsModel::chooseLeftClick(int index) { choose<LeftClickActionCases>(*m_leftClick, index); }
void GeneralSettingsModel::chooseCountdownStyle(int index) { choose<CountdownStyleCases>(*m_countdownStyle, index); }

// Each model in the map becomes a child of this one and is deleted with it; entries that hold no
// QObject are kept but not owned. The sections property is constant and no signal is sent, so a
// view that has already read it would not see the new map.
void GeneralSettingsModel::adoptSections(QVariantMap sections) {
    for (const auto& section : sections)
        if (auto* object = section.value<QObject*>()) object->setParent(this);
    m_sections = std::move(sections);
}

void GeneralSettingsModel::showWelcomeWindow() {
    if (m_showWelcome) m_showWelcome();
}

}  // namespace beamwisp

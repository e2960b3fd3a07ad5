/*
 * Tracks which settings tab is shown and swaps the tab's model along with it. `select`,
 * `selectDigit` and `step` all end in `setTab`, which replaces the model, signals the views and
 * then reports the tab through the callback. The last tab and the height cap are shared by all
 * instances, so they outlast a single window's view.
 */
#include "Beamwisp/Views/SettingsWindow/SettingsViewModel.hpp"

#include "Beamwisp/Views/Style/QtText.hpp"
#include "BeamwispKit/Settings/SettingsTabNavigation.hpp"

#include <QVariantMap>

namespace beamwisp {
namespace {

SettingsTab lastSelected = SettingsTab::general;
// Infinity leaves a tab's own ideal height as it is until a cap is set.
double heightCap = std::numeric_limits<double>::infinity();

}  // namespace

SettingsViewModel::SettingsViewModel(SettingsTab start, TabModels models, TabChange onTabChange, QObject* parent)
    : QObject(parent),
      m_tab(start),
      m_models(std::move(models)),
      m_onTabChange(std::move(onTabChange)) {
    // The starting tab is not written to `lastSelected`, and no callback runs here: that waits for
    // `appeared`.
    makeTabModel();
}

SettingsTab SettingsViewModel::lastTab() { return lastSelected; }
void SettingsViewModel::resetLastTab() { lastSelected = SettingsTab::general; }
double SettingsViewModel::maxHeight() { return heightCap; }
void SettingsViewModel::setMaxHeight(double height) { heightCap = height; }

QString SettingsViewModel::tabName() const { return qt(SettingsTabs::info(m_tab).rawValue); }

QVariantList SettingsViewModel::tabs() const {
    QVariantList list;
    for (const auto& entry : SettingsTabs::all)
        list.append(QVariantMap{{"name", qt(entry.rawValue)},
                                {"title", qt(entry.title)},
                                {"symbol", qt(entry.symbol)},
                                {"shortcut", QStringLiteral("Ctrl+%1").arg(SettingsTabs::position(entry.tab) + 1)}});
    return list;
}

void SettingsViewModel::appeared() {
    if (m_onTabChange) m_onTabChange(m_tab);
}

void SettingsViewModel::makeTabModel() {
    if (m_tabModel) delete m_tabModel.data();
    m_tabModel = m_models ? m_models(m_tab, this) : nullptr;
}

void SettingsViewModel::setTab(SettingsTab tab) {
    if (tab == m_tab) return;
    m_tab = tab;
    lastSelected = tab;
    // The old tab's view goes with its model: each showing starts afresh.
    QPointer<QObject> old = m_tabModel;
    // The old model must outlive `tabChanged`: bindings may still read it until the signal makes
    // them take the new one. Deleting it later also lets a call from the old view return first.
    m_tabModel = m_models ? m_models(m_tab, this) : nullptr;
    Q_EMIT tabChanged();
    if (old) old->deleteLater();
    if (m_onTabChange) m_onTabChange(m_tab);
}

void SettingsViewModel::select(int index) {
    if (index < 0 || index >= static_cast<int>(SettingsTabs::all.size())) return;
    setTab(SettingsTabs::all[static_cast<std::size_t>(index)].tab);
}

bool SettingsViewModel::selectDigit(const QString& digit) {
    const auto index =
        SettingsTabNavigation::index(digit.toStdString(), static_cast<long long>(SettingsTabs::all.size()));
    if (!index) return false;
    select(static_cast<int>(*index));
    return true;
}

int SettingsViewModel::step(int delta, bool tabButtonFocused) {
    const auto target = static_cast<int>(SettingsTabNavigation::step(tabIndex(), delta, SettingsTabs::all.size()));
    // At either end the step leads to the same tab, as with +1 on index 5. This is compared before
    // `select`, after which both would be equal.
    if (target == tabIndex()) return -1;
    select(target);
    return tabButtonFocused ? target : -1;
}

}  // namespace beamwisp

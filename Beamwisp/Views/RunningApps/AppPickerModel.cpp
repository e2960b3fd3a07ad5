/*
 * Filters a fixed list of applications by the search text and tracks which match is selected. The
 * selection is an index into the filtered list, so each new search has to find it again. Choosing
 * and cancelling both set one done flag before calling out, and that flag keeps the choice from
 * being handed on twice.
 */
#include "Beamwisp/Views/RunningApps/AppPickerModel.hpp"

#include <QVariantMap>

#include <algorithm>

namespace beamwisp {

// The initialisers depend on member order: the list is moved into m_apps, then copied to m_shown,
// and m_current looks at m_shown.
AppPickerModel::AppPickerModel(std::vector<App> apps, std::function<void(const App&)> chosen,
                               std::function<void()> close, QObject* parent)
    : QObject(parent),
      m_apps(std::move(apps)),
      m_chosen(std::move(chosen)),
      m_close(std::move(close)),
      m_shown(m_apps),
      m_current(m_shown.empty() ? -1 : 0) {}

void AppPickerModel::setQuery(const QString& query) {
    if (query == m_query) return;
    std::optional<App> selected;
    // Copied out by value, since the list it sits in is replaced two lines below.
    if (m_current >= 0) selected = m_shown[static_cast<std::size_t>(m_current)];
    m_query = query;
    m_shown = RunningApps::matching(m_apps, query.toStdString());
    const auto kept = selected ? std::find(m_shown.begin(), m_shown.end(), *selected) : m_shown.end();
    // If the selected application moves from row 4 to row 1, the selection becomes 1. If it drops
    // out, row 0 is selected, or -1 when nothing matches.
    m_current = kept != m_shown.end() ? static_cast<int>(kept - m_shown.begin()) : (m_shown.empty() ? -1 : 0);
    Q_EMIT changed();
}

QVariantList AppPickerModel::rows() const {
    QVariantList rows;
    for (const auto& app : m_shown)
        rows.append(QVariantMap{{QStringLiteral("bundleID"), QString::fromStdString(app.bundleID)},
                                {QStringLiteral("name"), QString::fromStdString(app.name)}});
    return rows;
}

void AppPickerModel::setCurrent(int row) {
    if (row < 0 || row >= static_cast<int>(m_shown.size()) || row == m_current) return;
    m_current = row;
    Q_EMIT changed();
}

void AppPickerModel::move(int rows) {
    if (m_shown.empty()) return;
    // With three matches and row 2 selected, a move by 1 clamps to 2, and setCurrent then returns
    // without a signal.
    setCurrent(std::clamp(m_current + rows, 0, static_cast<int>(m_shown.size()) - 1));
}

void AppPickerModel::choose() { chooseRow(m_current); }

void AppPickerModel::chooseRow(int row) {
    if (m_done || row < 0 || row >= static_cast<int>(m_shown.size())) return;
    // Set before the signal and the callbacks, so a choose or cancel made from within them cannot
    // hand on a second application. The application is copied for the same reason: it stays valid
    // whatever they do to the list.
    m_done = true;
    const App app = m_shown[static_cast<std::size_t>(row)];
    Q_EMIT changed();
    if (m_chosen) m_chosen(app);
    if (m_close) m_close();
}

void AppPickerModel::cancel() {
    if (!m_done) {
        m_done = true;
        Q_EMIT changed();
    }
    // Close is asked for even after a choice, so the callback has to accept being called more than
    // once.
    if (m_close) m_close();
}

}  // namespace beamwisp

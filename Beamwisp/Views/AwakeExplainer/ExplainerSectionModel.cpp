/*
 * Turns the explainer's report and traps into lists for QML, rebuilding them on the explainer's
 * signals. The rows and the trap lines are refreshed separately, and both also follow the clock
 * because their texts depend on the current time. Row objects are matched to entries by process ID
 * and reused, so a view keeps its delegates while an owner stays listed. A list signal goes out
 * only when the list itself differs; changes inside a row are announced by that row.
 */
#include "Beamwisp/Views/AwakeExplainer/ExplainerSectionModel.hpp"

#include "Beamwisp/Views/AwakeExplainer/AwakeExplainer.hpp"
#include "Beamwisp/Views/AwakeExplainer/ExplainerRowModel.hpp"
#include "Beamwisp/Views/AwakeExplainer/ExplainerTexts.hpp"
#include "Foundation/UserContext.hpp"

#include <algorithm>

namespace beamwisp {

ExplainerSectionModel::ExplainerSectionModel(AwakeExplainer& explainer, std::size_t maxRows, FileManagerActions& files,
                                             QObject* parent)
    : QObject(parent),
      m_explainer(explainer),
      m_maxRows(maxRows),
      m_files(files) {
    // Rows read `now` and the icons, which a reading may change without changing the report.
    connect(&explainer, &AwakeExplainer::reportChanged, this, &ExplainerSectionModel::updateRows);
    connect(&explainer, &AwakeExplainer::nowChanged, this, &ExplainerSectionModel::updateRows);
    connect(&explainer, &AwakeExplainer::trapsChanged, this, &ExplainerSectionModel::updateTraps);
    connect(&explainer, &AwakeExplainer::nowChanged, this, &ExplainerSectionModel::updateTraps);
    // Signals only report later changes, so the present state is read once here.
    updateRows();
    updateTraps();
}

QString ExplainerSectionModel::title() const { return QString::fromLatin1(ExplainerTexts::title); }

QString ExplainerSectionModel::emptyText() const { return QString::fromLatin1(ExplainerTexts::nothing); }

QList<QObject*> ExplainerSectionModel::rows() const { return {m_rows.begin(), m_rows.end()}; }

void ExplainerSectionModel::updateRows() {
    const auto& entries = m_explainer.report().entries;
    const std::size_t shown = std::min(entries.size(), m_maxRows);
    std::vector<ExplainerRowModel*> rows;
    for (std::size_t i = 0; i < shown; ++i) {
        // The search runs over the previous rows, so an owner that moved in the report keeps its
        // object and only its position changes.
        const auto kept = std::find_if(m_rows.begin(), m_rows.end(),
                                       [&](const auto* row) { return row->ownerPID() == entries[i].ownerPID; });
        ExplainerRowModel* row =
            kept != m_rows.end() ? *kept : new ExplainerRowModel(entries[i].ownerPID, m_explainer, m_files, this);
        // Updating comes before the list comparison below, so a row with a new subtitle refreshes
        // even when the list is unchanged.
        row->update(entries[i]);
        rows.push_back(row);
    }
    const QString more = QString::fromStdString(ExplainerTexts::moreLine(entries.size(), m_maxRows));
    // Pointers are compared in order, so a reordering counts as a change. The extra line is
    // checked too: with 3 rows, going from 5 to 6 entries leaves the rows alone but turns "And 2
    // more" into "And 3 more".
    if (rows == m_rows && more == m_moreText) return;
    // Deletion waits for the event loop, so views still holding a dropped row can let go of it on
    // rowsChanged first.
    for (auto* row : m_rows)
        if (std::find(rows.begin(), rows.end(), row) == rows.end()) row->deleteLater();
    m_rows = std::move(rows);
    m_moreText = more;
    Q_EMIT rowsChanged();
}

void ExplainerSectionModel::updateTraps() {
    // Calendar and locale are fetched on each refresh, so a changed user setting shows at the next
    // one.
    const auto& context = UserContext::current();
    const Calendar calendar = context.calendar();
    const Locale locale = context.locale();
    QVariantList traps;
    for (const auto& trap : m_explainer.traps()) {
        traps.append(QVariantMap{
            {QStringLiteral("id"), QString::fromStdString(trap.id())},
            {QStringLiteral("symbol"), QString::fromUtf8(trap.symbol().data(), qsizetype(trap.symbol().size()))},
            {QStringLiteral("text"), QString::fromStdString(trap.text(m_explainer.now(), calendar, locale))},
        });
    }
    // The maps compare by content, so a clock tick that leaves every text the same sends nothing.
    if (traps == m_traps) return;
    m_traps = std::move(traps);
    Q_EMIT trapsChanged();
}

}  // namespace beamwisp

/*
 * Presents activity records as list rows and turns a new list into insertions, removals and text
 * updates where it can, so a view keeps its place. `show` builds the new rows, then compares the
 * new ids with `m_ids`: a list that continues from the old first row is edited in place, another
 * one resets the model. `m_rows` and `m_ids` run in parallel and change together between the begin
 * and end calls that Qt requires.
 */
#include "Beamwisp/Views/ActivitySettings/ActivityRowsModel.hpp"

#include "Beamwisp/Views/Style/QtText.hpp"
#include "Foundation/DateFormatting.hpp"

#include <algorithm>

namespace beamwisp {

std::string ActivityRowsModel::dateText(Date date, const Calendar& calendar, const Locale& locale) {
    return DateFormatting::skeleton(date, "EEEjmm", calendar, locale);
}

int ActivityRowsModel::rowCount(const QModelIndex& parent) const {
    // The list is flat, and Qt expects no children under a valid parent.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant ActivityRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount()) return {};
    const Row& row = m_rows[static_cast<std::size_t>(index.row())];
    switch (role) {
    case rowIdRole: return qt(row.id);
    case symbolRole: return qt(row.symbol);
    case Qt::DisplayRole:
    case lineRole: return qt(row.line);
    case dateRole: return qt(row.date);
    default: return {};
    }
}

QHash<int, QByteArray> ActivityRowsModel::roleNames() const {
    return {{rowIdRole, "rowId"}, {symbolRole, "symbol"}, {lineRole, "line"}, {dateRole, "date"}};
}

void ActivityRowsModel::show(std::vector<ActivityRecord> records, std::vector<std::string> ids,
                             const Calendar& calendar, const Locale& locale) {
    std::vector<Row> rows;
    rows.reserve(records.size());
    for (std::size_t i = 0; i < records.size() && i < ids.size(); ++i) {
        rows.push_back(
            {ids[i], std::string(records[i].symbol()), records[i].line(), dateText(records[i].date, calendar, locale)});
    }
    // Where the old first row stands in the new list: rows before it are new at the top.
    const auto oldFirst = m_ids.empty() ? ids.end() : std::find(ids.begin(), ids.end(), m_ids.front());
    const auto added = static_cast<std::size_t>(oldFirst - ids.begin());
    // With old ids a, b, c, d and new ids x, a, b, `added` is 1 and `kept` is min(4, 3 - 1) = 2: a
    // and b stay, c and d go.
    const std::size_t kept = std::min(m_ids.size(), ids.size() - std::min(ids.size(), added));
    // An empty old list, or an old first row that is gone, leaves `oldFirst` at the end and so
    // leads to a reset.
    const bool sameRun = oldFirst != ids.end() && std::equal(m_ids.begin(), m_ids.begin() + static_cast<long>(kept),
                                                             ids.begin() + static_cast<long>(added));
    if (!sameRun) {
        beginResetModel();
        m_rows = std::move(rows);
        m_ids = std::move(ids);
        endResetModel();
        return;
    }
    const auto count = [](std::size_t n) { return static_cast<int>(n); };
    if (kept < m_ids.size()) {
        // Removal comes before the insertion at the top, while row numbers still match the old
        // list. Qt counts the last row in, so keeping two of four removes rows 2 to 3.
        beginRemoveRows({}, count(kept), count(m_ids.size()) - 1);
        m_rows.resize(kept);
        m_ids.resize(kept);
        endRemoveRows();
    }
    if (added > 0) {
        beginInsertRows({}, 0, count(added) - 1);
        m_rows.insert(m_rows.begin(), rows.begin(), rows.begin() + static_cast<long>(added));
        m_ids.insert(m_ids.begin(), ids.begin(), ids.begin() + static_cast<long>(added));
        endInsertRows();
    }
    if (m_ids.size() < ids.size()) {
        // Taken after the insertion at the top, so it is a position in the new list: going from a,
        // b to a, b, c, d appends rows 2 to 3.
        const std::size_t from = m_ids.size();
        beginInsertRows({}, count(from), count(ids.size()) - 1);
        m_rows.insert(m_rows.end(), rows.begin() + static_cast<long>(from), rows.end());
        m_ids.insert(m_ids.end(), ids.begin() + static_cast<long>(from), ids.end());
        endInsertRows();
    }
    // Kept rows may read differently (a changed locale): their texts follow without moving.
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].date != rows[i].date || m_rows[i].line != rows[i].line) {
            m_rows[i] = rows[i];
            Q_EMIT dataChanged(index(count(i)), index(count(i)));
        }
    }
}

}  // namespace beamwisp

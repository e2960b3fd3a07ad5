#pragma once

#include "BeamwispKit/Activity/ActivityRecord.hpp"
#include "Foundation/Calendar.hpp"
#include "Foundation/Locale.hpp"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <string>
#include <vector>

namespace beamwisp {

// The rows of the history's event list, each known by its stable id, so a list view makes only
// the rows that come into view and keeps those that stay when events arrive at the top or
// earlier ones are shown below. Main thread only.
class ActivityRowsModel final : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the history tab")

public:
    enum Role { rowIdRole = Qt::UserRole + 1, symbolRole, lineRole, dateRole };

    // The row's date: abbreviated weekday, hour in the locale's cycle and minutes ("Fri 9:41 AM").
    static std::string dateText(Date date, const Calendar& calendar, const Locale& locale);

    explicit ActivityRowsModel(QObject* parent) : QAbstractListModel(parent) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Shows `records` (newest first) under `ids`, one each: rows whose id stays keep their place
    // in the view when the new list only adds at the top or the bottom, and drops at the bottom.
    void show(std::vector<ActivityRecord> records, std::vector<std::string> ids, const Calendar& calendar,
              const Locale& locale);
    const std::vector<std::string>& ids() const { return m_ids; }

private:
    struct Row {
        std::string id;
        std::string symbol;
        std::string line;
        std::string date;
    };
    std::vector<Row> m_rows;
    std::vector<std::string> m_ids;
};

}  // namespace beamwisp

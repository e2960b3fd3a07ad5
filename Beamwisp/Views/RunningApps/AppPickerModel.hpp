#pragma once

#include "Beamwisp/Services/RunningApps/RunningApps.hpp"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <vector>

namespace beamwisp {

// What the "Choose an Application" window reads: the installed applications that match the
// search text, the selected one, and whether "Choose" can act. The selection stays on its
// application while the search keeps it, else it falls to the first match; the arrows move it
// within the matches. A choice is handed on at most once, then the window closes; a cancel only
// closes it. Main thread only.
class AppPickerModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the app chooser's window")
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY changed)
    // Maps of "bundleID" and "name", in the order given.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    // The selected row, or -1 while nothing matches.
    Q_PROPERTY(int current READ current WRITE setCurrent NOTIFY changed)
    Q_PROPERTY(bool canChoose READ canChoose NOTIFY changed)

public:
    using App = RunningApps::App;

    AppPickerModel(std::vector<App> apps, std::function<void(const App&)> chosen, std::function<void()> close,
                   QObject* parent = nullptr);

    QString query() const { return m_query; }
    void setQuery(const QString& query);
    QVariantList rows() const;
    int current() const { return m_current; }
    // A row out of range is not taken.
    void setCurrent(int row);
    bool canChoose() const { return m_current >= 0 && !m_done; }
    const std::vector<App>& shown() const { return m_shown; }

    // Moves the selection by `rows` (the arrow keys), stopping at the first and the last match.
    Q_INVOKABLE void move(int rows);
    // Chooses the selected application (Return, "Choose").
    Q_INVOKABLE void choose();
    // Chooses the application of a row (a double click).
    Q_INVOKABLE void chooseRow(int row);
    // Closes without a choice (Escape, "Cancel", the window's close).
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    void changed();

private:
    std::vector<App> m_apps;
    std::function<void(const App&)> m_chosen;
    std::function<void()> m_close;
    QString m_query;
    std::vector<App> m_shown;
    int m_current = -1;
    bool m_done = false;
};

}  // namespace beamwisp

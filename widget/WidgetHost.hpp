#pragma once

#include "Linux/DBus/Bus.hpp"
#include "widget/KeepAwakeProvider.hpp"
#include "widget/KeepAwakeWidgetView.hpp"
#include "widget/SetKeepAwakeIntent.hpp"

#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>
#include <vector>

namespace beamwisp {

// Stands in for the desktop's widget host, which no Linux desktop offers a Qt program: it asks
// the provider for a timeline, shows each entry from its date, and asks again when the
// application sends "Reload" with the widget's kind and after each request from the button. One
// timer serves both the next entry and the countdown's next second; it stays off while there is
// neither.
class WidgetHost : public QObject {
    Q_OBJECT

public:
    struct Surroundings {
        std::filesystem::path folder;  // holds the shared suite
        Bus* sessionBus = nullptr;     // none: no reloads are heard and requests go unsignalled
        std::function<Date()> now;
    };

    explicit WidgetHost(Surroundings surroundings, QObject* parent = nullptr);

    KeepAwakeWidgetView& view() { return m_view; }
    const std::vector<KeepAwakeEntry>& timeline() const { return m_timeline; }
    // When the timer fires next; absent while it is off.
    std::optional<Date> nextWake() const { return m_nextWake; }

    // Asks the provider for a new timeline and shows its current entry.
    void reload();
    // The timer's work: the entry of this moment and the countdown's second.
    void advance();

Q_SIGNALS:
    // A request from the button has been answered, or has waited its time.
    void requestFinished();

private:
    void show();
    void arm();
    void request(bool setAwake);

    Surroundings m_surroundings;
    KeepAwakeProvider m_provider;
    std::vector<KeepAwakeEntry> m_timeline;
    KeepAwakeWidgetView m_view;
    QTimer m_timer;
    std::optional<Date> m_nextWake;
    BusSlot m_reloadSlot;
};

}  // namespace beamwisp

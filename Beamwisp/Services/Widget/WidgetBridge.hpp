#pragma once

#include "Beamwisp/Services/KeepAwakeModel/StateObservation.hpp"
#include "Beamwisp/Services/Loop/WallClock.hpp"
#include "BeamwispKit/Widget/WidgetShared.hpp"
#include "BeamwispKit/Widget/WidgetSnapshot.hpp"
#include "Foundation/MainQueue.hpp"
#include "Linux/DBus/Bus.hpp"

#include <QObject>

#include <memory>
#include <optional>
#include <string>

namespace beamwisp {

class KeepAwakeModel;
class UserDefaults;

// The application's link to the widget: it publishes the keep-awake state as a snapshot in the
// suite both share and asks the widget to reload, and it carries out the start and stop requests
// the widget leaves there. The widget tells of a request with the signal "Command" on the
// session bus (interface: the app identifier followed by ".Widget"); every write is followed by
// the signal "Reload" with the widget's kind and then the control's.
//
// One per process, for the life of the process. Main thread only.
class WidgetBridge {
public:
    static constexpr const char* objectPath = WidgetShared::busObjectPath.data();
    // The app identifier followed by ".Widget".
    static std::string interfaceName();

    struct Surroundings {
        WallClock& clock;
        MainQueue& mainQueue;
        Bus& sessionBus;
    };

    // Publishes the first snapshot, follows the model's state and the widget's signal, and takes
    // a command the widget left shortly before. `defaults` is the shared suite.
    WidgetBridge(KeepAwakeModel& model, UserDefaults& defaults, Surroundings surroundings);
    ~WidgetBridge();
    WidgetBridge(const WidgetBridge&) = delete;
    WidgetBridge& operator=(const WidgetBridge&) = delete;

    // The process's bridge while one exists.
    static WidgetBridge* current();

    // Writes the snapshot and asks for reloads, unless it equals the last one written.
    void publish(const WidgetSnapshot& snapshot);
    // Takes a fresh command, if any, carries it out and always publishes afterwards. A request to
    // keep awake starts a session only when none runs; a request to stop ends only a manual
    // session: automatic holders are never touched.
    void handleCommand();
    // The application is quitting: the widget is told it no longer runs.
    void applicationWillTerminate();

private:
    void emitReload(const std::string& kind);

    KeepAwakeModel& m_model;
    UserDefaults& m_defaults;
    Surroundings m_surroundings;
    std::optional<WidgetSnapshot> m_last;
    BusSlot m_commandSlot;
    std::unique_ptr<StateObservation> m_stateObservation;
    QObject m_context;  // ends the quit observation with the bridge
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
};

}  // namespace beamwisp

#pragma once

#include "Beamwisp/Services/Loop/WallClock.hpp"
#include "Linux/DBus/Bus.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace beamwisp {

class KeepAwakeModel;

// The keep-awake actions offered to the desktop: an object on the session bus (interface: the app
// identifier followed by ".Actions") with
//   Start(a{sv} options)   "minutes" (x), "until" (d, Unix seconds), "keepDisplayOn" (b), each optional;
//                          minutes may also come as i, an end time as a whole number; an end time
//                          that is no finite number counts as absent, unknown options are passed over
//   Stop(b everything)
//   Toggle() -> b          whether a session runs afterwards
//   Adjust(x minutes)
//   SetAutomatic(b on)
//   GetStatus() -> a{sv}   "isAwake", "endDate" (when set), "reasons", "keepsDisplayOn", "title", "subtitle"
// Arguments of the wrong kind are refused with org.freedesktop.DBus.Error.InvalidArgs.
// It is served from the moment the process exists. A call that comes before start-up has handed
// over the model waits for it, holding its reply, not the main thread: up to 40 tries 50 ms
// apart, after which it fails with the error named after the app identifier followed by
// ".Error.NotReady", having changed nothing.
//
// Main thread only; the bus is dispatched there.
class ActionsService {
public:
    static constexpr const char* objectPath = "/org/beamwisp/Beamwisp/Actions";
    static constexpr int modelTries = 40;
    static constexpr double tryInterval = 0.05;
    // The app identifier followed by ".Actions".
    static std::string interfaceName();
    // The app identifier followed by ".Error.NotReady".
    static std::string notReadyErrorName();

    struct Surroundings {
        WallClock& clock;
        Bus& sessionBus;
    };

    explicit ActionsService(Surroundings surroundings);
    // Calls still waiting are answered as not ready.
    ~ActionsService();
    ActionsService(const ActionsService&) = delete;
    ActionsService& operator=(const ActionsService&) = delete;

    // Serves the object on the bus until this goes.
    tl::expected<void, DBusError> publish();
    // The model the actions act on, once start-up has made it; null when it goes.
    void setModel(KeepAwakeModel* model) { m_model = model; }

private:
    // Builds the reply to `call` from the model.
    using Work = std::function<Bus::Reply(Message& call, KeepAwakeModel& model)>;
    struct Waiting {
        Message call;
        Work work;
        int reads = 0;
        std::unique_ptr<WallClock::Wake> sleep;
    };

    // Runs `work` at once when the model exists, else waits for it; an empty reply means later.
    Bus::Reply whenReady(Message& call, Work work);
    void sleep(std::uint64_t id);
    void wokeUp(std::uint64_t id);
    void answer(Message& call, const Bus::Reply& reply);

    Surroundings m_surroundings;
    KeepAwakeModel* m_model = nullptr;
    std::map<std::uint64_t, Waiting> m_waiting;
    std::uint64_t m_nextId = 0;
    BusSlot m_object;
};

}  // namespace beamwisp

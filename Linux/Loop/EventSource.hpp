#pragma once

#include <functional>

namespace beamwisp {

// Something that tells of events of one kind while started.
template <typename Event>
class EventSource {
public:
    using Handler = std::function<void(Event)>;
    virtual ~EventSource() = default;

    // From now until stop, `handler` runs for each event. A second start replaces the handler.
    virtual void start(Handler handler) = 0;
    // Does nothing when stopped.
    virtual void stop() = 0;
    virtual bool isStarted() const = 0;
};

}  // namespace beamwisp

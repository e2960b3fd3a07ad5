#pragma once

#include "Linux/DBus/Bus.hpp"
#include "support/Patience.hpp"

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace beamwisp::test {

// Sends a signal of the test's own from `from` and runs Qt's events until `to` (attached to Qt's
// loop) has heard it. The bus hands one sender's messages on in order: by then `to` has handled
// every message `from` sent before. Whether it came.
inline bool passMarker(Bus& from, Bus& to) {
    static const std::string path = "/org/beamwisp/TestMarker", interface = "org.beamwisp.TestMarker";
    bool heard = false;
    auto slot = to.subscribe({"", path, interface, "Marker"}, [&heard](Message&) { heard = true; });
    auto marker = from.newSignal(path, interface, "Marker");
    if (!slot || !marker || !from.send(*marker)) return false;
    sd_bus_flush(from.get());
    const QDeadlineTimer patience(test::patience);
    while (!heard && !patience.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return heard;
}

}  // namespace beamwisp::test

// The application's side of a widget request, for the intent's tests: on each signal "Command"
// it takes the command from the shared suite and publishes a snapshot that shows the application
// running with the manual session as asked.
//
// Usage: widget-responder <bus address> <suite folder> <now>, the moment at which it takes every
// command, in seconds since 2001-01-01 UTC. Writes "ready" on descriptor 3 once it
// listens; runs until it is killed.
#include "BeamwispKit/Widget/WidgetShared.hpp"
#include "Linux/DBus/Bus.hpp"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>

using namespace beamwisp;

int main(int argc, char** argv) {
    if (argc != 4) return 64;
    auto bus = Bus::openAddress(argv[1]);
    if (!bus) return 69;
    const auto group = UserDefaults::suite(WidgetShared::appGroup(), argv[2]);
    const Date now{std::strtod(argv[3], nullptr)};
    auto slot = bus->subscribe(
        {"", std::string(WidgetShared::busObjectPath), WidgetShared::busInterface(), "Command"}, [&](Message&) {
            const auto command = WidgetShared::takeCommand(*group, now);
            if (!command) return;
            WidgetSnapshot snapshot;
            snapshot.appRunning = true;
            snapshot.manualActive = command->setAwake;
            snapshot.status = command->setAwake ? WidgetSnapshot::Status::awake : WidgetSnapshot::Status::idle;
            WidgetShared::write(snapshot, *group);
        });
    if (!slot) return 70;
    (void)!write(3, "ready\n", 6);
    close(3);
    for (;;) {
        bus->dispatch();
        sd_bus_wait(bus->get(), UINT64_MAX);
    }
}

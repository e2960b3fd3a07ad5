// Stands in for the widget's keep-awake request, for the tests and the round-trip timing. It does
// what the widget's intent does: writes a command into the suite shared with the application,
// tells the application with the signal "Command" on the session bus, and waits up to 1.5 s,
// reading the snapshot every 100 ms, for one that shows the application running with the manual
// session as asked.
//
// Usage: widget-double <suite folder> on|off|signal-only [--issued-at SECONDS] [--poll MS] [--runs N]
//   signal-only    sends the signal without writing a command (one that could not be stored)
//   --issued-at    the command's date, in seconds since 2001-01-01 UTC (default: now)
//   --poll         the wait between reads (default 100, as the widget)
//   --runs         this many requests one after another, on and off in turn from the one given
// Prints one line per request: "acknowledged <ms>" or "unacknowledged <ms>", the time from the
// signal to the snapshot's read.
#include "BeamwispKit/Widget/WidgetShared.hpp"
#include "Linux/DBus/Bus.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

using namespace beamwisp;

namespace {

struct Request {
    std::string folder;
    std::optional<bool> setAwake;  // absent: the signal alone
    std::optional<Date> issuedAt;
    std::chrono::milliseconds poll{100};
    int runs = 1;
};

std::optional<Request> parse(int argc, char** argv) {
    if (argc < 3) return std::nullopt;
    Request request;
    request.folder = argv[1];
    const std::string_view what(argv[2]);
    if (what == "on" || what == "off")
        request.setAwake = what == "on";
    else if (what != "signal-only")
        return std::nullopt;
    for (int i = 3; i + 1 < argc; i += 2) {
        const std::string_view option(argv[i]);
        char* end = nullptr;
        if (option == "--issued-at")
            request.issuedAt = Date{std::strtod(argv[i + 1], &end)};
        else if (option == "--poll")
            request.poll = std::chrono::milliseconds(std::strtol(argv[i + 1], &end, 10));
        else if (option == "--runs")
            request.runs = static_cast<int>(std::strtol(argv[i + 1], &end, 10));
        if (!end || *end != '\0') return std::nullopt;
    }
    return request;
}

Date systemNow() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return Date::fromUnix(std::chrono::duration<double>(since).count());
}

// One request and its wait; true when the snapshot acknowledged it.
bool ask(Bus& bus, UserDefaults& group, const Request& request, std::optional<bool> setAwake,
         std::chrono::duration<double, std::milli>& waited) {
    std::optional<WidgetCommand> command;
    if (setAwake) {
        command = WidgetCommand{UUID::random(), *setAwake, request.issuedAt.value_or(systemNow())};
        WidgetShared::write(*command, group);
    }
    auto signal = bus.newSignal(std::string(WidgetShared::busObjectPath), WidgetShared::busInterface(), "Command");
    if (signal) (void)bus.send(*signal);
    sd_bus_flush(bus.get());  // a new connection queues the signal until it has been let in
    const auto sent = std::chrono::steady_clock::now();
    const auto deadline = sent + std::chrono::duration<double>(WidgetShared::acknowledgeTimeout);
    bool acknowledged = false;
    while (!acknowledged && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(request.poll);
        acknowledged = command && command->isAcknowledged(WidgetShared::readSnapshot(group));
    }
    waited = std::chrono::steady_clock::now() - sent;
    return acknowledged;
}

}  // namespace

int main(int argc, char** argv) {
    const auto request = parse(argc, argv);
    if (!request) {
        std::fputs("Usage: widget-double <suite folder> on|off|signal-only [--issued-at SECONDS] [--poll MS] "
                   "[--runs N]\n",
                   stderr);
        return 64;
    }
    auto bus = Bus::openUser();
    if (!bus) {
        std::fprintf(stderr, "no session bus: %s\n", bus.error().description().c_str());
        return 69;
    }
    const auto group = UserDefaults::suite(WidgetShared::appGroup(), request->folder);
    std::optional<bool> setAwake = request->setAwake;
    for (int run = 0; run < request->runs; ++run) {
        std::chrono::duration<double, std::milli> waited{};
        const bool acknowledged = ask(*bus, *group, *request, setAwake, waited);
        std::printf("%s %.1f\n", acknowledged ? "acknowledged" : "unacknowledged", waited.count());
        std::fflush(stdout);
        if (setAwake) setAwake = !*setAwake;
    }
    return 0;
}

// What filling the "Keep Awake While" submenu's application items costs — the running units asked
// of the user's service manager, each instance's desktop entry read in the user's language, sorted
// by name, one item each — against asking for the running units alone. The manager is a stand-in
// on a private session bus running 100 applications out of 300 installed desktop entries. Both run
// alternately in one process, so a busy machine slows them alike; prints the median of each and
// their ratio. Usage: keep-awake-while-menu <runs>
#include "Beamwisp/Views/KeepAwakeWhile/KeepAwakeWhileMenu.hpp"
#include "Linux/Applications/DesktopEntryCache.hpp"
#include "Linux/Systemd/RunningApplications.hpp"
#include "bench/Timing.hpp"
#include "support/Linux/FakeUserManager.hpp"
#include "support/Linux/PrivateBus.hpp"
#include "support/TemporaryFolder.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace beamwisp;

using bench::median;
using bench::microseconds;

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 400;
    test::TemporaryFolder data;
    std::vector<test::FakeUserManager::Unit> units;
    for (int i = 0; i < 300; ++i) {
        const std::string id = "org.example.App" + std::to_string(i);
        std::filesystem::create_directories(data.path() / "applications");
        std::ofstream(data.path() / "applications" / (id + ".desktop"))
            << "[Desktop Entry]\nType=Application\nName=Application " << (i * 7919) % 300 << "\nName[de]=Anwendung "
            << i << "\nExec=app" << i << "\nIcon=app" << i
            << "\nCategories=Utility;\nComment=One of the bench's applications\n";
        if (i % 3 == 0) units.push_back({"app-gnome-" + id + "-" + std::to_string(1000 + i) + ".scope"});
    }
    units.push_back({"dbus.service"});
    units.push_back({"pipewire.service"});
    const test::PrivateBus sessionBus;
    const test::FakeUserManager manager(sessionBus, units);
    Bus bus = sessionBus.connect();
    // As the program keeps them: each entry read once while its file is unchanged.
    DesktopEntryCache entries(DesktopEntries({data.path()}));
    const Locale locale("en_US");

    std::size_t listed = 0, filled = 0;
    const auto unitsAlone = [&] { listed = RunningApplications::instances(bus).size(); };
    const auto menuItems = [&] {
        const auto running = RunningApps::instances(
            RunningApplications::instances(bus), [&](std::string_view id) { return entries.entry(id, "en_US.UTF-8"); },
            "org.beamwisp.Beamwisp", locale);
        filled = KeepAwakeWhileMenu::appItems(running, {}, [](const RunningApps::App&, bool) {}).size();
    };
    unitsAlone();
    menuItems();  // warm: the first call pays for the connection and the page cache
    std::vector<double> alone, menu;
    for (int i = 0; i < runs; ++i) {
        alone.push_back(microseconds(unitsAlone));
        menu.push_back(microseconds(menuItems));
    }
    const double a = median(alone), m = median(menu);
    std::printf("%zu running instances listed, %zu menu items filled, %d runs each\n", listed, filled, runs);
    std::printf("units alone: median %.1f us\nmenu items:  median %.1f us\n", a, m);
    std::printf("menu / units alone %.2f (goal at most 2)\n", m / a);
    return 0;
}

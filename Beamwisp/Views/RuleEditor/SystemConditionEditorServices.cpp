/*
 * Fills the set of functions through which the condition editor reaches the system: permissions,
 * networks, volumes, applications and folders. Building it does little work, as most entries are
 * closures that act when called. Network and volume reads run off the main thread and hand their
 * result to a callback. State needed between calls, such as the calendar answer and the desktop
 * entry cache, is held by shared pointers inside the closures.
 */
#include "Beamwisp/Views/RuleEditor/ConditionEditorServices.hpp"

#include "Beamwisp/Services/Loop/OffMainThread.hpp"
#include "Beamwisp/Services/RunningApps/DesktopApps.hpp"
#include "Beamwisp/Views/KeepAwakeWhile/FolderChooser.hpp"
#include "Beamwisp/Views/RunningApps/AppChooser.hpp"
#include "Foundation/AppIdentity.hpp"
#include "Linux/DBus/Bus.hpp"
#include "Linux/Signals/BusProbes.hpp"
#include "Linux/Signals/CalendarStore.hpp"
#include "Linux/Signals/MountedVolumes.hpp"
#include "Linux/Signals/WiFiMonitor.hpp"

#include <chrono>
#include <memory>

namespace beamwisp {

namespace {

constexpr Bus::Timeout readTimeout = std::chrono::seconds(2);

// Carries both network results from the worker to the callback as one value. A default one, with
// no current name and an empty list, stands for a system bus that could not be opened.
struct Networks {
    std::optional<std::string> current;
    std::vector<std::string> known;
};

// The calendar store, made on the first question and kept.
struct CalendarAnswer {
    std::function<std::unique_ptr<CalendarStore>()> make;
    std::optional<bool> answers;
    // Only the yes or no is remembered. The store is made on the first call, asked once and
    // released at the end of the block; later calls return the saved answer, a no included. An
    // empty make function, or one that returns null, counts as not available.
    bool operator()() {
        if (!answers) {
            const auto store = make ? make() : nullptr;
            answers = store && store->isAvailable();
        }
        return *answers;
    }
};

}  // namespace

ConditionEditorServices systemConditionEditorServices(Bus* sessionBus,
                                                      std::function<std::unique_ptr<CalendarStore>()> calendarStore,
                                                      std::function<QQmlEngine&()> engine) {
    ConditionEditorServices services;
    // Shared because std::function copies its captures: with a plain value, each copy would hold
    // its own answer and could make the store again.
    auto calendar = std::make_shared<CalendarAnswer>(CalendarAnswer{std::move(calendarStore), std::nullopt});
    auto calendarAccess = std::make_shared<CalendarAccess>([calendar] { return (*calendar)(); });
    services.permissions.locationStatus = [] { return LocationAccess::shared().status(); };
    // Linux asks nothing before a program reads network names.
    services.permissions.requestLocation = [] {};
    services.permissions.calendarStatus = [calendarAccess] { return calendarAccess->status(); };
    services.permissions.requestCalendar = [calendarAccess](std::function<void(bool)> completion) {
        calendarAccess->request(std::move(completion));
    };
    services.permissions.activate = [] {};
    // Where there are no privacy settings to show, both openers are left unassigned.
    if (PrivacySettings::exist) {
        services.permissions.openLocationSettings = [] { PrivacySettings::openLocation(); };
        services.permissions.openCalendarSettings = [] { PrivacySettings::openCalendar(); };
    }
    services.bluetooth = &BluetoothPermission::shared();
    services.notifications = &NotificationCenter::defaultCenter();
    services.readNetworks = [](std::function<void(std::optional<std::string>, std::vector<std::string>)> done) {
        offMainThread<Networks>(
            [] {
                // The bus is opened inside the worker, so this connection is used by that job
                // alone, and slow replies do not hold up the main thread. Both reads are given the
                // two-second timeout.
                auto bus = Bus::openSystem();
                if (!bus) return Networks{};
                return Networks{WiFiMonitor::currentNetworkName(*bus, readTimeout),
                                BusProbes::knownWiFiNetworkNames(*bus, readTimeout)};
            },
            [done = std::move(done)](Networks networks) {
                done(std::move(networks.current), std::move(networks.known));
            });
    };
    services.readExternalVolumes = [](std::function<void(std::vector<std::string>)> done) {
        offMainThread<std::vector<std::string>>([] { return MountedVolumes::externalNames(VolumeTable()); },
                                                std::move(done));
    };
    // Without a session bus runningApps is not assigned, so callers have to test it before use.
    // The closure keeps the raw pointer, which means the bus must outlive the returned services
    // and their copies.
    if (sessionBus) {
        // One cache serves every call of runningApps, because the closure and its copies share it.
        auto entries = std::make_shared<DesktopEntryCache>(RunningApps::environmentEntryCache());
        services.runningApps = [sessionBus, entries] {
            std::vector<AppChoice> apps;
            for (auto& app : RunningApps::runningApps(*sessionBus, appIdentifier(), *entries))
                apps.push_back({std::move(app.bundleID), std::move(app.name)});
            return apps;
        };
    }
    // The engine function is moved in here and called only when the user asks to choose an
    // application, so the engine need not exist while the services are being built.
    services.chooseApp = [engine = std::move(engine)](std::function<void(const AppChoice&)> chosen) {
        RunningApps::chooseApp(engine(), RunningApps::installedApps(appIdentifier()),
                               [chosen = std::move(chosen)](const RunningApps::App& app) {
                                   chosen({app.bundleID, app.name});
                               });
    };
    services.chooseFolder = [](const std::string& message, const std::string& prompt,
                               std::function<void(const std::string&)> chosen) {
        beamwisp::chooseFolder(message, prompt, std::move(chosen));
    };
    return services;
}

}  // namespace beamwisp

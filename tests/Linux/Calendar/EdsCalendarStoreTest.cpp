/*
 * Reads calendar events from real Evolution Data Server services, started on a private session bus
 * with their data in a temporary folder. The calendar file is written before the bus exists, so
 * the services find it when they are first asked for. One test runs in a child process without
 * those services; the others share a single bus and calendar for the whole suite and are skipped
 * where the services aren't installed. Change notices arrive only when the pending GLib work is
 * dispatched, so the last test does that by hand.
 */
#include "Linux/Calendar/EdsCalendarStore.hpp"

#include "support/ChildExit.hpp"
#include "support/Linux/PrivateBus.hpp"
#include "support/Patience.hpp"
#include "support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <libecal/libecal.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace beamwisp {
namespace {

namespace fs = std::filesystem;

const fs::path serviceDir = "/usr/share/dbus-1/services";
// Its presence decides whether the suite runs or is skipped.
const char* const registryService = "org.gnome.evolution.dataserver.Sources5.service";

// The text must be a valid ISO 8601 time, as the result is dereferenced directly.
Date utc(const char* iso) { return *Date::fromISO8601(iso); }

const Date monday = utc("2024-06-10T00:00:00Z");

// The local "system" calendar of Evolution Data Server, seeded before the store's services start.
constexpr char calendar[] = R"(BEGIN:VCALENDAR
VERSION:2.0
PRODID:-//Beamwisp tests//EN
BEGIN:VEVENT
UID:standup@test
DTSTAMP:20240601T000000Z
DTSTART:20240603T090000Z
DTEND:20240603T093000Z
RRULE:FREQ=WEEKLY;COUNT=4
SUMMARY:Standup
END:VEVENT
BEGIN:VEVENT
UID:holiday@test
DTSTAMP:20240601T000000Z
DTSTART;VALUE=DATE:20240611
DTEND;VALUE=DATE:20240612
SUMMARY:Holiday
END:VEVENT
BEGIN:VEVENT
UID:focus@test
DTSTAMP:20240601T000000Z
DTSTART:20240612T140000Z
DTEND:20240612T150000Z
TRANSP:TRANSPARENT
SUMMARY:Focus time
END:VEVENT
BEGIN:VEVENT
UID:maybe@test
DTSTAMP:20240601T000000Z
DTSTART:20240613T080000Z
DTEND:20240613T083000Z
STATUS:TENTATIVE
SUMMARY:Maybe
END:VEVENT
END:VCALENDAR
)";

TEST(EdsCalendarStoreAbsentTest, WithoutTheStoreNothingIsAvailable) {
    // Checked in a child of its own: GLib keeps the session bus of its first use. (First in the
    // file, so a run of the whole program forks before GLib has one.)
    test::PrivateBus empty;
    // The exit status carries the result out of the child: 1 if the store claims to be available,
    // 2 if it returns events, 0 if neither.
    const int status = test::exitStatusOfChild([&] {
        ::setenv("DBUS_SESSION_BUS_ADDRESS", empty.address().c_str(), 1);
        EdsCalendarStore store;
        return store.isAvailable() ? 1 : !store.events(monday, monday.adding(86400)).empty() ? 2 : 0;
    });
    // Repeats part of the next check to give the likeliest failure a readable message.
    EXPECT_NE(status, 1) << "available without the store's services";
    EXPECT_EQ(status, 0);
}

// The store's own services (source registry, calendar factory), activated on a private session
// bus with their folders in a temporary folder. GLib keeps one session bus per process, so the
// whole suite shares one.
class EdsCalendarStoreTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Leaves the bus null, which SetUp takes as the sign to skip each test.
        if (!fs::exists(serviceDir / registryService)) return;
        home = std::make_unique<test::TemporaryFolder>();
        const auto data = home->path() / "data";
        fs::create_directories(data / "evolution/calendar/system");
        std::ofstream(data / "evolution/calendar/system/calendar.ics") << calendar;
        // Sends every folder the services use into the temporary home, and keeps their settings in
        // memory, so the user's own calendars and settings stay untouched.
        bus = std::make_unique<test::PrivateBus>(test::PrivateBus::Activation{
            serviceDir,
            {"HOME=" + home->path().string(), "XDG_DATA_HOME=" + data.string(),
             "XDG_CONFIG_HOME=" + (home->path() / "config").string(),
             "XDG_CACHE_HOME=" + (home->path() / "cache").string(), "GSETTINGS_BACKEND=memory"},
        });
        ::setenv("DBUS_SESSION_BUS_ADDRESS", bus->address().c_str(), 1);
    }
    static void TearDownTestSuite() {
        // GLib ends the process when its session bus goes, unless told otherwise.
        if (GDBusConnection* connection = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr)) {
            // Has to happen before the bus is reset, or the test program would end along with it.
            g_dbus_connection_set_exit_on_close(connection, FALSE);
            g_object_unref(connection);
        }
        // The bus goes before the folder that its services were told to use.
        bus.reset();
        home.reset();
    }
    void SetUp() override {
        if (!bus) GTEST_SKIP() << "Evolution Data Server's services are not installed";
    }

    // Static because both are set up once and outlive the single tests.
    static std::unique_ptr<test::TemporaryFolder> home;
    static std::unique_ptr<test::PrivateBus> bus;
};
std::unique_ptr<test::TemporaryFolder> EdsCalendarStoreTest::home;
std::unique_ptr<test::PrivateBus> EdsCalendarStoreTest::bus;

// The test sorts by start, so the order in which the store returns events doesn't matter.
bool earlier(const CalendarInterval& a, const CalendarInterval& b) { return a.start < b.start; }

TEST_F(EdsCalendarStoreTest, ReadsOccurrencesAllDayFreeAndTentativeEventsOfTheWindow) {
    EdsCalendarStore store;
    ASSERT_TRUE(store.isAvailable());
    // The window runs from 9 June 12:00 to 19 June 00:00. The weekly standup falls on 3, 10, 17
    // and 24 June, so only the 10th and the 17th are inside.
    auto events = store.events(monday.adding(-12 * 3600), monday.adding(9 * 86400));
    std::sort(events.begin(), events.end(), earlier);
    // The two flags are all-day and free. The holiday ends at the start of 12 June, since an
    // all-day end date is exclusive, and the transparent focus time is the only free event.
    EXPECT_EQ(events, (std::vector<CalendarInterval>{
                          {utc("2024-06-10T09:00:00Z"), utc("2024-06-10T09:30:00Z"), false, false},
                          {utc("2024-06-11T00:00:00Z"), utc("2024-06-12T00:00:00Z"), true, false},
                          {utc("2024-06-12T14:00:00Z"), utc("2024-06-12T15:00:00Z"), false, true},
                          {utc("2024-06-13T08:00:00Z"), utc("2024-06-13T08:30:00Z"), false, false},  // tentative: busy
                          {utc("2024-06-17T09:00:00Z"), utc("2024-06-17T09:30:00Z"), false, false},
                      }));
}

TEST_F(EdsCalendarStoreTest, AnAddedEventIsToldOnce) {
    EdsCalendarStore store;
    int told = 0;
    const auto observation = store.observe([&] { ++told; });

    GError* error = nullptr;
    // Adds the event through a separate libecal client, so the store can learn of it only from the
    // calendar service.
    ESourceRegistry* registry = e_source_registry_new_sync(nullptr, &error);
    ASSERT_TRUE(registry);
    ESource* source = e_source_registry_ref_builtin_calendar(registry);
    EClient* client =
        e_cal_client_connect_sync(source, E_CAL_CLIENT_SOURCE_TYPE_EVENTS, static_cast<guint32>(-1), nullptr, &error);
    ASSERT_TRUE(client);
    // Lands in the calendar that the suite shares, on 13 June at 10:00, which is inside the window
    // read by the test above. That test expects an exact list, so it has to run before this one.
    ICalComponent* event = i_cal_component_new_from_string(
        "BEGIN:VEVENT\nUID:added@test\nDTSTAMP:20240601T000000Z\nDTSTART:20240613T100000Z\n"
        "DTEND:20240613T110000Z\nSUMMARY:Added\nEND:VEVENT\n");
    ASSERT_TRUE(e_cal_client_create_object_sync(E_CAL_CLIENT(client), event, E_CAL_OPERATION_FLAG_NONE, nullptr,
                                                nullptr, &error));

    // Dispatches and sleeps by turns until the first notice arrives.
    test::turnUntil([&] { return told > 0; },
                    [] {
                        EdsCalendarStore::dispatchPending();
                        std::this_thread::sleep_for(std::chrono::milliseconds(20));
                    });
    // Keeps dispatching for about 200 ms more. Without this, the check for exactly one would run
    // right after the first notice and miss a second one.
    for (int i = 0; i < 10; ++i) {
        EdsCalendarStore::dispatchPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(told, 1);
    // Each of these was returned with a reference that the caller owns.
    g_object_unref(event);
    g_object_unref(client);
    g_object_unref(source);
    g_object_unref(registry);
}

}  // namespace
}  // namespace beamwisp

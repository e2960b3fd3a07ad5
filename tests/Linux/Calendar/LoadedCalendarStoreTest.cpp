/*
 * Checks that the calendar module is loaded on demand and that a failed load gives a null store
 * and a log record. The first test runs in a child process that returns a numbered exit status,
 * one for each step, which the parent turns into a message. The second records the log while
 * loading from a path that doesn't exist.
 */
#include "Linux/Calendar/LoadedCalendarStore.hpp"

#include "support/ChildExit.hpp"
#include "support/Linux/PrivateBus.hpp"
#include "support/RecordingLogSink.hpp"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>

namespace beamwisp {
namespace {

bool mapped(const char* library) {
    // RTLD_NOLOAD only asks whether the library is already loaded; a handle it returns still
    // counts as a reference and has to be closed.
    void* const handle = ::dlopen(library, RTLD_NOW | RTLD_NOLOAD);
    if (handle) ::dlclose(handle);
    return handle != nullptr;
}

TEST(LoadedCalendarStoreTest, TheCalendarLibrariesComeWithTheFirstStore) {
    // In a child of its own: the module stays loaded, and GLib keeps the session bus of its first
    // use.
    test::PrivateBus empty;
    const int status = test::exitStatusOfChild([&] {
        ::setenv("DBUS_SESSION_BUS_ADDRESS", empty.address().c_str(), 1);
        if (mapped("libecal-2.0.so.2")) return 1;
        const auto store = loadCalendarStore(BEAMWISP_CALENDAR_MODULE);
        if (!store) return 2;
        if (!mapped("libecal-2.0.so.2")) return 3;
        return store->isAvailable() ? 4 : 0;
    });
    EXPECT_NE(status, 1) << "libecal was mapped before any store was made";
    EXPECT_NE(status, 2) << "the module made no store";
    EXPECT_NE(status, 3) << "the store came without libecal";
    EXPECT_NE(status, 4) << "available without the store's services";
    EXPECT_EQ(status, 0);
}

TEST(LoadedCalendarStoreTest, AModuleThatCantBeLoadedGivesNoStoreAndIsLogged) {
    const test::ScopedLogRecorder log;
    EXPECT_EQ(loadCalendarStore("/nonexistent/beamwisp-calendar.so"), nullptr);
    // Asserted, since the next check indexes the first record.
    ASSERT_EQ(log.records().size(), 1u);
    EXPECT_NE(log.records()[0].message.find("/nonexistent/beamwisp-calendar.so"), std::string::npos)
        << log.records()[0].message;
}

}  // namespace
}  // namespace beamwisp

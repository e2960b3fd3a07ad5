#include "Linux/Calendar/LoadedCalendarStore.hpp"

#include "support/Linux/PrivateBus.hpp"
#include "support/RecordingLogSink.hpp"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace beamwisp {
namespace {

bool mapped(const char* library) {
    void* const handle = ::dlopen(library, RTLD_NOW | RTLD_NOLOAD);
    if (handle) ::dlclose(handle);
    return handle != nullptr;
}

TEST(LoadedCalendarStoreTest, TheCalendarLibrariesComeWithTheFirstStore) {
    // In a child of its own: the module stays loaded, and GLib keeps the session bus of its first
    // use.
    test::PrivateBus empty;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::setenv("DBUS_SESSION_BUS_ADDRESS", empty.address().c_str(), 1);
        if (mapped("libecal-2.0.so.2")) ::_exit(1);
        const auto store = loadCalendarStore(BEAMWISP_CALENDAR_MODULE);
        if (!store) ::_exit(2);
        if (!mapped("libecal-2.0.so.2")) ::_exit(3);
        ::_exit(store->isAvailable() ? 4 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended by a signal: " << WTERMSIG(status);
    EXPECT_NE(WEXITSTATUS(status), 1) << "libecal was mapped before any store was made";
    EXPECT_NE(WEXITSTATUS(status), 2) << "the module made no store";
    EXPECT_NE(WEXITSTATUS(status), 3) << "the store came without libecal";
    EXPECT_NE(WEXITSTATUS(status), 4) << "available without the store's services";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(LoadedCalendarStoreTest, AModuleThatCantBeLoadedGivesNoStoreAndIsLogged) {
    const test::ScopedLogRecorder log;
    EXPECT_EQ(loadCalendarStore("/nonexistent/beamwisp-calendar.so"), nullptr);
    ASSERT_EQ(log.records().size(), 1u);
    EXPECT_NE(log.records()[0].message.find("/nonexistent/beamwisp-calendar.so"), std::string::npos)
        << log.records()[0].message;
}

}  // namespace
}  // namespace beamwisp

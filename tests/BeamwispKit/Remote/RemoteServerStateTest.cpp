/*
 * Checks which server states produce a problem text for the user and how states compare. The
 * states come from factory functions; failed() builds its reason from a step and an errno value,
 * and problem() puts a common prefix before that reason. Because the reason is plain text, two
 * unavailable states are equal when their texts are, however they were made.
 */
#include "BeamwispKit/Remote/RemoteServerState.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <unordered_set>

using namespace beamwisp;

TEST(RemoteServerStateTest, ProblemTexts) {
    struct Case {
        const char* name;
        RemoteServerState state;
        std::optional<std::string> problem;
    };
    // The step is inserted as given between "couldn't" and "the socket", so it has to carry its
    // own preposition, as "listen on" does. The text in brackets is the C library's wording for
    // the error number; "Unknown error 4242" is how glibc puts it.
    const Case cases[] = {
        {"not started", RemoteServerState::notStarted(), std::nullopt},
        {"running", RemoteServerState::running(), std::nullopt},
        {"served elsewhere", RemoteServerState::servedElsewhere(),
         "Command-line control unavailable: another copy of Beamwisp is answering the beamwisp tool."},
        {"bind failed", RemoteServerState::failed("bind", EADDRINUSE),
         "Command-line control unavailable: couldn't bind the socket (Address already in use)."},
        {"create failed", RemoteServerState::failed("create", EMFILE),
         "Command-line control unavailable: couldn't create the socket (Too many open files)."},
        {"listen failed", RemoteServerState::failed("listen on", EACCES),
         "Command-line control unavailable: couldn't listen on the socket (Permission denied)."},
        {"an error number without its own text", RemoteServerState::failed("bind", 4242),
         "Command-line control unavailable: couldn't bind the socket (Unknown error 4242)."},
        {"path too long", RemoteServerState::pathTooLong(),
         "Command-line control unavailable: the socket path is too long for the system. Shorten your home folder "
         "path."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.state.problem(), c.problem);
    }
}

TEST(RemoteServerStateTest, UnavailableStatesCompareByReason) {
    const RemoteServerState bind = RemoteServerState::failed("bind", EADDRINUSE);
    EXPECT_EQ(bind.kind(), RemoteServerState::Kind::unavailable);
    EXPECT_EQ(bind.reason(), "couldn't bind the socket (Address already in use).");
    EXPECT_EQ(bind, RemoteServerState::unavailable("couldn't bind the socket (Address already in use)."));
    EXPECT_NE(bind, RemoteServerState::failed("listen on", EADDRINUSE));
    // Even with an empty reason the state stays unavailable, and its kind keeps it apart from
    // running.
    EXPECT_NE(RemoteServerState::unavailable(""), RemoteServerState::running());
    EXPECT_EQ(RemoteServerState::running().reason(), std::nullopt);
    // Eight entries with notStarted and pathTooLong given twice leave six.
    const std::unordered_set<RemoteServerState> states = {
        RemoteServerState::notStarted(),  RemoteServerState::running(),        RemoteServerState::servedElsewhere(),
        RemoteServerState::pathTooLong(), RemoteServerState::pathTooLong(),    RemoteServerState::unavailable(""),
        RemoteServerState::notStarted(),  RemoteServerState::failed("bind", 1)};
    EXPECT_EQ(states.size(), 6u);
}

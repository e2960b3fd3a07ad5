/*
 * Checks the lines exchanged with the helper, where a command or a reply is one JSON object ended
 * by a newline. The builders add the newline and the parsers take the line without it, so the
 * round trips strip it first. Command parsing is strict, while a reply survives a state it cannot
 * read.
 */
#include "BeamwispKit/ClosedLid/HelperProtocol.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace beamwisp;

TEST(HelperProtocolTest, CommandLines) {
    EXPECT_EQ(HelperProtocol::commandLine(HelperCommand::enable), "{\"cmd\":\"enable\"}\n");
    // Going through allCases brings a newly added command under the round trip without a change
    // here.
    for (const auto command : HelperCommand::allCases()) {
        SCOPED_TRACE(std::string(command.rawValue()));
        std::string line = HelperProtocol::commandLine(command);
        // Has to stop the test on failure, since pop_back would otherwise cut off part of the
        // JSON.
        ASSERT_EQ(line.back(), '\n');
        line.pop_back();
        EXPECT_EQ(HelperProtocol::parseCommand(line), command);
    }
}

struct HelperCommandCase {
    const char* name;
    std::string line;
    std::optional<HelperCommand> command;
};

// The enable object is 16 characters long, so the two padded rows come to 250 + 16 = 266, which is
// refused, and 240 + 16 = 256, which is the longest line accepted.
TEST(HelperProtocolTest, ParsesOnlyKnownCommands) {
    const HelperCommandCase cases[] = {
        {"other members are ignored", R"({"seq":4,"cmd":"heartbeat"})", HelperCommand::heartbeat},
        {"spaces around the members", R"( { "cmd" : "restore" } )", HelperCommand::restore},
        {"an unknown command", R"({"cmd":"disablesleep"})", std::nullopt},
        {"case matters", R"({"cmd":"Enable"})", std::nullopt},
        {"a command that is no text", R"({"cmd":1})", std::nullopt},
        {"no command", R"({"ok":true})", std::nullopt},
        {"not an object", R"(["enable"])", std::nullopt},
        {"not JSON", "enable", std::nullopt},
        {"two values on one line", R"({"cmd":"enable"}{"cmd":"restore"})", std::nullopt},
        {"empty", "", std::nullopt},
        // The cap holds even for a well-formed command padded with spaces.
        {"longer than a line may be", std::string(250, ' ') + R"({"cmd":"enable"})", std::nullopt},
        {"exactly as long as a line may be", std::string(240, ' ') + R"({"cmd":"enable"})", HelperCommand::enable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HelperProtocol::parseCommand(c.line), c.command);
    }
}

// An absent state is left out of the line altogether rather than written as null, and a present
// one is written as its raw number.
TEST(HelperProtocolTest, ReplyLines) {
    EXPECT_EQ(HelperProtocol::replyLine({true, HelperSleepState::heldByBeamwisp}), "{\"ok\":true,\"state\":1}\n");
    EXPECT_EQ(HelperProtocol::replyLine({false, HelperSleepState::normal}), "{\"ok\":false,\"state\":0}\n");
    EXPECT_EQ(HelperProtocol::replyLine({true, std::nullopt}), "{\"ok\":true}\n");
    for (const auto state : allHelperSleepStates) {
        std::string line = HelperProtocol::replyLine({true, state});
        line.pop_back();
        EXPECT_EQ(HelperProtocol::parseReply(line), (HelperReply{true, state}));
    }
}

struct ReplyCase {
    const char* name;
    const char* line;
    // Empty means the whole line is refused, which differs from a reply whose state is empty.
    std::optional<HelperReply> reply;
};

// A bad state costs only the state: ok is still delivered. A bad or absent ok costs the whole
// reply, even beside a valid state.
TEST(HelperProtocolTest, ParsesReplies) {
    const ReplyCase cases[] = {
        {"restore's answer", R"({"ok":false})", HelperReply{false, std::nullopt}},
        {"a state out of range is absent", R"({"ok":true,"state":3})", HelperReply{true, std::nullopt}},
        {"a negative state is absent", R"({"ok":true,"state":-1})", HelperReply{true, std::nullopt}},
        {"a fractional state is absent", R"({"ok":true,"state":1.5})", HelperReply{true, std::nullopt}},
        {"a state in text is absent", R"({"ok":true,"state":"1"})", HelperReply{true, std::nullopt}},
        {"ok must be a Boolean", R"({"ok":1,"state":1})", std::nullopt},
        {"no ok", R"({"state":1})", std::nullopt},
        {"not JSON", "ok", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HelperProtocol::parseReply(c.line), c.reply);
    }
}

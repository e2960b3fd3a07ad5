/*
 * Runs argument lists through the command line parser and compares the resulting command or the
 * exact error text. Tables of cases go through one checker, which passes a fixed moment and the
 * Berlin calendar, so no result depends on the machine's clock or zone. The lowercased first word
 * picks the grammar. Options known to that grammar are taken out of the words, and what is left
 * must be its operands, or the parser reports an error. Several cases exist just to fix which
 * error comes first.
 */
#include "BeamwispKit/Remote/CLIParser.hpp"

#include "support/Fixtures.hpp"
#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <sstream>

using namespace beamwisp;
using beamwisp::test::calendarIn;
using beamwisp::test::fixtureText;
using beamwisp::test::utcDate;

namespace {

// 19:00 in Berlin (summer time).
const Date evening = utcDate("2025-06-14T17:00:00Z");
const Calendar parserBerlin = calendarIn("Europe/Berlin");

using Start = CLICommand::Start;

// An unset display means that no flag was given, which is not the same as false, the result of
// "--no-display".
CLICommand cliStart(long long minutes, std::optional<bool> display = std::nullopt) {
    return Start{AwakeDuration::minutes(minutes), display};
}

// The expected result is either a command or an error. A bare command converts to the success side
// and tl::unexpected to the failure side, which keeps the tables short.
struct ParserCase {
    const char* name;
    std::vector<std::string> arguments;
    tl::expected<CLICommand, CLIError> result;
};

tl::unexpected<CLIError> error(std::string message) { return tl::unexpected(CLIError{std::move(message)}); }

// A fatal check returns from this helper only: the remaining cases of its table are skipped, but
// the calling test goes on. That is why a test with several calls still runs the later ones after
// an early failure.
void checkParses(std::initializer_list<ParserCase> cases, Date now = evening) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = CLIParser::parse(c.arguments, now, parserBerlin);
        // Success and failure are settled before anything is read, since a result holds just one
        // of a command and an error.
        if (c.result) {
            ASSERT_TRUE(result) << result.error().message;
            EXPECT_EQ(*result, *c.result);
        } else {
            ASSERT_FALSE(result);
            EXPECT_EQ(result.error().message, c.result.error().message);
        }
    }
}

}  // namespace

// The whole text is compared, so a change to the usage has to be made in the fixture too.
TEST(CLIParserTest, UsageIsTheGoldenText) { EXPECT_EQ(CLIParser::usage, fixtureText("cli/usage.txt")); }

// Help and version accept and ignore further words. An unknown word is reported at once, before
// the words behind it are looked at, so "Sleep now" names just "sleep".
TEST(CLIParserTest, CommandWords) {
    checkParses({
        {"nothing at all", {}, CLICommand::Help{}},
        {"help", {"help"}, CLICommand::Help{}},
        {"the command word is lowercased", {"HELP"}, CLICommand::Help{}},
        {"help ignores what follows", {"help", "me"}, CLICommand::Help{}},
        {"-h", {"-h"}, CLICommand::Help{}},
        {"--help", {"--help", "--bogus"}, CLICommand::Help{}},
        {"version", {"version"}, CLICommand::Version{}},
        {"--version", {"--version"}, CLICommand::Version{}},
        {"-v", {"-v", "x"}, CLICommand::Version{}},
        {"Start", {"Start"}, Start{}},
        {"on", {"on"}, Start{}},
        {"OFF", {"OFF"}, CLICommand::Stop{}},
        {"stop", {"stop"}, CLICommand::Stop{}},
        {"toggle", {"toggle"}, CLICommand::Toggle{}},
        {"unknown words are named lowercased", {"Sleep", "now"}, error("Unknown command: sleep. Run beamwisp help.")},
        {"an empty word is unknown", {""}, error("Unknown command: . Run beamwisp help.")},
        {"-H is lowercased to -h", {"-H"}, CLICommand::Help{}},
    });
}

// One occurrence of a flag is taken out; a second one stays behind as a leftover and is reported.
// A duration belongs to "for", so "on 30" fails too.
TEST(CLIParserTest, StartStopAndToggle) {
    checkParses({
        {"on takes no duration", {"on", "30"}, error("Unexpected argument: 30")},
        {"on with both flags", {"on", "--indefinitely", "--no-display"}, Start{AwakeDuration::indefinitely(), false}},
        {"on --display", {"on", "--display"}, Start{std::nullopt, true}},
        // "--no-display" wins and "--display" stays behind as a leftover word.
        {"on with both display flags", {"on", "--display", "--no-display"}, error("Unexpected argument: --display")},
        // Flags are exact and case-sensitive.
        {"a flag in capitals", {"on", "--Display"}, error("Unexpected argument: --Display")},
        {"a flag given twice", {"on", "--display", "--display"}, error("Unexpected argument: --display")},
        {"stop with a word", {"stop", "now"}, error("Unexpected argument: now")},
        {"toggle with a flag", {"toggle", "--display"}, error("Unexpected argument: --display")},
    });
}

// The words left after the display flag are joined with single spaces and read as one text: "2h"
// and "15m" become "2h 15m", which is 2 * 60 + 15 = 135 minutes. The error quotes the joined text,
// so a leftover flag shows up inside it. The limit is 7 * 24 * 60 = 10080 minutes, one less than
// the refused 10081.
TEST(CLIParserTest, ForReadsTheRestAsADuration) {
    checkParses({
        {"minutes", {"for", "90"}, cliStart(90)},
        {"words join with spaces", {"for", "2h", "15m", "--display"}, cliStart(135, true)},
        {"one word with a space", {"for", "1h 30"}, cliStart(90)},
        {"display flag first", {"for", "--no-display", "45"}, cliStart(45, false)},
        {"nothing to read", {"for"}, error("Couldn't read “”. Try 90, 1h30 or 2h 15m.")},
        // "--no-display" is taken; "--display" becomes part of the text.
        {"both display flags",
         {"for", "90", "--display", "--no-display"},
         error("Couldn't read “90 --display”. Try 90, 1h30 or 2h 15m.")},
        {"beyond a week", {"for", "10081"}, error("Couldn't read “10081”. Try 90, 1h30 or 2h 15m.")},
        {"a week", {"for", "7 days"}, error("Couldn't read “7 days”. Try 90, 1h30 or 2h 15m.")},
    });
}

TEST(CLIParserTest, UntilEndsTodayOrTomorrow) {
    // Expected times are written in UTC, two hours behind Berlin in June.
    const auto until = [](const char* utc, std::optional<bool> display = std::nullopt) {
        return CLICommand(Start{AwakeDuration::until(utcDate(utc)), display});
    };
    // It is 19:00 in Berlin here. 6pm has passed, so it means 18:00 on the 15th, or 16:00Z, while
    // 21:30 is still ahead and stays on the 14th as 19:30Z.
    checkParses({
        {"passed today", {"until", "6pm"}, until("2025-06-15T16:00:00Z")},
        {"later today", {"until", "21:30", "--display"}, until("2025-06-14T19:30:00Z", true)},
        {"words join", {"until", "9:30", "PM"}, until("2025-06-14T19:30:00Z")},
        {"unreadable", {"until", "noon"}, error("Couldn't read “noon”. Try 18:00 or 6pm.")},
        {"nothing", {"until"}, error("Couldn't read “”. Try 18:00 or 6pm.")},
    });
    // At 17:00 "6pm" is still to come today.
    checkParses({{"still to come", {"until", "6pm"}, until("2025-06-14T16:00:00Z")}}, utcDate("2025-06-14T15:00:00Z"));
    // The very minute that it is now means tomorrow.
    checkParses({{"exactly now", {"until", "18:00"}, until("2025-06-15T16:00:00Z")}}, utcDate("2025-06-14T16:00:00Z"));
}

// Clock times must be worked out by the calendar, not by adding hours. In the first case 02:30
// becomes 03:30 summer time, or 01:30Z. In the second, the passed 22:30 was 21:30Z; adding 24
// hours would give 23:30 on the next evening's clock, but the right answer is 22:30, or 20:30Z.
TEST(CLIParserTest, UntilAcrossTheSpringChange) {
    // Berlin skips 02:00-03:00 on 30 March 2025; at 01:00 "02:30" lies in the gap and moves forward
    // by the gap's length, as the calendar makes such times.
    checkParses({{"in the gap",
                  {"until", "02:30"},
                  CLICommand(Start{AwakeDuration::until(utcDate("2025-03-30T01:30:00Z")), std::nullopt})}},
                utcDate("2025-03-30T00:00:00Z"));
    // At 23:00 the evening before, "22:30" has passed: tomorrow is a calendar day on, 22:30
    // summer time, which is less than 24 hours later.
    checkParses({{"the next day is 23 hours long",
                  {"until", "22:30"},
                  CLICommand(Start{AwakeDuration::until(utcDate("2025-03-30T20:30:00Z")), std::nullopt})}},
                utcDate("2025-03-29T22:00:00Z"));
}

// The parser also takes a function that makes the calendar, in place of the calendar itself.
// Counting its calls shows that it runs for "until" and not for the other words tried here.
TEST(CLIParserTest, TheCalendarIsMadeOnlyForUntil) {
    int made = 0;
    const auto calendar = [&made] {
        ++made;
        return parserBerlin;
    };
    // Some of these calls parse and others fail, as "on 5" does. The results are dropped because
    // only the count matters.
    for (const char* word : {"status", "on", "for", "extend", "lease", "help"})
        CLIParser::parse({word, "5"}, evening, calendar);
    EXPECT_EQ(made, 0);
    const auto result = CLIParser::parse({"until", "21:30"}, evening, calendar);
    // One call in all: the parser asks for the calendar once and uses it for the whole
    // calculation.
    EXPECT_EQ(made, 1);
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, CLICommand(Start{AwakeDuration::until(utcDate("2025-06-14T19:30:00Z")), std::nullopt}));
}

// A single sign may stand before the amount and applies to the whole of it: "-1h30" is -(60 + 30)
// = -90. Unlike "for", the words aren't joined, so "15 30" is refused. A change of zero is refused
// as well. The smallest 64-bit integer is there because its magnitude, 2^63, doesn't fit the
// positive range and can't simply be negated.
TEST(CLIParserTest, ExtendAndAdjust) {
    // Every refused input of this grammar gets the same sentence, extra words included, in place
    // of the usual "Unexpected argument".
    const CLIError wrong{"extend takes minutes, like 30 or -15."};
    checkParses({
        {"minutes", {"extend", "30"}, CLICommand::Extend{30}},
        {"negative", {"extend", "-15"}, CLICommand::Extend{-15}},
        {"plus sign", {"adjust", "+15"}, CLICommand::Extend{15}},
        {"a duration", {"extend", "1h"}, CLICommand::Extend{60}},
        {"a negative duration", {"extend", "-1h30"}, CLICommand::Extend{-90}},
        {"a week back", {"extend", "-10080"}, CLICommand::Extend{-10080}},
        {"zero", {"extend", "0"}, tl::unexpected(wrong)},
        {"two words", {"extend", "15", "30"}, tl::unexpected(wrong)},
        {"alone", {"extend"}, tl::unexpected(wrong)},
        {"two signs", {"extend", "--15"}, tl::unexpected(wrong)},
        {"beyond a week", {"extend", "-10081"}, tl::unexpected(wrong)},
        {"the smallest integer", {"extend", "-9223372036854775808"}, tl::unexpected(wrong)},
    });
}

// The JSON flag is only recorded in the command here.
TEST(CLIParserTest, Status) {
    checkParses({
        {"text", {"status"}, CLICommand::Status{false}},
        {"json", {"status", "--json"}, CLICommand::Status{true}},
        {"another flag", {"status", "--verbose"}, error("Unexpected argument: --verbose")},
    });
}

// A process ID must lie between 1 and 2147483647, the largest signed 32-bit value. The two larger
// numbers must be refused and not wrapped into some other process's ID. The label may stand on
// either side of the number, as its two forms are taken out before the rest is read.
TEST(CLIParserTest, Wait) {
    const CLIError wrong{"wait takes a process ID."};
    checkParses({
        {"a pid", {"wait", "123"}, CLICommand::Wait{123, std::nullopt}},
        {"a label first", {"wait", "--label", "build", "123"}, CLICommand::Wait{123, "build"}},
        {"a label after", {"wait", "123", "--label=build"}, CLICommand::Wait{123, "build"}},
        {"the largest pid", {"wait", "2147483647"}, CLICommand::Wait{2147483647, std::nullopt}},
        {"a plus sign", {"wait", "+7"}, CLICommand::Wait{7, std::nullopt}},
        {"zero", {"wait", "0"}, tl::unexpected(wrong)},
        {"negative", {"wait", "-5"}, tl::unexpected(wrong)},
        {"too large", {"wait", "2147483648"}, tl::unexpected(wrong)},
        {"far too large", {"wait", "99999999999"}, tl::unexpected(wrong)},
        {"not a number", {"wait", "abc"}, tl::unexpected(wrong)},
        {"two pids", {"wait", "1", "2"}, tl::unexpected(wrong)},
        {"no pid", {"wait"}, tl::unexpected(wrong)},
        {"a label without value", {"wait", "123", "--label"}, error("--label needs a value.")},
    });
}

// The first "--" decides how the words are read. Without one, all of them are the command, which
// then may not begin with a dash. With one, the words before it must be options of this tool, and
// those after it go to the command untouched, further "--" included.
TEST(CLIParserTest, Run) {
    const CLIError usage{"Usage: beamwisp run -- <command>"};
    using Run = CLICommand::Run;
    // Empty braces in an expected command stand for an unset label or display, not for an empty
    // label.
    checkParses({
        {"without --", {"run", "make", "all"}, Run{{"make", "all"}, std::nullopt, std::nullopt}},
        // No options are read without "--": they belong to the command.
        {"options go to the command", {"run", "make", "--label", "x"}, Run{{"make", "--label", "x"}, {}, {}}},
        {"with --", {"run", "--", "make"}, Run{{"make"}, std::nullopt, std::nullopt}},
        {"a label", {"run", "--label", "x", "--", "make"}, Run{{"make"}, "x", std::nullopt}},
        {"display and label=",
         {"run", "--display", "--label=x y", "--", "make", "-j4"},
         Run{{"make", "-j4"}, "x y", true}},
        {"only the first -- separates", {"run", "--", "env", "--", "ls"}, Run{{"env", "--", "ls"}, {}, {}}},
        {"a dash first", {"run", "-x"}, tl::unexpected(usage)},
        {"nothing after --", {"run", "--"}, tl::unexpected(usage)},
        {"nothing at all", {"run"}, tl::unexpected(usage)},
        {"an unknown option", {"run", "--bogus", "--", "make"}, error("Unexpected argument: --bogus")},
        {"a word before --", {"run", "make", "--", "all"}, error("Unexpected argument: make")},
        // The first "--" splits, so a label just before it has nothing to take.
        {"a label before --", {"run", "--label", "--", "make"}, error("--label needs a value.")},
    });
}

// A bare number counts seconds here, not minutes as it does after "for" and "extend": "300s" and
// "5m" both give 300, and "1h" gives 3600. The sub-command is lowercased, but the ID keeps its
// capitals, as in "Job-1". An empty ID counts as missing.
TEST(CLIParserTest, Lease) {
    using Acquire = CLICommand::LeaseAcquire;
    using Heartbeat = CLICommand::LeaseHeartbeat;
    // An option takes the next word whatever it looks like. In "--label --ttl 60" the label
    // becomes "--ttl", and 60 is left over. An option that the sub-command doesn't know isn't
    // taken out, so the error names the option itself, not the value behind it.
    checkParses({
        {"acquire", {"lease", "acquire", "--id", "a"}, Acquire{"a", std::nullopt, std::nullopt, std::nullopt}},
        {"acquire with everything",
         {"lease", "ACQUIRE", "--ttl=5m", "--label", "Build", "--id", "Job-1", "--no-display"},
         Acquire{"Job-1", "Build", 300, false}},
        {"a ttl in seconds", {"lease", "acquire", "--id", "a", "--ttl", "300s"}, Acquire{"a", {}, 300, {}}},
        // The book clamps a small ttl; the grammar passes it.
        {"a tiny ttl", {"lease", "acquire", "--id", "a", "--ttl", "1"}, Acquire{"a", {}, 1, {}}},
        {"heartbeat", {"lease", "heartbeat", "--id", "a"}, Heartbeat{"a", std::nullopt}},
        {"heartbeat with a ttl", {"lease", "heartbeat", "--id=a", "--ttl", "1h"}, Heartbeat{"a", 3600}},
        {"release", {"lease", "release", "--id", "a"}, CLICommand::LeaseRelease{"a"}},
        {"alone", {"lease"}, error("Usage: beamwisp lease acquire|heartbeat|release --id <id>")},
        {"no id, named lowercased", {"lease", "Acquire"}, error("lease acquire needs --id <id>.")},
        {"an empty id", {"lease", "release", "--id="}, error("lease release needs --id <id>.")},
        {"an empty id word", {"lease", "release", "--id", ""}, error("lease release needs --id <id>.")},
        // The id is checked before the sub-command is examined.
        {"unknown without id", {"lease", "renew"}, error("lease renew needs --id <id>.")},
        {"unknown", {"lease", "Renew", "--id", "a"}, error("Unknown lease command: renew")},
        {"ttl zero", {"lease", "acquire", "--id", "a", "--ttl", "0"}, error("--ttl takes seconds, like 300 or 5m.")},
        {"ttl negative",
         {"lease", "heartbeat", "--id", "a", "--ttl=-5"},
         error("--ttl takes seconds, like 300 or 5m.")},
        {"release takes no display",
         {"lease", "release", "--id", "a", "--display"},
         error("Unexpected argument: --display")},
        {"heartbeat takes no label",
         {"lease", "heartbeat", "--id", "a", "--label", "x"},
         error("Unexpected argument: --label")},
        {"the label takes the next word",
         {"lease", "acquire", "--id", "a", "--label", "--ttl", "60"},
         error("Unexpected argument: 60")},
        {"a label as last word", {"lease", "acquire", "--id", "a", "--label"}, error("--label needs a value.")},
        {"an id as last word", {"lease", "acquire", "--id"}, error("--id needs a value.")},
        {"a ttl as last word", {"lease", "heartbeat", "--id", "a", "--ttl"}, error("--ttl needs a value.")},
        // The exact name is looked for before "--id=".
        {"exact name first", {"lease", "release", "--id=x", "--id", "y"}, error("Unexpected argument: --id=x")},
    });
}

// The event name is normalized, the message is not: the name loses outer spaces and tabs and is
// lowercased, while the message keeps its spaces and is only cut to 2000 characters. A blank name
// is treated like a missing one and gives the usage line, but "--event" as the last word is
// reported as an option without a value.
TEST(CLIParserTest, Agent) {
    using Event = CLICommand::AgentEvent;
    const std::string long3000(3000, 'x');
    checkParses({
        {"event lowercased", {"agent", "--event", "Claude.Working"}, Event{"claude.working", std::nullopt}},
        {"trimmed of spaces and tabs", {"agent", "--event=\t codex.turnDone "}, Event{"codex.turndone", {}}},
        {"with a message",
         {"agent", "--event", "a.b", "--message", "  Limit reached  "},
         Event{"a.b", "  Limit reached  "}},
        {"a long message is cut",
         {"agent", "--event", "a.b", "--message", long3000},
         Event{"a.b", std::string(2000, 'x')}},
        {"blank event", {"agent", "--event", " \t"}, error("Usage: beamwisp agent --event <name> [--message <text>]")},
        {"no event", {"agent"}, error("Usage: beamwisp agent --event <name> [--message <text>]")},
        {"event as last word", {"agent", "--event"}, error("--event needs a value.")},
        {"message as last word", {"agent", "--event", "a.b", "--message"}, error("--message needs a value.")},
        {"a leftover word", {"agent", "--event", "a.b", "extra"}, error("Unexpected argument: extra")},
    });
}

TEST(CLIParserTest, MessageIsCutByCharacters) {
    // "é" written as e and a combining accent is one character of three bytes.
    std::string accents;
    // One character more than the limit, 6003 bytes in all.
    for (int i = 0; i < 2001; ++i) accents += "e\xCC\x81";
    const auto result = CLIParser::parse({"agent", "--event", "a.b", "--message", accents}, evening, parserBerlin);
    ASSERT_TRUE(result);
    // The size counts bytes, so 6000 means that 2000 whole characters survived. A cut at 2000
    // bytes would leave a third of that, and one at 2000 scalars would leave half, as each
    // character has two.
    EXPECT_EQ(result->as<CLICommand::AgentEvent>()->message->size(), 2000u * 3);
}

/*
 * Checks the path from an agent's raw hook input to the event made from it. Parse first tries the
 * input as a JSON object and picks message, cwd, session and kind from several possible keys;
 * other input becomes one trimmed plain-text message, and blank input gives no payload at all. The
 * event test then hands message, cwd and kind to AgentHookEvent::make together with an event name
 * and a time. The session is not handed on, so it is checked on the payload alone.
 */
#include "BeamwispKit/Agents/AgentHookPayload.hpp"
#include "BeamwispKit/Agents/AgentHookEvent.hpp"
#include "Foundation/Text.hpp"
#include "support/TestDates.hpp"

#include "AgentTestSupport.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using namespace beamwisp;

TEST(AgentHookPayloadTest, ReadsObjects) {
    struct Row {
        const char* name;
        std::string input;
        // Fields a row leaves out are expected to be absent. An empty payload here still means
        // that parse returned one, unlike the nullopt for blank input.
        AgentHookPayload payload;
    };
    // Priority among keys is fixed and does not follow their order in the input: sessionId wins
    // although it comes last in its row, and message wins over text and last-assistant-message. A
    // blank or wrongly typed value counts as missing, so the next key gets its turn. An empty
    // first workspace root is the exception and stays as an empty cwd. Length limits apply to the
    // untrimmed value: one space and 2999 x's are cut to 2000 characters, which leaves the space
    // and 1999 x's.
    const Row rows[] = {
        {"every field",
         R"({"message":"m","cwd":"/w","session_id":"s","notification_type":"k"})",
         {.message = "m", .cwd = "/w", .session = "s", .kind = "k"}},
        {"values are not trimmed",
         R"({"message":"  two words  ","cwd":" /w "})",
         {.message = "  two words  ", .cwd = " /w "}},
        {"blank cwd falls back to the first workspace root",
         R"({"cwd":"  ","workspace_roots":["/Users/u/api","/Users/u/web"]})",
         {.cwd = "/Users/u/api"}},
        {"cwd of another type falls back too", R"({"cwd":7,"workspace_roots":["/a"]})", {.cwd = "/a"}},
        {"an empty first root is kept", R"({"workspace_roots":["","/b"]})", {.cwd = ""}},
        {"roots must all be strings", R"({"workspace_roots":["/a",1]})", {}},
        {"no roots", R"({"workspace_roots":[]})", {}},
        {"roots that are no list", R"({"workspace_roots":"/a"})", {}},
        {"error when message is missing", R"({"error":"rate limited","text":"t"})", {.message = "rate limited"}},
        {"blank message gives way", R"({"message":" \n","error":"e"})", {.message = "e"}},
        {"message of another type gives way", R"({"message":42,"text":"from text"})", {.message = "from text"}},
        {"message before the others", R"({"last-assistant-message":"l","text":"t","message":"m"})", {.message = "m"}},
        {"last assistant message", R"({"last-assistant-message":"Done."})", {.message = "Done."}},
        {"session keys in order", R"({"conversation_id":"c","thread-id":"t","sessionId":"S"})", {.session = "S"}},
        {"thread id", R"({"thread-id":"t","conversation_id":"c"})", {.session = "t"}},
        {"kind keys in order",
         R"({"type":"agent-turn-complete","notification_type":"idle_prompt"})",
         {.kind = "idle_prompt"}},
        {"only a blank message: a payload without fields", R"({"message":"   "})", {}},
        {"an empty object", "{}", {}},
        {"surrounded by white space", " \n{\"message\":\"m\"}\n", {.message = "m"}},
        {"a byte-order mark", "\xEF\xBB\xBF{\"message\":\"m\"}", {.message = "m"}},
        // A repeated key counts by its first member.
        {"repeated key", R"({"message":"first","message":"second"})", {.message = "first"}},
        {"a message of 3000 characters keeps 2000, spaces included",
         "{\"message\":\" " + test::repeated("x", 2999) + "\"}",
         {.message = " " + test::repeated("x", 1999)}},
        {"a session id of 200 characters keeps 128",
         "{\"session_id\":\"" + test::repeated("s", 200) + "\"}",
         {.session = test::repeated("s", 128)}},
        {"a kind of 100 characters keeps 64",
         "{\"type\":\"" + test::repeated("k", 100) + "\"}",
         {.kind = test::repeated("k", 64)}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(AgentHookPayload::parse(row.input), row.payload);
    }
}

// Input that fails to parse as an object is kept as text, so a hook that passes no JSON still
// delivers a message.
TEST(AgentHookPayloadTest, ReadsEverythingElseAsPlainText) {
    struct Row {
        const char* name;
        std::string input;
        std::optional<std::string> message;  // absent: no payload
    };
    // Valid JSON that is no object keeps its source text, quotes and brackets included. An invalid
    // byte makes the whole object plain text, with U+FFFD in its place. Trimming comes before the
    // cut here: cutting first would let the line break and space use up two places and leave 1998
    // y's. The limit counts visible characters, not bytes or code points: e with a combining
    // accent is two code points and three bytes, so 2000 of them take 6000 bytes.
    const Row rows[] = {
        {"text", "  Build finished \n", "Build finished"},
        {"a top-level list", " [\"a\", 1] ", "[\"a\", 1]"},
        {"a bare string, quotes included", "\"hello\"\n", "\"hello\""},
        {"a bare number", "42", "42"},
        {"null", "null", "null"},
        {"broken JSON", "{\"message\": \"m\"", "{\"message\": \"m\""},
        {"ill-formed UTF-8 in an object", "{\"message\":\"a\xFF\"}", "{\"message\":\"a\uFFFD\"}"},
        {"trimmed before it is cut", "\n " + test::repeated("y", 5000) + " ", test::repeated("y", 2000)},
        {"cut by characters", test::repeated("e\u0301", 2500), test::repeated("e\u0301", 2000)},
        {"empty", "", std::nullopt},
        {"white space and line breaks only", " \n\t\r\n\u2028", std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto payload = AgentHookPayload::parse(row.input);
        // Presence must match before the payload is read. A mismatch ends the test at this row, so
        // later rows do not run.
        ASSERT_EQ(payload.has_value(), row.message.has_value());
        if (payload) {
            EXPECT_EQ(*payload, AgentHookPayload{.message = row.message});
        }
    }
}

TEST(AgentHookPayloadTest, ReadsBytes) {
    // The byte overload must read an object just as the string one does, and an empty span, like
    // an empty string, gives no payload.
    const std::vector<std::uint8_t> bytes = {'{', '"', 't', 'e', 'x', 't', '"', ':', '"', 'h', 'i', '"', '}'};
    EXPECT_EQ(AgentHookPayload::parse(std::span<const std::uint8_t>(bytes)), AgentHookPayload{.message = "hi"});
    EXPECT_EQ(AgentHookPayload::parse(std::span<const std::uint8_t>()), std::nullopt);
}

// What each agent with hooks passes on its standard input, read into the event its hook sends.
TEST(AgentHookPayloadTest, AgentPayloadsBecomeEvents) {
    // Passed to make as the time of receipt and expected unchanged in each event. The timestamp in
    // the Copilot row is this same instant in milliseconds.
    const Date received = test::utcDate("2025-03-01T17:45:00Z");
    // Five copies of 37 characters make 185, well over what a detail may hold. The expected detail
    // is the first 119 characters and an ellipsis, 120 in all.
    const std::string longLine = test::repeated("Permission needed for a long command ", 5);
    struct Row {
        const char* name;
        const char* eventName;
        std::string input;
        std::optional<AgentHookEvent> event;
    };
    // The part of the event name before the dot gives the agent, the part after it the phase. The
    // two needs-input rows for Claude share name and cwd, yet the idle one gives no event. Only
    // the needs-input events carry a detail: the Codex message is parsed but does not appear in
    // its turn-done event. For Gemini the leading line break and spaces are dropped and the second
    // line of the message is left out. Cursor sends no cwd, so its first workspace root is used.
    const Row rows[] = {
        {"Claude Code asks for permission", "claude.needs-input",
         R"({"session_id":"abc123","transcript_path":"/Users/u/.claude/projects/x.jsonl","cwd":"/Users/u/api",)"
         R"("hook_event_name":"Notification","message":"Claude needs your permission to use Bash",)"
         R"("notification_type":"permission_prompt"})",
         AgentHookEvent{.agentID = "claude",
                        .phase = AgentHookPhase::needsInput,
                        .detail = "Claude needs your permission to use Bash",
                        .cwd = "/Users/u/api",
                        .date = received}},
        {"Claude Code idles", "claude.needs-input",
         R"({"session_id":"abc123","cwd":"/Users/u/api","hook_event_name":"Notification",)"
         R"("message":"Claude is waiting for your input","notification_type":"idle_prompt"})",
         std::nullopt},
        {"Claude Code stops", "claude.turn-done",
         R"({"session_id":"abc123","cwd":"/Users/u/api","hook_event_name":"Stop","stop_hook_active":false})",
         AgentHookEvent{
             .agentID = "claude", .phase = AgentHookPhase::turnDone, .cwd = "/Users/u/api", .date = received}},
        {"Gemini CLI notifies with a long multi-line message", "gemini.needs-input",
         "{\"session_id\":\"g-1\",\"cwd\":\"/Users/u/web\",\"hook_event_name\":\"Notification\","
         "\"notification_type\":\"ToolPermission\",\"message\":\"\\n  " +
             longLine + "\\nrm -rf build\"}",
         AgentHookEvent{.agentID = "gemini",
                        .phase = AgentHookPhase::needsInput,
                        .detail = longLine.substr(0, 119) + "…",
                        .cwd = "/Users/u/web",
                        .date = received}},
        {"Gemini CLI ends its session", "gemini.session-end",
         R"({"session_id":"g-1","cwd":"/Users/u/web","hook_event_name":"SessionEnd","reason":"exit"})",
         AgentHookEvent{
             .agentID = "gemini", .phase = AgentHookPhase::sessionEnd, .cwd = "/Users/u/web", .date = received}},
        {"Codex finishes a turn", "codex.turn-done",
         R"({"type":"agent-turn-complete","thread-id":"t-9","turn-id":"1","cwd":"/Users/u/cli",)"
         R"("input-messages":["fix the tests"],"last-assistant-message":"All tests pass.\nTwo files changed."})",
         AgentHookEvent{
             .agentID = "codex", .phase = AgentHookPhase::turnDone, .cwd = "/Users/u/cli", .date = received}},
        {"Cursor Agent stops", "cursor.turn-done",
         R"({"conversation_id":"c-3","generation_id":"g","hook_event_name":"stop","status":"completed",)"
         R"("workspace_roots":["/Users/u/app","/Users/u/lib"]})",
         AgentHookEvent{
             .agentID = "cursor", .phase = AgentHookPhase::turnDone, .cwd = "/Users/u/app", .date = received}},
        {"Copilot CLI runs a tool", "copilot.working",
         R"({"sessionId":"p-7","timestamp":1740851100000,"cwd":"/Users/u/svc","toolName":"bash"})",
         AgentHookEvent{
             .agentID = "copilot", .phase = AgentHookPhase::working, .cwd = "/Users/u/svc", .date = received}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto payload = AgentHookPayload::parse(row.input);
        // Each input here is an object, so a payload must exist even where no event follows; the
        // next call reads through it.
        ASSERT_TRUE(payload);
        EXPECT_EQ(AgentHookEvent::make(row.eventName, payload->message, payload->cwd, {}, payload->kind, received),
                  row.event);
    }
}

// Covers the two fields that the events above do not show.
TEST(AgentHookPayloadTest, SessionsAndKindsOfAgentPayloads) {
    EXPECT_EQ(
        AgentHookPayload::parse(R"({"type":"agent-turn-complete","thread-id":"t-9","cwd":"/c",)"
                                R"("last-assistant-message":"All tests pass."})"),
        (AgentHookPayload{.message = "All tests pass.", .cwd = "/c", .session = "t-9", .kind = "agent-turn-complete"}));
    // Without a type or a message those fields stay absent, while session and cwd are still filled
    // from their fallback keys.
    EXPECT_EQ(AgentHookPayload::parse(R"({"conversation_id":"c-3","workspace_roots":["/Users/u/app"]})"),
              (AgentHookPayload{.cwd = "/Users/u/app", .session = "c-3"}));
}

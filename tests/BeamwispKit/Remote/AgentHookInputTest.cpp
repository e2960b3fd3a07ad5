/*
 * Checks how the input of an agent hook becomes one short message. A JSON object is searched for
 * "message", "error" and "text" in that order, and the first text that isn't blank wins, with its
 * spaces kept. Input that isn't an object is taken as plain text and trimmed. Either way the
 * result is cut to the maximum length, and blank input gives no message.
 */
#include "BeamwispKit/Remote/AgentHookInput.hpp"

#include "Foundation/Text.hpp"

#include <gtest/gtest.h>

using namespace beamwisp;

TEST(AgentHookInputTest, MessageFromHookInput) {
    struct Case {
        const char* name;
        std::string input;
        std::optional<std::string> message;
    };
    // An object without a usable key yields nothing; its raw JSON isn't shown instead. Broken JSON
    // does pass as text, because it never parsed as an object.
    const Case cases[] = {
        {"empty", "", std::nullopt},
        {"the message key", R"({"message":"Needs approval","error":"e","text":"t"})", "Needs approval"},
        {"a blank message gives way to the error", R"({"message":" \n\t","error":"Rate limited"})", "Rate limited"},
        {"a number gives way to the text", R"({"message":42,"text":"Done"})", "Done"},
        {"null and arrays give way", R"({"message":null,"error":["x"],"text":"Done"})", "Done"},
        {"spaces around the words stay", R"({"message":"  two words \n"})", "  two words \n"},
        {"a blank of other spaces", "{\"message\":\"\\u00A0\\u2028\",\"text\":\"t\"}", "t"},
        {"the first of repeated keys", R"({"message":"first","message":"second"})", "first"},
        {"an empty object", "{}", std::nullopt},
        {"none of the three keys", R"({"msg":"Hello","notification":"x"})", std::nullopt},
        {"blank everywhere", R"({"message":"","error":" ","text":"\n"})", std::nullopt},
        {"plain text loses its line break", "Build finished\n", "Build finished"},
        {"plain text trimmed on both sides", " \t Build finished \r\n", "Build finished"},
        {"an array is text", " [1, 2] \n", "[1, 2]"},
        {"a JSON string is text, quotes and all", "\"hello\"\n", "\"hello\""},
        {"a number is text", "42", "42"},
        {"broken JSON is text", "{\"message\": \"cut", "{\"message\": \"cut"},
        {"only spaces and line breaks", "  \n\r\n\t ", std::nullopt},
        {"ill-formed UTF-8", "caf\xC3 ok\xFF", "caf\uFFFD ok\uFFFD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AgentHookInput::message(c.input), c.message);
    }
}

TEST(AgentHookInputTest, LongMessagesKeepTheirFirst2000Characters) {
    const std::string ascii(5000, 'a');
    EXPECT_EQ(AgentHookInput::message(ascii), std::string(2000, 'a'));
    // The limit also holds for a text taken out of JSON, not just for plain input.
    EXPECT_EQ(AgentHookInput::message("{\"error\":\"" + ascii + "\"}"), std::string(2000, 'a'));
    // A character is what a reader sees: a family emoji of seven scalars and an accented letter
    // of two count as one each.
    std::string family;
    // The two kinds alternate, so a cut at 2000 of the 2500 characters keeps 1000 of each.
    // Counting bytes or scalars would cut much earlier.
    for (int i = 0; i < 2500; ++i) family += i % 2 ? "\U0001F468\u200D\U0001F469\u200D\U0001F467" : "e\u0301";
    const std::optional<std::string> clipped = AgentHookInput::message(family);
    ASSERT_TRUE(clipped);
    EXPECT_EQ(Text::characterCount(*clipped), 2000u);
    EXPECT_EQ(*clipped, Text::prefix(family, 2000));
    EXPECT_EQ(AgentHookInput::clip(family), *clipped);
    // Clipping alone doesn't trim; the trimming of plain text belongs to the message step.
    EXPECT_EQ(AgentHookInput::clip(" short "), " short ");
    EXPECT_EQ(AgentHookInput::maxMessage, 2000u);
}

/*
 * Checks how a URL string is split into scheme, host, path and query, which strings are refused,
 * and how a query is cut into items. Each test goes through URLComponents::parse, where an empty
 * optional means refusal; queryItems then works on the parsed result. For hosts, queries and item
 * values, std::nullopt means the delimiter was missing, while an empty string means it was there
 * with nothing behind it.
 */
#include "BeamwispKit/Remote/URLComponents.hpp"

#include <gtest/gtest.h>

using namespace beamwisp;
using Item = URLComponents::QueryItem;

TEST(URLComponentsTest, SplitsAsRFC3986Does) {
    struct Case {
        const char* url;
        const char* scheme;
        std::optional<std::string> host;
        const char* path;
        std::optional<std::string> query;
    };
    // User info, port and fragment are dropped, and escapes in host and path are decoded. Letter
    // case is kept, so STOP stays STOP.
    const Case cases[] = {
        {"beamwisp://start", "beamwisp", "start", "", std::nullopt},
        {"beamwisp:stop", "beamwisp", std::nullopt, "stop", std::nullopt},
        {"beamwisp:///toggle/?display=off", "beamwisp", "", "/toggle/", "display=off"},
        {"BEAMWISP://STOP", "BEAMWISP", "STOP", "", std::nullopt},
        {"beamwisp://start/ignored/path?a=1#frag", "beamwisp", "start", "/ignored/path", "a=1"},
        {"beamwisp://user:pw@start:8080", "beamwisp", "start", "", std::nullopt},
        {"beamwisp://st%61rt", "beamwisp", "start", "", std::nullopt},
        {"beamwisp:%2Fstart%20now", "beamwisp", std::nullopt, "/start now", std::nullopt},
        {"beamwisp://", "beamwisp", "", "", std::nullopt},
        {"beamwisp:", "beamwisp", std::nullopt, "", std::nullopt},
        {"beamwisp://start?", "beamwisp", "start", "", ""},
        {"x-beam.wisp+1://a?q=/?:@", "x-beam.wisp+1", "a", "", "q=/?:@"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        const std::optional<URLComponents> components = URLComponents::parse(c.url);
        ASSERT_TRUE(components);
        EXPECT_EQ(components->scheme, c.scheme);
        EXPECT_EQ(components->host, c.host);
        EXPECT_EQ(components->path, c.path);
        EXPECT_EQ(components->query, c.query);
    }
}

TEST(URLComponentsTest, RefusesWhatIsNoURL) {
    // One broken rule per string: a missing or malformed scheme, a raw space, a cut-off escape, a
    // port that is no number. The bracketed host is refused too, although the RFC's grammar has
    // it.
    const char* const urls[] = {
        "",
        "start",
        "//start",
        ":start",
        "1beamwisp://start",
        "beam wisp://start",
        "beamwisp://start now",
        "beamwisp://start?minutes=1 0",
        "beamwisp://start?minutes=%",
        "beamwisp://start?minutes=%4",
        "beamwisp://start?minutes=%zz",
        "beamwisp://st\u00E4rt",
        "beamwisp://start:http",
        "beamwisp://[::1]/start",
        "beamwisp://start#a#b",
        "beamwisp://start?a=\"b\"",
        "beamwisp://start?a=<b>",
    };
    for (const char* url : urls) {
        SCOPED_TRACE(url);
        EXPECT_EQ(URLComponents::parse(url), std::nullopt);
    }
}

TEST(URLComponentsTest, QueryItemsKeepPlusAndOrder) {
    const auto components =
        URLComponents::parse("beamwisp://start?Minutes=30&minutes=+15&flag&&x=a=b&%41%3D=%2B%20&e=");
    ASSERT_TRUE(components);
    // Items are split before they are decoded: %41%3D=%2B%20 gives the name "A=" and the value "+
    // ". Only the first equals sign splits, so x=a=b keeps "a=b". The empty item between the two
    // ampersands is left out.
    EXPECT_EQ(
        components->queryItems(),
        (std::vector<Item>{
            {"Minutes", "30"}, {"minutes", "+15"}, {"flag", std::nullopt}, {"x", "a=b"}, {"A=", "+ "}, {"e", ""}}));
    EXPECT_TRUE(URLComponents::parse("beamwisp://start")->queryItems().empty());
}

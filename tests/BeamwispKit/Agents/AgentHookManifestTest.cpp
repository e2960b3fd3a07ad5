/*
 * Pins the manifest's text form in both directions: encode must give exact text, and decode must
 * turn it back into equal entries. Decode signals no error, so empty text, broken JSON and wrong
 * types each come back as empty entries.
 */
#include "BeamwispKit/Agents/AgentHookManifest.hpp"

#include "AgentHookTestSupport.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace beamwisp;
using Entries = AgentHookManifest::Entries;

TEST(AgentHookManifestTest, EncodesSortedAndPretty) {
    // The values stand in the order original, created, written. Codex is listed first here but
    // claude comes first in the output.
    const Entries entries = {
        {"codex", {std::nullopt, true, "cbf29ce484222325-0"}},
        {"claude", {"20250301-184500-000-original-settings.json", false, std::nullopt}},
    };
    // An absent optional leaves its member out. Writing null would not survive the way back, since
    // decode rejects a null written.
    EXPECT_EQ(test::textOf(AgentHookManifest::encode(entries)), R"({
  "claude": {
    "created": false,
    "original": "20250301-184500-000-original-settings.json"
  },
  "codex": {
    "created": true,
    "written": "cbf29ce484222325-0"
  }
}
)");
    EXPECT_EQ(AgentHookManifest::decode(AgentHookManifest::encode(entries)), entries);
}

TEST(AgentHookManifestTest, ReadsLeniently) {
    struct Row {
        const char* name;
        const char* text;
        Entries entries;
    };
    // The first row lacks original and carries an unknown member, yet is read; a missing created
    // is not forgiven.
    const Row rows[] = {
        {"any layout",
         R"({"claude":{"written":"w","created":true,"extra":1}})",
         {{"claude", {std::nullopt, true, "w"}}}},
        {"empty object", "{}", {}},
        {"no file", "", {}},
        {"not JSON", "{\"claude\":", {}},
        {"not an object", "[]", {}},
        // One bad member empties the whole manifest.
        {"an entry without created", R"({"codex":{"created":true},"claude":{"written":"w"}})", {}},
        {"created that is no Boolean", R"({"claude":{"created":"true"}})", {}},
        {"original that is no text", R"({"claude":{"created":false,"original":5}})", {}},
        {"written that is null", R"({"claude":{"created":false,"written":null}})", {}},
        {"an entry that is no object", R"({"claude":true})", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(AgentHookManifest::decode(test::bytes(row.text)), row.entries);
    }
}

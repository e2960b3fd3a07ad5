/*
 * Checks the settings file in both directions: what the export makes of the stored defaults, and
 * what import plan a file's bytes turn into. Both directions walk the same field table, which
 * supplies the keys, titles, default values and validity checks. Reading first judges the header,
 * where a failure throws and gives no plan, and then each setting separately, where a failure only
 * falls back to the default and records the field's title. Neither direction writes to the
 * defaults, which the tests confirm by looking into an in-memory store afterwards.
 */
#include "BeamwispKit/SettingsArchive/SettingsArchive.hpp"

#include "BeamwispKit/Agents/AgentDefaults.hpp"
#include "BeamwispKit/Agents/AgentSettings.hpp"
#include "BeamwispKit/Preferences/BeamwispDefaults.hpp"
#include "BeamwispKit/Storage/JSONCoding.hpp"
#include "Foundation/UserDefaults.hpp"
#include "support/Bytes.hpp"
#include "support/ExpectThrows.hpp"
#include "support/Files.hpp"
#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

using namespace beamwisp;
using beamwisp::test::bytes;
using beamwisp::test::calendarIn;
using beamwisp::test::expectThrows;
using beamwisp::test::textOf;
using beamwisp::test::utcDate;

namespace {

using V = SettingValue;

// One fixed instant for the exports, so their text is repeatable. The JSON literals below spell
// the same instant out, so changing it here means changing them and the golden file too.
const Date kExportDate = utcDate("2026-03-05T14:07:09Z");

// The build has to define the fixtures macro as something a filesystem path can be made from,
// because it is used here without quotes.
std::string fixture(const std::string& name) {
    return test::readFile(std::filesystem::path(BEAMWISP_SETTINGS_ARCHIVE_FIXTURES) / name);
}

// Each test gets a new object and so an empty store. No defaults are registered here, so tests
// that need the registered fallbacks call registerDefaults themselves.
class SettingsArchiveTest : public ::testing::Test {
protected:
    // Exports whatever the test has stored so far. Passing nullopt as the version leaves the
    // appVersion member out of the file altogether.
    std::string exported(std::optional<std::string> appVersion = "2.4.1", Date now = kExportDate) {
        return textOf(SettingsArchive::exportData(*defaults, table, std::move(appVersion), now));
    }
    SettingsImportPlan read(std::string_view file) { return SettingsArchive::read(bytes(file), table); }
    // A file of this program with the given members inside "settings".
    SettingsImportPlan readSettings(const std::string& members) {
        // The raw string leaves two objects open, the file and its settings, and the "}}" closes
        // both. The members are therefore passed without outer braces, separated by commas.
        return read(R"({"app":"beamwisp","formatVersion":1,"settings":{)" + members + "}}");
    }

    // Must stay above the store: members are built in declaration order and destroyed in reverse,
    // so the center exists when the store receives it and is still there when the store goes.
    NotificationCenter center;
    std::unique_ptr<UserDefaults> defaults = UserDefaults::inMemory(center);
    std::vector<SettingField> table = SettingsArchive::fields();
};

}  // namespace

// The Tokyo case crosses a year as well as a day: 22:30 UTC plus nine hours is 07:30 on 1 January
// 2027.
TEST(SettingsArchiveConstantsTest, FormatAndFileName) {
    EXPECT_EQ(SettingsArchive::formatVersion, 1);
    EXPECT_EQ(SettingsArchive::fileExtension, "beamwisp.json");
    EXPECT_EQ(SettingsArchive::suggestedFileName(utcDate("2026-03-05T12:00:00Z"), calendarIn("UTC")),
              "Beamwisp Settings 2026-03-05.beamwisp.json");
    // The day is the calendar's: late evening in UTC is already the next day in Tokyo.
    EXPECT_EQ(SettingsArchive::suggestedFileName(utcDate("2026-12-31T22:30:00Z"), calendarIn("Asia/Tokyo")),
              "Beamwisp Settings 2027-01-01.beamwisp.json");
    // A year below 1000 keeps its leading zero, so the date part is ten characters wide here too.
    EXPECT_EQ(SettingsArchive::suggestedFileName(utcDate("0987-07-04T12:00:00Z"), calendarIn("UTC")),
              "Beamwisp Settings 0987-07-04.beamwisp.json");
}

TEST(SettingsArchiveErrorTest, DescriptionsAndEquality) {
    EXPECT_STREQ(SettingsArchiveError::notBeamwisp().what(), "This file isn't a Beamwisp settings file.");
    // The version number is carried by the error but does not appear in the text shown to the
    // user.
    EXPECT_EQ(SettingsArchiveError::newerVersion(7).errorDescription(),
              "This file is from a newer version of Beamwisp. Update Beamwisp to import it.");
    // Equality looks at the version as well as the kind of error, so two newer-version errors
    // match only when their numbers do.
    EXPECT_EQ(SettingsArchiveError::newerVersion(2), SettingsArchiveError::newerVersion(2));
    EXPECT_NE(SettingsArchiveError::newerVersion(2), SettingsArchiveError::newerVersion(3));
    EXPECT_NE(SettingsArchiveError::newerVersion(2), SettingsArchiveError::notBeamwisp());
}

// The file is compared byte for byte: sorted keys at every level, "/" unescaped, raw UTF-8, the
// date in whole UTC seconds, an invalid stored value written as its default, hooks of kind none
// left out.
TEST_F(SettingsArchiveTest, ExportMatchesTheGoldenFileByteForByte) {
    // Registered values answer for keys that are never set, so the settings not touched below
    // still have something to export.
    defaults->registerDefaults(BeamwispDefaults::registration());
    defaults->set(BeamwispDefaults::leftClick, "toggle");
    defaults->set(BeamwispDefaults::defaultDuration, "m:90");
    defaults->set(BeamwispDefaults::presets, PropertyListValue::Array{30, 15, 240});
    defaults->set(BeamwispDefaults::showCountdown, true);
    defaults->set(BeamwispDefaults::countdownStyle, "endTime");
    defaults->set(BeamwispDefaults::keepDisplayOn, false);
    defaults->set(BeamwispDefaults::screenSaverMinutes, 25);
    // This is the invalid stored value: 70 is not accepted as a battery floor, so the export
    // writes the default in its place.
    defaults->set(BeamwispDefaults::batteryFloor, 70);
    defaults->set(BeamwispDefaults::hotKeys, "openPanel=9:35;toggle=11:0");
    defaults->set(BeamwispDefaults::agentsEnabled, true);
    defaults->set(BeamwispDefaults::agentsCooldown, 15);
    defaults->set(BeamwispDefaults::agentsTracking,
                  PropertyListValue::Dictionary{{"codex", "ignore"}, {"Aider", "trackOnly"}});
    EventHookSettings hooks;
    // The quotes and slashes in this command exercise the string escaping, and the accented letter
    // in the next hook exercises the raw UTF-8 output.
    hooks.actions[EventHookTrigger::sessionStarted] = {"shell", "/usr/local/bin/notify-send \"Awake\""};
    hooks.actions[EventHookTrigger::agentFinished] = {"shortcut", "Log Work: Caf\u00E9"};
    hooks.actions[EventHookTrigger::safetyPaused] = {"none", ""};
    hooks.write(*defaults);

    // The extra 0.75 seconds make sure the export reduces the date to whole seconds. A fraction
    // left in the file would make it unreadable, since the reader rejects fractional export dates.
    EXPECT_EQ(exported("2.4.1", kExportDate.adding(0.75)), fixture("configured.beamwisp.json"));
}

TEST_F(SettingsArchiveTest, ExportOfRegisteredDefaultsWritesEveryKeyAsItsDefault) {
    defaults->registerDefaults(BeamwispDefaults::registration());
    // The text is parsed again and checked member by member, so this test does not depend on
    // layout, which the golden file covers.
    const OrderedJSON file = JSONCoding::read(exported(std::nullopt));
    const JSONObjectReader object(file, JSONDateForm::iso8601);
    EXPECT_EQ(object.string("app"), "beamwisp");
    EXPECT_EQ(object.integer("formatVersion"), 1);
    EXPECT_EQ(object.date("exportedAt"), kExportDate);
    // A missing version is left out rather than written as null.
    EXPECT_FALSE(object.contains("appVersion"));

    const OrderedJSON& settings = object.value("settings");
    // The size is checked before the loop: together with the lookup of every table key it shows
    // that the file holds these keys and no others. A new field in the table means raising the 22
    // here and in the tests below.
    ASSERT_EQ(settings.objectValue()->size(), 22u);
    for (const SettingField& field : table) {
        SCOPED_TRACE(field.key);
        // Has to be the stopping form of the check, because the next line dereferences the pointer
        // that the lookup returns.
        ASSERT_NE(settings[field.key], nullptr);
        EXPECT_EQ(JSONCoding::write(*settings[field.key]), JSONCoding::write(field.defaultValue.toJSON()));
    }
    // The loop compares the export with the table's own defaults, so it would follow a changed
    // default without complaint. These two literals pin the actual values, and show that an empty
    // hook map is still written as an empty object.
    EXPECT_EQ(JSONCoding::write(*settings["beamwisp.presets"]), "[15,30,60,120,240,480]");
    EXPECT_EQ(JSONCoding::write(*settings["beamwisp.eventHooks"]), "{}");
}

// The stored 70 is invalid and exported as the default, yet the store must still hold 70
// afterwards: the replacement happens only in the file. As nothing is registered, one stored key
// is all the dictionary may contain.
TEST_F(SettingsArchiveTest, ExportWritesNothingToTheDefaults) {
    defaults->set(BeamwispDefaults::batteryFloor, 70);
    exported();
    EXPECT_EQ(defaults->dictionaryRepresentation(),
              (PropertyListValue::Dictionary{{"beamwisp.safety.batteryFloor", 70}}));
}

// The repeat is not simply removed, which would give [15,30]. One bad entry invalidates the list,
// and the complete default list takes its place.
TEST_F(SettingsArchiveTest, AStoredPresetListWithARepeatIsExportedAsTheDefaultList) {
    defaults->set(BeamwispDefaults::presets, PropertyListValue::Array{15, 15, 30});
    const OrderedJSON file = JSONCoding::read(exported());
    EXPECT_EQ(JSONCoding::write(*(*file["settings"])["beamwisp.presets"]), "[15,30,60,120,240,480]");
}

// Uses the strict decoder of the file type instead of the tolerant read. The stored 30 differs
// from the default of 10 minutes, so finding it proves that the value came through the file.
TEST_F(SettingsArchiveTest, TheExportedFileReadsBackWhole) {
    defaults->set(BeamwispDefaults::screenSaverMinutes, 30);
    const SettingsArchive::File file = SettingsArchive::File::fromJSON(JSONCoding::read(exported()));
    EXPECT_EQ(file.app, "beamwisp");
    EXPECT_EQ(file.formatVersion, 1);
    EXPECT_EQ(file.appVersion, "2.4.1");
    EXPECT_EQ(file.exportedAt, kExportDate);
    EXPECT_EQ(file.settings.size(), 22u);
    EXPECT_EQ(file.settings.at("beamwisp.screenSaver.minutes"), V::integer(30));
    // Encoding the decoded file and decoding it again must lose nothing, including the optional
    // version and date.
    EXPECT_EQ(SettingsArchive::File::fromJSON(file.toJSON()), file);
}

// Decoding the file type directly is all or nothing. A missing settings member or a null setting
// throws here, while SettingsArchive::read accepts both and falls back to defaults.
TEST(SettingsArchiveFileTest, ReadWholeRequiresTheCoreMembers) {
    const char* const files[] = {
        R"({"formatVersion":1,"settings":{}})",
        R"({"app":"beamwisp","settings":{}})",
        R"({"app":"beamwisp","formatVersion":1})",
        R"({"app":"beamwisp","formatVersion":1,"settings":{"k":null}})",
    };
    for (const char* json : files) {
        SCOPED_TRACE(json);
        expectThrows<JSONDecodingError>([&] { SettingsArchive::File::fromJSON(JSONCoding::read(json)); });
    }
}

namespace {

// The name only labels a failing case; the file is the complete text handed to the reader, header
// included.
struct ArchiveHeaderCase {
    const char* name;
    const char* file;
};

}  // namespace

// Every header problem ends in the same error, from text that isn't JSON to a malformed date. The
// export date cases have no settings member, but that alone is accepted, so the date is what makes
// them fail. The app name is compared exactly, including its case.
TEST_F(SettingsArchiveTest, AnythingButThisProgramsHeaderIsNotBeamwisp) {
    const ArchiveHeaderCase cases[] = {
        {"not JSON", "Beamwisp settings"},
        {"empty", ""},
        {"a top-level array", R"([{"app":"beamwisp","formatVersion":1}])"},
        {"another program", R"({"app":"beamwisp-pro","formatVersion":1,"settings":{}})"},
        {"the name in capitals", R"({"app":"Beamwisp","formatVersion":1,"settings":{}})"},
        {"no app", R"({"formatVersion":1,"settings":{}})"},
        {"app is no text", R"({"app":1,"formatVersion":1,"settings":{}})"},
        {"no format version", R"({"app":"beamwisp","settings":{}})"},
        {"format version as text", R"({"app":"beamwisp","formatVersion":"1","settings":{}})"},
        {"format version with a fraction", R"({"app":"beamwisp","formatVersion":1.5,"settings":{}})"},
        {"export date not ISO 8601", R"({"app":"beamwisp","formatVersion":1,"exportedAt":"5 March 2026"})"},
        {"export date as a number", R"({"app":"beamwisp","formatVersion":1,"exportedAt":794412429})"},
        {"export date with fractional seconds",
         R"({"app":"beamwisp","formatVersion":1,"exportedAt":"2026-03-05T14:07:09.5Z"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto error = expectThrows<SettingsArchiveError>([&] { read(c.file); });
        EXPECT_EQ(error, SettingsArchiveError::notBeamwisp());
    }
}

// The version decides before the settings are looked at: the setting in this file is a normal one,
// yet no plan comes back.
TEST_F(SettingsArchiveTest, AHigherFormatVersionIsNewer) {
    const auto error = expectThrows<SettingsArchiveError>(
        [&] { read(R"({"app":"beamwisp","formatVersion":2,"settings":{"beamwisp.showCountdown":true}})"); });
    // Stops the test when nothing was thrown, because the lines below dereference the result.
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, SettingsArchiveError::newerVersion(2));
    EXPECT_EQ(error->version(), 2);
    EXPECT_EQ(error->errorDescription(),
              "This file is from a newer version of Beamwisp. Update Beamwisp to import it.");
}

// Only a version above the current one is refused, so zero and negative numbers pass. "1.0" counts
// as the integer 1, while the 1.5 in the header test is no version at all.
TEST_F(SettingsArchiveTest, LowerFormatVersionsReadLikeTheCurrentOne) {
    for (const char* version : {"1", "0", "-3", "1.0"}) {
        SCOPED_TRACE(version);
        const SettingsImportPlan plan = read(std::string(R"({"app":"beamwisp","formatVersion":)") + version +
                                             R"(,"settings":{"beamwisp.showCountdown":true}})");
        EXPECT_EQ(plan.values.at("beamwisp.showCountdown"), V::boolean(true));
    }
}

// Absent and null both mean that no date is known. A date that is present but malformed rejects
// the whole file instead, as the header test shows.
TEST_F(SettingsArchiveTest, ExportDateIsReadWhenPresent) {
    EXPECT_EQ(read(R"({"app":"beamwisp","formatVersion":1,"exportedAt":"2026-03-05T14:07:09Z"})").exportedAt,
              kExportDate);
    // An offset names the same instant.
    EXPECT_EQ(read(R"({"app":"beamwisp","formatVersion":1,"exportedAt":"2026-03-05T15:07:09+01:00"})").exportedAt,
              kExportDate);
    EXPECT_EQ(read(R"({"app":"beamwisp","formatVersion":1})").exportedAt, std::nullopt);
    EXPECT_EQ(read(R"({"app":"beamwisp","formatVersion":1,"exportedAt":null})").exportedAt, std::nullopt);
}

// When the settings member as a whole can't be read, no single field is to blame, so each gets its
// default and no title is reported. In the last file 1e999 is too large for a double; that spoils
// the whole member, including the valid switch beside it, although "x" is no known key.
TEST_F(SettingsArchiveTest, AnUnreadableSettingsMemberGivesAllDefaultsAndNoTitles) {
    const char* const files[] = {
        R"({"app":"beamwisp","formatVersion":1,"settings":"all of them"})",
        R"({"app":"beamwisp","formatVersion":1,"settings":null})",
        R"({"app":"beamwisp","formatVersion":1,"settings":[1,2]})",
        R"({"app":"beamwisp","formatVersion":1})",
        R"({"app":"beamwisp","formatVersion":1,"settings":{"beamwisp.showCountdown":true,"x":1e999}})",
    };
    for (const char* file : files) {
        SCOPED_TRACE(file);
        const SettingsImportPlan plan = read(file);
        ASSERT_EQ(plan.values.size(), 22u);
        for (const SettingField& field : table) EXPECT_EQ(plan.values.at(field.key), field.defaultValue) << field.key;
        EXPECT_TRUE(plan.unreadable.empty());
    }
}

namespace {

// For an unreadable case the expected value is the field's default, and the flag says whether the
// field's title must be reported.
struct ValueCase {
    const char* name;
    const char* member;  // "key": value inside "settings"
    const char* key;
    SettingValue value;
    bool unreadable;
};

}  // namespace

TEST_F(SettingsArchiveTest, EachValueIsConvertedAndCheckedOnItsOwn) {
    // Several defaults equal the converted value, so the flag matters as much as the value: 10.0
    // and 10.5 minutes both end as 10, but the first was converted and the second replaced by the
    // default. The longest default duration is inclusive, a week being 7 * 24 * 60 = 10080
    // minutes. In lists and maps one bad entry discards the whole value: the valid "a":"hold" is
    // lost along with "b":"often". A hook is split at its first colon, so later colons belong to
    // the command.
    const ValueCase cases[] = {
        {"1 for a switch", R"("beamwisp.showCountdown":1)", "beamwisp.showCountdown", V::boolean(true), false},
        {"0 for a switch", R"("beamwisp.keepDisplayOn":0)", "beamwisp.keepDisplayOn", V::boolean(false), false},
        {"2 for a switch", R"("beamwisp.keepDisplayOn":2)", "beamwisp.keepDisplayOn", V::boolean(true), true},
        {"10.0 minutes", R"("beamwisp.screenSaver.minutes":10.0)", "beamwisp.screenSaver.minutes", V::integer(10),
         false},
        {"10.5 minutes", R"("beamwisp.screenSaver.minutes":10.5)", "beamwisp.screenSaver.minutes", V::integer(10),
         true},
        {"minutes as text", R"("beamwisp.screenSaver.minutes":"25")", "beamwisp.screenSaver.minutes", V::integer(10),
         true},
        {"121 minutes", R"("beamwisp.screenSaver.minutes":121)", "beamwisp.screenSaver.minutes", V::integer(10), true},
        {"null", R"("beamwisp.screenSaver.minutes":null)", "beamwisp.screenSaver.minutes", V::integer(10), true},
        {"a default duration of a week", R"("beamwisp.defaultDuration":"m:10080")", "beamwisp.defaultDuration",
         V::string("m:10080"), false},
        // Imported, it would make every start that takes the default last 190,000 years.
        {"a default duration past a week", R"("beamwisp.defaultDuration":"m:99999999999")", "beamwisp.defaultDuration",
         V::string("indefinitely"), true},
        {"presets keep their order", R"("beamwisp.presets":[30,15])", "beamwisp.presets", V::ints({30, 15}), false},
        {"repeated presets", R"("beamwisp.presets":[15,15])", "beamwisp.presets", V::ints({15, 30, 60, 120, 240, 480}),
         true},
        {"no presets", R"("beamwisp.presets":[])", "beamwisp.presets", V::ints({15, 30, 60, 120, 240, 480}), true},
        {"nine presets", R"("beamwisp.presets":[1,2,3,4,5,6,7,8,9])", "beamwisp.presets",
         V::ints({15, 30, 60, 120, 240, 480}), true},
        {"tracking with any key", R"("beamwisp.agents.tracking":{"?":"hold"})", "beamwisp.agents.tracking",
         V::strings({{"?", "hold"}}), false},
        {"tracking with an unknown choice", R"("beamwisp.agents.tracking":{"a":"hold","b":"often"})",
         "beamwisp.agents.tracking", V::strings({}), true},
        {"a hook command holding a colon", R"("beamwisp.eventHooks":{"session-started":"shell:echo a:b"})",
         "beamwisp.eventHooks", V::strings({{"session-started", "shell:echo a:b"}}), false},
        {"a hook without a colon", R"("beamwisp.eventHooks":{"session-started":"shell"})", "beamwisp.eventHooks",
         V::strings({}), true},
        {"a hook of no event", R"("beamwisp.eventHooks":{"lunch":"shell:eat"})", "beamwisp.eventHooks", V::strings({}),
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SettingsImportPlan plan = readSettings(c.member);
        EXPECT_EQ(plan.values.size(), 22u);
        EXPECT_EQ(plan.values.at(c.key), c.value);
        // Finds the title by key, so the cases needn't repeat it. The explicit return type makes
        // the lambda return a reference into the table, which outlives the loop.
        const std::string& title = [&]() -> const std::string& {
            for (const SettingField& field : table) {
                if (field.key == c.key) return field.title;
            }
            // Reached only when a case names a key that the table lacks, which is a mistake in the
            // test data.
            throw std::invalid_argument(c.key);
        }();
        // Compares the whole list, not just the one title: the 21 fields missing from the file
        // also get defaults, but missing is not unreadable and must not be reported.
        EXPECT_EQ(plan.unreadable, c.unreadable ? std::vector<std::string>{title} : std::vector<std::string>{});
    }
}

// The file names the battery floor before the left click, but the titles come out in table order.
// Unknown members are dropped without a report, both beside the settings and inside them, and a
// valid value next to bad ones is still taken.
TEST_F(SettingsArchiveTest, UnreadableTitlesFollowTheFieldOrderAndOtherMembersAreIgnored) {
    const SettingsImportPlan plan =
        read(R"({"app":"beamwisp","formatVersion":1,"theme":"dark","settings":{)"
             R"("beamwisp.safety.batteryFloor":70,"beamwisp.leftClick":"wiggle","beamwisp.unknown":true,)"
             R"("beamwisp.agents.cooldownMinutes":10,"beamwisp.safety.heatLimit":false}})");
    EXPECT_EQ(plan.unreadable, (std::vector<std::string>{"Left-click", "Battery floor", "Agent cool-down"}));
    EXPECT_EQ(plan.values.size(), 22u);
    EXPECT_FALSE(plan.values.contains("beamwisp.unknown"));
    EXPECT_EQ(plan.values.at("beamwisp.safety.heatLimit"), V::boolean(false));
}

TEST_F(SettingsArchiveTest, ALaterFieldWithTheSameKeyWins) {
    // Accepts everything, so only the conversion to the field's type can fail in this test.
    const auto yes = [](const SettingValue&) { return true; };
    const std::vector<SettingField> twice = {
        SettingField("shared.key", "First", V::integer(1), yes),
        SettingField("shared.key", "Second", V::boolean(false), yes),
    };
    // 7 is a fine integer for the first field but no boolean for the second. The second result
    // replaces the first completely: its default false is kept, and only its title is reported.
    const SettingsImportPlan plan = SettingsArchive::read(bytes(R"({"app":"beamwisp","formatVersion":1,)"
                                                                R"("settings":{"shared.key":7}})"),
                                                          twice);
    EXPECT_EQ(plan.values, (std::map<std::string, SettingValue>{{"shared.key", V::boolean(false)}}));
    EXPECT_EQ(plan.unreadable, (std::vector<std::string>{"Second"}));
    // The export resolves the shared key the same way, writing it once with the later field's
    // value. The literal also pins the layout: two-space indents, a space on both sides of each
    // colon and no newline at the end.
    EXPECT_EQ(textOf(SettingsArchive::exportData(*defaults, twice, std::nullopt, kExportDate)),
              "{\n  \"app\" : \"beamwisp\",\n  \"exportedAt\" : \"2026-03-05T14:07:09Z\",\n"
              "  \"formatVersion\" : 1,\n  \"settings\" : {\n    \"shared.key\" : false\n  }\n}");
}

// Nothing is registered or set beforehand, so any entry in the dictionary would have come from the
// read.
TEST_F(SettingsArchiveTest, ReadingNeverTouchesTheDefaults) {
    readSettings(R"("beamwisp.safety.batteryFloor":30,"beamwisp.eventHooks":{"session-started":"shell:x"})");
    EXPECT_TRUE(defaults->dictionaryRepresentation().empty());
}

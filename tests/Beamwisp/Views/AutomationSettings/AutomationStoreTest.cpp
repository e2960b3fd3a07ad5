/*
 * Checks how the automation store loads and saves its configuration. It reads the defaults at
 * creation and starts with an empty configuration when the value cannot be decoded; from then on
 * its own copy counts. setConfig() and upsert() change that copy and write the whole
 * configuration, but only if it differs from the one before. The spy's write count tells a save
 * from one that was skipped.
 */
#include "Beamwisp/Views/AutomationSettings/AutomationStore.hpp"
#include "BeamwispKit/Preferences/BeamwispDefaults.hpp"
#include "support/VorlanexUI/SpyDefaultsBackend.hpp"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <string>

namespace beamwisp {
namespace {

// Turns text into stored data, so a case can hold bytes that are no valid configuration.
Data bytes(std::string_view text) { return Data(text.begin(), text.end()); }

class AutomationStoreTest : public ::testing::Test {
protected:
    long writes() const { return spy.spy->writesOf(BeamwispDefaults::automation); }

    vorlanex::test::SpyDefaults spy;
    UserDefaults& defaults = *spy.defaults;
};

// Whatever is stored, the store starts from something readable and writes nothing until a change.
struct LoadCase {
    const char* name;
    // nullopt means that the key is not there.
    std::optional<PropertyListValue> stored;
    std::size_t rules;
};

TEST_F(AutomationStoreTest, LoadsLenientlyAndWritesNothingAtCreation) {
    AutomationConfig twoRules({Rule::dockedAtDesk(), Rule::officeHours()}, {}, {}, {});
    // The same JSON as in the readable case, but kept as a string: the stored type alone makes the
    // store start without rules. The encoded temporaries live until the end of the statement, when
    // the string has its own copy.
    const std::string json(reinterpret_cast<const char*>(twoRules.encoded()->data()), twoRules.encoded()->size());
    const LoadCase cases[] = {
        {"missing", std::nullopt, 0},
        {"a string, not data", PropertyListValue(json), 0},
        {"garbage", PropertyListValue(bytes("not json")), 0},
        {"partial: no lists", PropertyListValue(bytes(R"({"version":1})")), 0},
        {"readable", PropertyListValue(*twoRules.encoded()), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the value of the case before, which would otherwise still be there for the
        // missing one.
        defaults.removeObject(BeamwispDefaults::automation);
        if (c.stored) defaults.set(BeamwispDefaults::automation, *c.stored);
        // Counted after the set-up's own write, so that only the store's creation is measured.
        const long before = writes();
        AutomationStore store(defaults);
        EXPECT_EQ(store.config().version, 1);
        EXPECT_EQ(store.config().rules.size(), c.rules);
        EXPECT_TRUE(store.config().apps.empty() && store.config().processes.empty() && store.config().folders.empty());
        EXPECT_EQ(writes(), before);
        // A value that could not be read is left as it was, not replaced by an empty
        // configuration.
        EXPECT_EQ(defaults.object(BeamwispDefaults::automation), c.stored);
    }
}

TEST_F(AutomationStoreTest, SavesTheSortedJSONAsDataOnlyWhenTheValueChanges) {
    AutomationStore store(defaults);
    QSignalSpy changes(&store, &AutomationStore::configChanged);

    // Equal: observers hear of it, the defaults do not.
    store.setConfig(AutomationConfig());
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(writes(), 0);
    EXPECT_FALSE(defaults.hasStoredValue(BeamwispDefaults::automation));

    AutomationConfig config = store.config();
    config.rules.push_back(Rule::dockedAtDesk());
    store.setConfig(config);
    EXPECT_EQ(changes.size(), 2);
    EXPECT_EQ(writes(), 1);
    // This compares bytes with a second encoding, so equal configurations must always encode
    // alike.
    EXPECT_EQ(defaults.data(BeamwispDefaults::automation), config.encoded());

    // One flag changed in one rule: the whole configuration, once.
    config.rules[0].enabled = false;
    store.setConfig(config);
    EXPECT_EQ(writes(), 2);
    EXPECT_EQ(AutomationConfig::decode(defaults.data(BeamwispDefaults::automation)), config);
}

TEST_F(AutomationStoreTest, AChangeElsewhereIsNotReadAndTheNextSaveWritesOverIt) {
    AutomationStore store(defaults);
    defaults.set(BeamwispDefaults::automation, *AutomationConfig({Rule::officeHours()}, {}, {}, {}).encoded());
    EXPECT_TRUE(store.config().rules.empty());
    AutomationConfig config;
    config.rules.push_back(Rule::dockedAtDesk());
    store.setConfig(config);
    // The office hours rule is gone: a save replaces the stored configuration and merges nothing.
    EXPECT_EQ(AutomationConfig::decode(defaults.data(BeamwispDefaults::automation)), config);
}

TEST_F(AutomationStoreTest, UpsertReplacesInPlaceOrAppends) {
    const Rule a = Rule::dockedAtDesk(), b = Rule::officeHours(), c = Rule::dockedAtDesk();
    AutomationStore store(defaults);
    store.setConfig(AutomationConfig({a, b, c}, {}, {}, {}));
    // Setting the three rules has already written, so the counts below are relative to this one.
    const long before = writes();

    // The copy keeps b's id, and that is how upsert() finds the place to replace although the name
    // differs.
    Rule renamed = b;
    renamed.name = "Desk";
    store.upsert(renamed);
    ASSERT_EQ(store.config().rules.size(), 3u);
    EXPECT_EQ(store.config().rules[0], a);
    EXPECT_EQ(store.config().rules[1], renamed);
    EXPECT_EQ(store.config().rules[2], c);
    EXPECT_EQ(writes(), before + 1);

    // Made from the same template as b but with an id of its own, so it is appended as the fourth
    // rule.
    const Rule added = Rule::officeHours();
    store.upsert(added);
    ASSERT_EQ(store.config().rules.size(), 4u);
    EXPECT_EQ(store.config().rules[3], added);
    EXPECT_EQ(writes(), before + 2);

    // The same rule again changes nothing and writes nothing.
    store.upsert(added);
    EXPECT_EQ(writes(), before + 2);
}

}  // namespace
}  // namespace beamwisp

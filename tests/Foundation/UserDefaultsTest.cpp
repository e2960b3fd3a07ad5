/*
 * Runs the same behaviour checks against two kinds of defaults, one held in memory and one kept in
 * a file under a temporary folder. Tests that loop over the stores often write through one opened
 * object and read through a second, which shows what really reached the store. Registered defaults
 * and stored values form two layers: reads look at the stored value first and fall back to the
 * registered one. Tests that count notifications use a center of their own, so posts from other
 * defaults objects can't disturb the count. The last tests cover how a suite's name and the
 * configuration folder are checked and chosen.
 */
#include "Foundation/UserDefaults.hpp"

#include "support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <fstream>
#include <functional>
#include <thread>

using namespace beamwisp;
using Array = PropertyListValue::Array;
using Dictionary = PropertyListValue::Dictionary;

namespace {

// One way of storing values. Opening it again gives what the next launch or another process
// sees: for a file, a new defaults object over the same file; in memory, the same object.
struct Store {
    // Shown by SCOPED_TRACE, so a failure inside a loop tells which kind of store it came from.
    const char* name;
    std::function<std::shared_ptr<UserDefaults>(NotificationCenter&)> open;
};

class UserDefaultsTest : public ::testing::Test {
protected:
    std::vector<Store> stores() {
        // A pointer to a pointer: the lambda is copied into the returned vector, and every copy
        // must fill and see the same slot. Capturing the inner pointer by value would give each
        // copy its own, and opening again could yield a second, empty object.
        auto memory = std::make_shared<std::shared_ptr<UserDefaults>>();
        return {
            {"in memory",
             [memory](NotificationCenter& center) {
                 // The first open creates the object with the center given then; later opens
                 // return that object and ignore their argument.
                 if (!*memory) *memory = UserDefaults::inMemory(center);
                 return *memory;
             }},
            {"file",
             [this](NotificationCenter& center) {
                 // Each open builds a new object over the same name and folder, so a value seen
                 // through it must have come from the file. The lambda captures the fixture, so a
                 // store must not outlive its test.
                 return std::shared_ptr<UserDefaults>(UserDefaults::suite("test.suite", m_folder.path(), center));
             }},
        };
    }

    // Used by the tests that don't count posts.
    NotificationCenter m_center;
    test::TemporaryFolder m_folder;
};

}  // namespace

TEST_F(UserDefaultsTest, BooleansAndIntegersStayDistinct) {
    for (const auto& store : stores()) {
        SCOPED_TRACE(store.name);
        const auto writer = store.open(m_center);
        writer->set("flag", true);
        writer->set("off", false);
        writer->set("one", 1);
        writer->set("zero", 0);
        writer->set("list", Array{true, 1});

        const auto reader = store.open(m_center);
        // Compares the storage because the converting reads can't tell the kinds apart: boolValue
        // gives true for 7 as well as for true, and integer gives 1 for true.
        EXPECT_EQ(reader->object("flag")->storage(), PropertyListValue::Storage(true));
        EXPECT_EQ(reader->object("off")->storage(), PropertyListValue::Storage(false));
        EXPECT_EQ(reader->object("one")->storage(), PropertyListValue::Storage(1LL));
        EXPECT_EQ(reader->object("zero")->storage(), PropertyListValue::Storage(0LL));
        const auto list = reader->array("list");
        ASSERT_TRUE(list);
        ASSERT_EQ(list->size(), 2u);
        // The kinds must also survive inside a container, where true and 1 sit side by side.
        EXPECT_TRUE((*list)[0].isBool());
        EXPECT_TRUE((*list)[1].isInteger());
    }
}

TEST_F(UserDefaultsTest, RegisteredDefaultIsNotAStoredValue) {
    for (const auto& store : stores()) {
        SCOPED_TRACE(store.name);
        const auto defaults = store.open(m_center);
        defaults->registerDefaults({{"beamwisp.showCountdown", false}, {"beamwisp.presets", Array{15, 30}}});

        // Only the stored layer counts here, while object and dictionaryRepresentation on the next
        // lines also see the registered layer.
        EXPECT_FALSE(defaults->hasStoredValue("beamwisp.showCountdown"));
        EXPECT_EQ(defaults->object("beamwisp.showCountdown"), PropertyListValue(false));
        EXPECT_EQ(defaults->dictionaryRepresentation().at("beamwisp.showCountdown"), PropertyListValue(false));
        EXPECT_FALSE(store.open(m_center)->hasStoredValue("beamwisp.showCountdown")) << "registering writes nothing";

        // The stored value differs from the registered false, so the reads below show which layer
        // answered.
        defaults->set("beamwisp.showCountdown", true);
        EXPECT_TRUE(defaults->hasStoredValue("beamwisp.showCountdown"));
        EXPECT_EQ(defaults->object("beamwisp.showCountdown"), PropertyListValue(true));
        // The merged view holds both layers: the stored true covers the registered false, and the
        // presets, never stored, come from the registration.
        const auto representation = defaults->dictionaryRepresentation();
        EXPECT_EQ(representation.at("beamwisp.showCountdown"), PropertyListValue(true));
        EXPECT_EQ(representation.at("beamwisp.presets"), PropertyListValue(Array{15, 30}));

        // Removing works on the stored layer only, so the registered false is uncovered rather
        // than lost.
        defaults->removeObject("beamwisp.showCountdown");
        EXPECT_FALSE(defaults->hasStoredValue("beamwisp.showCountdown"));
        EXPECT_EQ(defaults->object("beamwisp.showCountdown"), PropertyListValue(false)) << "the default shows again";
    }
}

TEST_F(UserDefaultsTest, LaterRegistrationOfAKeyWins) {
    const auto defaults = UserDefaults::inMemory(m_center);
    defaults->registerDefaults({{"beamwisp.automaticRules", false}, {"other", 1}});
    // Registrations merge key by key. The second call replaces false with true for the shared key
    // but leaves the key "other" from the first call in place.
    defaults->registerDefaults({{"beamwisp.automaticRules", true}});
    EXPECT_EQ(defaults->object("beamwisp.automaticRules"), PropertyListValue(true));
    EXPECT_EQ(defaults->object("other"), PropertyListValue(1));
}

TEST_F(UserDefaultsTest, TakeRemovesAStoredValueExactlyOnce) {
    for (const auto& store : stores()) {
        SCOPED_TRACE(store.name);
        const auto defaults = store.open(m_center);
        // The key has a value in both layers, with different texts. The first take must return the
        // stored "toggle", and the second must return nothing instead of falling back to
        // "registered".
        defaults->registerDefaults({{"beamwisp.widget.command", "registered"}});
        defaults->set("beamwisp.widget.command", "toggle");
        EXPECT_EQ(defaults->take("beamwisp.widget.command"), PropertyListValue("toggle"));
        EXPECT_FALSE(defaults->take("beamwisp.widget.command")) << "a registered default is never taken";
        EXPECT_FALSE(defaults->hasStoredValue("beamwisp.widget.command"));
    }
}

TEST_F(UserDefaultsTest, TakeIfTakesOnlyWhatItAcceptsAndLeavesTheRestStored) {
    const auto isInteger = [](const PropertyListValue& value) { return value.isInteger(); };
    for (const auto& store : stores()) {
        SCOPED_TRACE(store.name);
        // A fresh center for each store keeps the count below to this round's posts.
        NotificationCenter center;
        const auto defaults = store.open(center);
        int changes = 0;
        center.addObserver(std::string(UserDefaults::didChangeNotification), defaults.get(),
                           [&](const Notification&) { ++changes; });

        // A string, which the predicate refuses. This set makes the first post.
        defaults->set("command", "not a command");
        EXPECT_FALSE(defaults->takeIf("command", isInteger));
        // Reads through a second open, so for the file store it proves that the refused value is
        // still in the file and not just in the first object.
        EXPECT_EQ(store.open(center)->object("command"), PropertyListValue("not a command"))
            << "a refused value stays for every reader";
        EXPECT_FALSE(defaults->takeIf("absent", isInteger));
        EXPECT_EQ(changes, 1) << "only the set changed anything";

        // An integer now replaces the refused string, so the same predicate accepts it.
        defaults->set("command", 7);
        EXPECT_EQ(defaults->takeIf("command", isInteger), PropertyListValue(7));
        EXPECT_FALSE(store.open(center)->hasStoredValue("command"));
        // One post for the first set, one for the second set and one for the successful takeIf.
        // The refused and the absent takeIf add none.
        EXPECT_EQ(changes, 3);
    }
}

// One stored value and what each of the three converting reads must give for it. No value means
// that the key is absent, which reads as false and 0.
struct TypedCase {
    const char* name;
    std::optional<PropertyListValue> value;
    bool boolValue;
    long long integer;
    double doubleValue;
};

TEST_F(UserDefaultsTest, TypedReadsConvert) {
    const double nan = std::nan("");
    // The three results are independent of each other: 0.25 is true although its integer is 0, and
    // "YES" is true although it reads as 0 in both number forms. LLONG_MAX is 2^63 - 1, which a
    // double can't hold exactly, so its double is the rounded 0x1p63. Doubles beyond the integer
    // range stop at its ends, as 1e300 does at LLONG_MAX.
    const TypedCase cases[] = {
        {"absent", std::nullopt, false, 0, 0},
        {"true", true, true, 1, 1},
        {"false", false, false, 0, 0},
        {"integer", 7, true, 7, 7},
        {"zero", 0, false, 0, 0},
        {"largest integer keeps every digit", LLONG_MAX, true, LLONG_MAX, 0x1p63},
        {"double truncates toward zero", 2.9, true, 2, 2.9},
        {"negative double truncates toward zero", -2.9, true, -2, -2.9},
        {"small double is true", 0.25, true, 0, 0.25},
        {"huge double clamps", 1e300, true, LLONG_MAX, 1e300},
        {"huge negative double clamps", -1e300, true, LLONG_MIN, -1e300},
        {"numeric string", "12", true, 12, 12},
        {"decimal string", "2.5", true, 2, 2.5},
        {"zero string", "0", false, 0, 0},
        {"YES", "YES", true, 0, 0},
        {"true in any case", "True", true, 0, 0},
        {"NO", "NO", false, 0, 0},
        {"word", "soon", false, 0, 0},
        {"date is no number", Date{5}, false, 0, 0},
        {"array is no number", Array{1}, false, 0, 0},
    };
    const auto defaults = UserDefaults::inMemory(m_center);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one key, so the absent case has to remove it; otherwise a value left by
        // an earlier row would be read.
        if (c.value)
            defaults->set("k", *c.value);
        else
            defaults->removeObject("k");
        EXPECT_EQ(defaults->boolValue("k"), c.boolValue);
        EXPECT_EQ(defaults->integer("k"), c.integer);
        EXPECT_EQ(defaults->doubleValue("k"), c.doubleValue);
    }
    // Kept out of the table because NaN compares unequal to itself, so the check of doubleValue
    // there would fail even for a correct result.
    defaults->set("k", nan);
    EXPECT_EQ(defaults->integer("k"), 0) << "NaN has no integer value";
}

TEST_F(UserDefaultsTest, ExactKindReadsRefuseOtherKinds) {
    const auto defaults = UserDefaults::inMemory(m_center);
    // The same digits as text and as a number: string accepts the first and refuses the second,
    // although the converting reads take numbers from text.
    defaults->set("text", "15");
    defaults->set("number", 15);
    defaults->set("bytes", Data{1, 2});
    defaults->set("list", Array{"a"});
    defaults->set("map", Dictionary{{"a", 1}});

    EXPECT_EQ(defaults->string("text"), "15");
    EXPECT_FALSE(defaults->string("number")) << "a number is not read as text";
    EXPECT_EQ(defaults->data("bytes"), (Data{1, 2}));
    EXPECT_FALSE(defaults->data("text"));
    EXPECT_EQ(defaults->array("list"), (Array{"a"}));
    // A dictionary is not read as an array, nor an array as a dictionary below; a refused kind
    // gives an empty result, just like an absent key.
    EXPECT_FALSE(defaults->array("map"));
    EXPECT_EQ(defaults->dictionary("map"), (Dictionary{{"a", 1}}));
    EXPECT_FALSE(defaults->dictionary("list"));
    EXPECT_FALSE(defaults->string("absent"));
}

TEST_F(UserDefaultsTest, ChangesPostOnTheWritingThreadWithTheDefaultsAsSender) {
    for (const auto& store : stores()) {
        SCOPED_TRACE(store.name);
        NotificationCenter center;
        const auto defaults = store.open(center);
        // Shares the center but is a different sender, so the observer, which asks for the first
        // object's posts, must not hear it.
        const auto other = UserDefaults::inMemory(center);
        std::vector<std::thread::id> threads;
        center.addObserver(std::string(UserDefaults::didChangeNotification), defaults.get(),
                           [&](const Notification&) { threads.push_back(std::this_thread::get_id()); });
        std::thread::id writer;
        // Joined before anything is read, so the main thread sees the finished thread id and list
        // without a lock.
        std::thread([&] {
            writer = std::this_thread::get_id();
            defaults->set("k", 1);
        }).join();
        ASSERT_EQ(threads.size(), 1u);
        // The observer ran on the thread that called set, not on the one that added the observer.
        EXPECT_EQ(threads[0], writer);

        other->set("k", 1);
        EXPECT_EQ(threads.size(), 1u) << "another defaults object's change";

        // Removing or taking an absent key and registering a default leave the stored values as
        // they were, so none of the three posts.
        defaults->removeObject("absent");
        EXPECT_FALSE(defaults->take("absent"));
        defaults->registerDefaults({{"k2", 2}});
        EXPECT_EQ(threads.size(), 1u) << "nothing changed";

        defaults->set("k", 1);  // the same value again is still a write
        EXPECT_TRUE(defaults->take("k"));
        defaults->set("k", 1);
        defaults->removeObject("k");
        // The post from the thread plus the four above: set, take, set and remove.
        EXPECT_EQ(threads.size(), 5u);
    }
}

TEST_F(UserDefaultsTest, FailedWriteThrowsAndPostsNothing) {
    NotificationCenter center;
    // A plain file stands where the suite's folder should be, so nothing can be created below it
    // and the write has to fail.
    const auto blocker = m_folder.path() / "not-a-folder";
    { std::ofstream(blocker) << "x"; }
    const auto defaults = UserDefaults::suite("s", blocker, center);
    int posts = 0;
    center.addObserver(std::string(UserDefaults::didChangeNotification), nullptr,
                       [&](const Notification&) { ++posts; });
    // Opening the suite on the blocked path succeeds; the error comes with the first write.
    EXPECT_THROW(defaults->set("k", 1), std::system_error);
    EXPECT_EQ(posts, 0);
    // The failed value must not linger in the object either, or this reader would see something
    // the file never got.
    EXPECT_FALSE(defaults->object("k"));
}

TEST_F(UserDefaultsTest, SuitesAreSeparateByName) {
    const auto app = UserDefaults::suite("com.vorlanex.beamwisp", m_folder.path(), m_center);
    const auto group = UserDefaults::suite("group.com.vorlanex.beamwisp", m_folder.path(), m_center);
    // Opened before anything is written, so the read at the end shows that an open object picks up
    // what another object over the same suite writes later.
    const auto groupAgain = UserDefaults::suite("group.com.vorlanex.beamwisp", m_folder.path(), m_center);
    app->set("k", "app");
    group->set("k", "group");
    EXPECT_EQ(app->string("k"), "app");
    EXPECT_EQ(groupAgain->string("k"), "group");
}

TEST(UserDefaultsSuiteTest, SuiteNameMustBeAPlainFileName) {
    const test::TemporaryFolder folder;
    // Names that are empty, point at a folder, leave the folder or contain a separator. The last
    // one is built with an explicit length of 3, because a plain literal would end at the NUL and
    // become the valid name "a".
    for (const std::string& name :
         std::vector<std::string>{"", ".", "..", "../escape", "a/b", std::string("a\0b", 3)}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(UserDefaults::suite(name, folder.path()), std::invalid_argument);
    }
}

// A null xdgConfigHome stands for an unset variable, which is a separate case from an empty one.
struct ConfigFolderCase {
    const char* name;
    const char* xdgConfigHome;
    const char* folder;
};

TEST(UserDefaultsConfigFolderTest, FollowsXdgConfigHome) {
    // Only an absolute path replaces the .config folder under the home folder; the Beamwisp folder
    // is appended in both cases.
    const ConfigFolderCase cases[] = {
        {"set", "/xdg/config", "/xdg/config/Beamwisp"},
        {"unset", nullptr, "/home/ann/.config/Beamwisp"},
        {"empty counts as unset", "", "/home/ann/.config/Beamwisp"},
        {"relative is ignored", "config", "/home/ann/.config/Beamwisp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UserDefaults::configFolder(c.xdgConfigHome, "/home/ann"), std::filesystem::path(c.folder));
    }
}

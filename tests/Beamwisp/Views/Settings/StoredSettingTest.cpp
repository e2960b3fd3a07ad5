/*
 * Checks the object that ties one key of the defaults store to a value QML can read, write and
 * watch. A read takes the stored value if it has the setting's kind, then a registered default,
 * then the setting's own fallback. A write is converted to that kind or dropped. Changes made
 * directly in the store must come back as a signal, at once on the same thread and through the
 * event loop from another one.
 */
#include "Beamwisp/Views/Settings/StoredSetting.hpp"
#include "Foundation/NotificationCenter.hpp"
#include "Foundation/UserDefaults.hpp"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QSignalSpy>
#include <QVariantList>

#include <thread>

namespace beamwisp {
namespace {

class StoredSettingTest : public ::testing::Test {
protected:
    // Declared before the store, which is built with it: members are constructed in this order and
    // destroyed in reverse, so the center outlives the store.
    NotificationCenter center;
    std::unique_ptr<UserDefaults> defaults = UserDefaults::inMemory(center);
};

TEST_F(StoredSettingTest, AnAbsentKeyShowsTheFallbackAndWritesNothing) {
    // Being local, the setting is deleted before the fixture's store goes away.
    std::unique_ptr<StoredSetting> setting(StoredSetting::boolean(*defaults, "k", true, nullptr));
    EXPECT_EQ(setting->value(), QVariant(true));
    EXPECT_FALSE(setting->isStored());
    EXPECT_FALSE(defaults->hasStoredValue("k"));

    // Removing the stored value brings the fallback back.
    defaults->set("k", false);
    EXPECT_EQ(setting->value(), QVariant(false));
    defaults->removeObject("k");
    EXPECT_EQ(setting->value(), QVariant(true));
    EXPECT_FALSE(setting->isStored());
}

TEST_F(StoredSettingTest, ARegisteredDefaultShowsWhileNothingIsStored) {
    // The registered 10 wins over the setting's fallback of 5, yet it doesn't count as stored.
    defaults->registerDefaults({{"minutes", 10}});
    std::unique_ptr<StoredSetting> setting(StoredSetting::integer(*defaults, "minutes", 5, nullptr));
    EXPECT_EQ(setting->integerValue(), 10);
    EXPECT_FALSE(setting->isStored());
}

// Booleans, integers, strings, data and arrays are kept apart: a value of another kind under the
// key reads as the fallback, and a value QML hands over is written only in the setting's kind.
struct KindCase {
    const char* name;
    PropertyListValue fallback;
    PropertyListValue stored;
    bool shown;  // whether `stored` shows, or the fallback does
};

TEST_F(StoredSettingTest, OnlyAValueOfItsOwnKindShows) {
    const KindCase cases[] = {
        {"Boolean reads a Boolean", true, false, true},
        {"Boolean ignores an integer", true, 0, false},
        {"integer reads an integer", 10LL, 42LL, true},
        {"integer ignores a Boolean", 10LL, true, false},
        {"integer ignores a double", 10LL, 3.0, false},
        {"string reads a string", "indefinitely", "m:90", true},
        {"string ignores data", "indefinitely", Data{'m', ':', '9'}, false},
        {"data reads data", Data{}, Data{1, 2}, true},
        {"data ignores a string", Data{}, "{}", false},
        {"array reads an array", PropertyListValue::Array{15LL}, PropertyListValue::Array{30LL, 60LL}, true},
        {"array ignores an integer", PropertyListValue::Array{15LL}, 30LL, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Stored before the setting is made, so this tests the first read rather than a change
        // notice. Each case overwrites the value the last one left under the key.
        defaults->set("k", c.stored);
        StoredSetting setting(*defaults, "k", c.fallback);
        // The store is read strictly: a stored 3.0 shows the fallback 10, although setValue
        // accepts a whole double.
        EXPECT_EQ(setting.current(), c.shown ? c.stored : c.fallback);
    }
}

TEST_F(StoredSettingTest, ValuesFromQmlAreWrittenInTheSettingsKind) {
    std::unique_ptr<StoredSetting> flag(StoredSetting::boolean(*defaults, "flag", false, nullptr));
    std::unique_ptr<StoredSetting> count(StoredSetting::integer(*defaults, "count", 10, nullptr));
    // The fallback alone fixes the kind, so an empty array or empty data is enough to say what may
    // be written.
    StoredSetting list(*defaults, "list", PropertyListValue::Array{});
    StoredSetting bytes(*defaults, "bytes", Data{});

    flag->setValue(QVariant(true));
    EXPECT_EQ(defaults->object("flag"), PropertyListValue(true));
    // A spin box hands a whole double; the store keeps an integer.
    count->setValue(QVariant(12.0));
    EXPECT_EQ(defaults->object("count"), PropertyListValue(12LL));
    // Elements are converted one by one: the double 15.0 and the int 90 both end up as integers.
    list.setValue(QVariantList{15.0, 90});
    EXPECT_EQ(defaults->object("list"), PropertyListValue(PropertyListValue::Array{15LL, 90LL}));
    bytes.setValue(QByteArray("ab"));
    EXPECT_EQ(defaults->object("bytes"), PropertyListValue(Data{'a', 'b'}));

    // What does not convert is not written.
    flag->setValue(QVariant(1));
    count->setValue(QVariant(12.5));
    count->setValue(QVariant(true));
    list.setValue(QVariant(QStringLiteral("15")));
    EXPECT_EQ(defaults->object("flag"), PropertyListValue(true));
    EXPECT_EQ(defaults->object("count"), PropertyListValue(12LL));
    EXPECT_EQ(defaults->object("list"), PropertyListValue(PropertyListValue::Array{15LL, 90LL}));
}

TEST_F(StoredSettingTest, AChangeMadeElsewhereReachesItAtOnceAndOnlyWhenTheValueChanges) {
    std::unique_ptr<StoredSetting> setting(StoredSetting::string(*defaults, "duration", "indefinitely", nullptr));
    // Attached after construction, so it counts only the changes made below.
    QSignalSpy changes(setting.get(), &StoredSetting::valueChanged);
    defaults->set("duration", "m:90");
    EXPECT_EQ(setting->value(), QVariant(QStringLiteral("m:90")));
    // Read without running the event loop, so the signal must have been sent inside the call to
    // set.
    EXPECT_EQ(changes.size(), 1);
    // Another key, and the same value again, leave it quiet.
    defaults->set("other", true);
    EXPECT_EQ(changes.size(), 1);
    defaults->set("duration", "m:90");
    EXPECT_EQ(changes.size(), 1);
    // Storing the fallback's own value still tells the form that the key is now stored.
    defaults->removeObject("duration");
    // Going from "m:90" back to the fallback changes the shown value, which makes the second
    // signal.
    EXPECT_EQ(changes.size(), 2);
    defaults->set("duration", "indefinitely");
    EXPECT_EQ(changes.size(), 3);
    EXPECT_TRUE(setting->isStored());
}

TEST_F(StoredSettingTest, AChangeWrittenOnAnotherThreadArrivesThroughTheEventLoop) {
    std::unique_ptr<StoredSetting> setting(StoredSetting::integer(*defaults, "minutes", 10, nullptr));
    std::thread writer([this] { defaults->set("minutes", 25LL); });
    // The write is finished before the loop below starts, so only its delivery to this thread is
    // still open.
    writer.join();
    // Each turn handles pending events, and the loop ends as soon as 25 shows. The limit of 100
    // turns makes a lost notice fail the check below instead of hanging the test.
    for (int turn = 0; turn < 100 && setting->integerValue() != 25; ++turn) QCoreApplication::processEvents();
    EXPECT_EQ(setting->integerValue(), 25);
}

}  // namespace
}  // namespace beamwisp

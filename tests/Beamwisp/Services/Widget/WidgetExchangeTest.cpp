/*
 * Runs the request exchange between the application and its widget across two processes that share
 * one suite file and one private session bus. A test builds the bridge, lets the widget double
 * leave a command and signal for it, and turns the bus and the queue until that process ends. What
 * happened is then read from both sides: the double's printed answer, and here the model's holder,
 * the stored command and the count of writes for each key. The bridge is built by the test itself
 * and not in SetUp, so a request can also be left before there is anyone to take it.
 */
#include "Beamwisp/Services/Widget/WidgetBridge.hpp"

#include "BeamwispKit/Widget/WidgetShared.hpp"
#include "Foundation/FileDefaultsBackend.hpp"
#include "ToolProcess.hpp"
#include "support/Beamwisp/KeepAwakeModelFixture.hpp"
#include "support/Linux/PrivateBus.hpp"
#include "support/Patience.hpp"
#include "support/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <chrono>
#include <sstream>
#include <thread>

namespace beamwisp {
namespace {

// The shared suite's file, with a count of the writes this process makes to each key.
class CountingFileBackend final : public UserDefaultsBackend {
public:
    // The folder is also handed to the widget double as its first argument, which is what makes
    // both processes work on the same file.
    explicit CountingFileBackend(const std::filesystem::path& folder) : m_file(folder, WidgetShared::appGroup()) {}
    std::optional<PropertyListValue> value(const std::string& key) const override { return m_file.value(key); }
    PropertyListValue::Dictionary values() const override { return m_file.values(); }
    void write(const std::string& key, PropertyListValue value) override {
        // Counts before writing, so a write that stores the value already there counts too. That
        // lets a test tell "rewritten" from "left alone".
        ++writes[key];
        m_file.write(key, std::move(value));
    }
    // Taking a value is not counted, so the removal of a command does not show up in `writes`.
    std::optional<PropertyListValue> takeIf(const std::string& key, const TakeCondition& accept) override {
        return m_file.takeIf(key, accept);
    }
    std::map<std::string, int> writes;

private:
    FileDefaultsBackend m_file;
};

// What the widget saw of one request.
struct WidgetAnswer {
    bool acknowledged = false;
    double milliseconds = 0;
};

// The application's side in this process, on a private session bus, with a clock that stands still
// unless the test moves it; the widget's side is the widget double, a second process on the same
// bus and the same suite, waiting as the widget does.
class WidgetExchangeTest : public test::KeepAwakeModelFixture {
protected:
    test::PrivateBus daemon;
    Bus appBus = daemon.connect();
    test::TemporaryFolder folder;
    // Borrowed: `group` owns the backend through its UserDefaults. It must stay declared before
    // `group`, whose initializer sets it; declared after, its own nullptr initializer would run
    // later and wipe the pointer.
    CountingFileBackend* backend = nullptr;
    std::unique_ptr<UserDefaults> group = [this] {
        auto counting = std::make_unique<CountingFileBackend>(folder.path());
        backend = counting.get();
        return std::make_unique<UserDefaults>(std::move(counting), center);
    }();
    // Declared last, so it is destroyed first, while the model, the group and the bus it was built
    // on still exist.
    std::unique_ptr<WidgetBridge> bridge;

    void SetUp() override { started(); }
    void make() {
        bridge = std::make_unique<WidgetBridge>(*model, *group, WidgetBridge::Surroundings{clock, queue, appBus});
        settle();
    }
    // The widget asks (true: keep awake, false: stop, absent: the signal alone), its command issued
    // `issuedAfterNow` seconds from the application's now; the application runs meanwhile.
    WidgetAnswer widget(std::optional<bool> setAwake, double issuedAfterNow = 0) {
        // to_chars writes the shortest text that reads back as exactly the same double, which the
        // cases on the edge of the time limit need. It adds no terminator, so one byte of the
        // buffer is held back for it.
        char issuedAt[32];
        const auto written = std::to_chars(issuedAt, issuedAt + sizeof issuedAt - 1,
                                           now().adding(issuedAfterNow).secondsSinceReferenceDate);
        *written.ptr = '\0';
        test::ToolProcess double_(
            BEAMWISP_WIDGET_DOUBLE,
            {folder.path().string(), setAwake ? (*setAwake ? "on" : "off") : "signal-only", "--issued-at", issuedAt},
            {{"DBUS_SESSION_BUS_ADDRESS", daemon.address()}}, std::string());
        // The double waits for an answer that only this thread can give, so the bus and the queue
        // are turned until it exits. Calling wait() straight away would leave each request
        // unanswered.
        test::turnUntil([&] { return !double_.running(); },
                        [&] {
                            appBus.dispatch();
                            settle();
                            std::this_thread::sleep_for(std::chrono::milliseconds(1));
                        });
        const auto result = double_.wait();
        EXPECT_EQ(result.exitCode, 0) << result.err;
        std::istringstream line(result.out);
        std::string word;
        WidgetAnswer answer;
        // The double prints one word and then the time it waited, such as "acknowledged 12.5".
        line >> word >> answer.milliseconds;
        EXPECT_TRUE(word == "acknowledged" || word == "unacknowledged") << result.out;
        answer.acknowledged = word == "acknowledged";
        return answer;
    }
    // Looking up with [] adds a zero entry for a key that was never written, so don't call this
    // between copying `writes` and comparing it with the copy.
    int snapshotWrites() { return backend->writes[std::string(WidgetShared::snapshotKey)]; }
    bool commandStored() const { return group->hasStoredValue(std::string(WidgetShared::commandKey)); }
};

TEST_F(WidgetExchangeTest, TheWidgetsRequestIsTakenFromTenSecondsOldToOneSecondAhead) {
    struct Case {
        const char* name;
        double issuedAfterNow;
        bool carriedOut;
    };
    const Case cases[] = {
        {"exactly ten seconds old", -10, true},
        {"one second ahead", 1, true},
        {"a second and a half ahead", 1.5, false},
    };
    make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WidgetAnswer answer = widget(true, c.issuedAfterNow);
        EXPECT_EQ(answer.acknowledged, c.carriedOut);
        EXPECT_EQ(model->manualHolder().has_value(), c.carriedOut);
        // A refused command is removed as well; left in the suite, it could be picked up by a
        // later signal.
        EXPECT_FALSE(commandStored()) << "taken either way";
        if (!c.carriedOut) {
            EXPECT_GE(answer.milliseconds, 1500) << "the widget waited its whole time";
        }
        // Ends the session the request began, so the next case starts without a holder. Otherwise
        // the refused third case would find the second one's.
        if (model->manualHolder()) model->toggle();
        settle();
    }
}

TEST_F(WidgetExchangeTest, KeepingAwakeDuringASessionRewritesTheSnapshotOnly) {
    make();
    model->start(AwakeDuration::minutes(30));
    settle();
    // A copy, to show that the request keeps the running 30 minute session and does not begin
    // another in its place.
    const Holder session = *model->manualHolder();
    const int before = snapshotWrites();
    EXPECT_TRUE(widget(true).acknowledged);
    EXPECT_EQ(*model->manualHolder(), session);
    EXPECT_EQ(snapshotWrites(), before + 1);

    EXPECT_TRUE(widget(false).acknowledged);
    EXPECT_FALSE(model->manualHolder());
}

TEST_F(WidgetExchangeTest, ASignalWithoutACommandWritesNothing) {
    make();
    // Copies the counts for all keys, so a write to any of them would show, even one that changes
    // no value.
    const auto writes = backend->writes;
    const WidgetSnapshot shown = WidgetShared::readSnapshot(*group);
    EXPECT_FALSE(widget(std::nullopt).acknowledged);
    EXPECT_EQ(backend->writes, writes);
    EXPECT_EQ(WidgetShared::readSnapshot(*group), shown);
}

// The widget asked while the application was not running; it started a moment later.
TEST_F(WidgetExchangeTest, ARequestLeftBeforeStartRunsRightAfterTheFirstSnapshot) {
    // No bridge exists yet, so nobody answers and the command stays stored. The clock does not
    // move before make(), so the command is still 2 s old then, well within the ten seconds
    // allowed.
    EXPECT_FALSE(widget(true, -2).acknowledged);
    EXPECT_TRUE(commandStored());
    make();
    EXPECT_TRUE(model->manualHolder().has_value());
    EXPECT_EQ(snapshotWrites(), 2) << "the first snapshot, then the request's";
    EXPECT_TRUE(WidgetShared::readSnapshot(*group).manualActive);
    EXPECT_FALSE(commandStored());
}

}  // namespace
}  // namespace beamwisp

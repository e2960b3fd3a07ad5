/*
 * Checks what the widget's provider makes of a suite folder that holds a good snapshot, none, or
 * damaged data, or that cannot be opened. Each table row has a function that brings a fresh folder
 * into that condition, and the snapshot and entry dates expected back. One loop runs the function,
 * then asks the provider and the control about the same folder. The time is passed in and fixed,
 * so dates compare exactly. Separate tests cover the preview's sample and the placeholder.
 */
#include "widget/KeepAwakeProvider.hpp"
#include "widget/KeepAwakeControlValue.hpp"

#include "BeamwispKit/Widget/WidgetShared.hpp"
#include "Foundation/FileIO.hpp"
#include "support/TemporaryFolder.hpp"
#include "support/TestDates.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <vector>

namespace beamwisp {
namespace {

const Date kNow = test::utcDate("2024-06-14T12:00:00Z");

// A manual session begun ten minutes before `kNow`; without an `end` it runs until stopped. The
// label stays the same for every end, as it is only compared for equality.
WidgetSnapshot manual(std::optional<Date> end) {
    WidgetSnapshot snapshot;
    snapshot.appRunning = true;
    snapshot.status = WidgetSnapshot::Status::awake;
    snapshot.manualActive = true;
    snapshot.manualStart = kNow.adding(-600);
    snapshot.manualEnd = end;
    snapshot.primaryLabel = "Session for 1 hour";
    return snapshot;
}

// Leaves the manual fields at their defaults, so only the status tells these snapshots apart.
WidgetSnapshot automaticOnly(WidgetSnapshot::Status status) {
    WidgetSnapshot snapshot;
    snapshot.appRunning = true;
    snapshot.status = status;
    snapshot.primaryLabel = "Plugged in";
    return snapshot;
}

// What the application left in the suite's folder before the widget asks.
using Setup = std::function<void(const std::filesystem::path& folder)>;

Setup published(const WidgetSnapshot& snapshot) {
    // Captures a copy, because the setup runs long after the temporary snapshot in its table row
    // is gone.
    return [snapshot](const std::filesystem::path& folder) {
        WidgetShared::write(snapshot, *UserDefaults::suite(WidgetShared::appGroup(), folder));
    };
}

struct ProviderCase {
    const char* name;
    Setup setup;
    WidgetSnapshot expected;
    // The timeline's entry dates in order; every entry carries the same `expected` snapshot.
    std::vector<Date> dates;
};

std::vector<ProviderCase> providerCases() {
    const Setup garbage = [](const std::filesystem::path& folder) {
        // The proper write comes first so that the folder exists: the stream below creates a file
        // but no directories.
        WidgetShared::write(WidgetSnapshot{}, *UserDefaults::suite(WidgetShared::appGroup(), folder));
        std::ofstream(folder / (WidgetShared::appGroup() + ".defaults"), std::ios::trunc) << "not a defaults file";
    };
    const Setup badRecord = [](const std::filesystem::path& folder) {
        // The suite stays readable and only the bytes under the snapshot's key are wrong: `{"x"}`
        // has a name without a value.
        UserDefaults::suite(WidgetShared::appGroup(), folder)
            ->set(std::string(WidgetShared::snapshotKey), Data{'{', '"', 'x', '"', '}'});
    };
    const Setup unopenable = [](const std::filesystem::path& folder) {
        // Clears the path first, so that a plain file can take the folder's name.
        std::filesystem::remove_all(folder);
        std::ofstream(folder) << "a file where the folder should be";
    };
    // The first three rows move the end across `kNow`: 3600 s ahead gives a second entry, while
    // exactly now or 1 s ago gives one. The last four rows all fall back to "not running" with a
    // single entry.
    return {
        {"a manual session ending in an hour: an entry at its end too",
         published(manual(kNow.adding(3600))),
         manual(kNow.adding(3600)),
         {kNow, kNow.adding(3600)}},
        {"a manual session ending now: one entry", published(manual(kNow)), manual(kNow), {kNow}},
        {"a manual session that ended: one entry", published(manual(kNow.adding(-1))), manual(kNow.adding(-1)), {kNow}},
        {"a manual session until stopped: one entry", published(manual(std::nullopt)), manual(std::nullopt), {kNow}},
        {"automatic holders only",
         published(automaticOnly(WidgetSnapshot::Status::automatic)),
         automaticOnly(WidgetSnapshot::Status::automatic),
         {kNow}},
        {"a safety pause",
         published(automaticOnly(WidgetSnapshot::Status::paused)),
         automaticOnly(WidgetSnapshot::Status::paused),
         {kNow}},
        {"nothing published", [](const std::filesystem::path&) {}, WidgetSnapshot::notRunning(), {kNow}},
        {"a suite file that is not one", garbage, WidgetSnapshot::notRunning(), {kNow}},
        {"a snapshot that does not decode", badRecord, WidgetSnapshot::notRunning(), {kNow}},
        {"a suite that cannot be opened", unopenable, WidgetSnapshot::notRunning(), {kNow}},
    };
}

TEST(KeepAwakeProviderTest, TimelineAndSnapshotFromWhatWasPublished) {
    for (const auto& c : providerCases()) {
        SCOPED_TRACE(c.name);
        test::TemporaryFolder temporary;
        const auto folder = temporary.path() / "Beamwisp";
        c.setup(folder);
        const KeepAwakeProvider provider(folder);

        std::vector<KeepAwakeEntry> expected;
        // Even the entry at the session's end repeats the snapshot unchanged: an end in an hour
        // gives {now, S} and {now + 3600 s, S}. Working out that the session is over by then is
        // left to the display.
        for (const Date date : c.dates) expected.push_back({date, c.expected});
        EXPECT_EQ(provider.timeline(kNow), expected);
        EXPECT_EQ(provider.snapshot({.isPreview = false}, kNow), (KeepAwakeEntry{kNow, c.expected}));
        // The control is given no time, so a manual session whose end has just passed still counts
        // as on here.
        EXPECT_EQ(KeepAwakeControlValue::currentValue(folder), c.expected.manualActive);
    }
}

TEST(KeepAwakeProviderTest, PreviewShowsASampleSessionOnlyWhileTheApplicationIsNotRunning) {
    test::TemporaryFolder temporary;
    const KeepAwakeProvider provider(temporary.path());

    // Written out instead of using `manual`, whose session began 600 s earlier: the sample starts
    // at the very time asked about.
    WidgetSnapshot sample;
    sample.appRunning = true;
    sample.status = WidgetSnapshot::Status::awake;
    sample.manualActive = true;
    sample.manualStart = kNow;
    sample.manualEnd = kNow.adding(3600);
    sample.primaryLabel = "Session for 1 hour";
    EXPECT_EQ(provider.snapshot({.isPreview = true}, kNow), (KeepAwakeEntry{kNow, sample}));
    // The timeline never shows the sample, whoever asks.
    EXPECT_EQ(provider.timeline(kNow), (std::vector<KeepAwakeEntry>{{kNow, WidgetSnapshot::notRunning()}}));

    // Any running application replaces the sample, even an idle one. The provider is the one made
    // before this write, so it must read the folder when asked and not once at construction.
    const WidgetSnapshot idle = automaticOnly(WidgetSnapshot::Status::idle);
    published(idle)(temporary.path());
    EXPECT_EQ(provider.snapshot({.isPreview = true}, kNow), (KeepAwakeEntry{kNow, idle}));
}

TEST(KeepAwakeProviderTest, PlaceholderIsTheRunningIdleApplication) {
    const KeepAwakeEntry entry = KeepAwakeProvider::placeholder(kNow);
    EXPECT_EQ(entry.date, kNow);
    WidgetSnapshot idle;
    // Running is the only field set; the rest must equal a default snapshot.
    idle.appRunning = true;
    EXPECT_EQ(entry.snapshot, idle);
    EXPECT_EQ(KeepAwakeControlValue::previewValue, false);
}

}  // namespace
}  // namespace beamwisp

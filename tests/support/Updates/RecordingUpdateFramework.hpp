/*
 * Runs a real updater with no real update framework behind it. One class takes the framework's
 * place and counts or stores what it is told; the other builds the updater around it and keeps a
 * raw pointer to each side. Calls from the updater show in the recorded fields, while a test plays
 * the framework's part by calling the driver delegate the updater supplied. Both pointers are set
 * when the updater calls its factory and are null until then.
 */
#pragma once

#include "VorlanexUpdates/VorlanexUpdater.hpp"

#include <memory>
#include <optional>

namespace beamwisp::test {

// An update framework that records what the updater asks of it.
class RecordingUpdateFramework final : public vorlanex::UpdateFramework {
public:
    tl::expected<void, QString> startUpdater() override {
        // Counted before the failure check, so a start that is made to fail still counts.
        ++starts;
        if (failure) return tl::unexpected(*failure);
        return {};
    }
    bool canCheckForUpdates() const override { return canCheck; }
    std::optional<Date> lastUpdateCheckDate() const override { return lastCheck; }
    void checkForUpdates() override { ++checks; }
    bool automaticallyChecksForUpdates() const override { return automatic; }
    void setAutomaticallyChecksForUpdates(bool on) override {
        automatic = on;
        ++automaticWrites;
    }

    std::optional<QString> failure;
    bool canCheck = true;
    std::optional<Date> lastCheck;
    bool automatic = true;
    int starts = 0, checks = 0, automaticWrites = 0;
};

// An updater over a recording framework, started on a usable configuration: what a scheduled
// check finds is handed to it as the framework would hand it.
class RecordingUpdater {
public:
    RecordingUpdater()
        : updater(vorlanex::VorlanexUpdater::Environment{
              .makeFramework =
                  [this](const vorlanex::FeedURLDelegate&, vorlanex::UpdateUserDriverDelegate& driver,
                         const QVariantMap&) {
                      auto made = std::make_unique<RecordingUpdateFramework>();
                      // Ownership goes to the caller with the return, so the pointer has to be
                      // taken here.
                      framework = made.get();
                      userDriver = &driver;
                      return made;
                  },
              .activate = [this] { ++activations; },
              .hasTaskbarButton = [] { return false; },
              .info = {},
          }) {
        updater.start(QUrl(QStringLiteral("https://updates.example/updates/beamwisp/appcast.xml")),
                      {{"SUPublicEDKey", "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8="}});
    }

    void findOnSchedule(const QString& version) {
        vorlanex::AppcastItem item;
        item.displayVersionString = version;
        // The delegate's answer to the first call is handed straight to the second, so the updater
        // itself decides who shows the update.
        userDriver->willHandleShowingUpdate(userDriver->shouldHandleShowingScheduledUpdate(item, false), item);
    }
    void finishSession() { userDriver->willFinishUpdateSession(); }

    RecordingUpdateFramework* framework = nullptr;
    vorlanex::UpdateUserDriverDelegate* userDriver = nullptr;
    int activations = 0;
    // Declared last: the members its callbacks write through `this` exist before it is built and
    // until after it is destroyed.
    vorlanex::VorlanexUpdater updater;
};

}  // namespace beamwisp::test

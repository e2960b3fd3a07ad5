#pragma once

#include "Foundation/Date.hpp"
#include "Foundation/UserDefaults.hpp"
#include "widget/KeepAwakeEntry.hpp"

#include <filesystem>
#include <memory>
#include <vector>

namespace beamwisp {

// The suite shared with the application, in `folder`; null when it cannot be opened there (the
// folder is not a folder). Every caller opens its own.
std::unique_ptr<UserDefaults> openAppGroup(const std::filesystem::path& folder);

// Turns what the application published into the entries the widget shows. Keeps nothing between
// calls: each one opens the suite afresh and reads it once. Never fails: a suite that cannot be
// opened, no snapshot and one that does not decode all read as the application not running.
class KeepAwakeProvider {
public:
    // Where the widget asks: in the preview (a picture of the widget before it is placed) or on
    // the desktop.
    struct Context {
        bool isPreview = false;
    };

    // `folder` holds the shared suite.
    explicit KeepAwakeProvider(std::filesystem::path folder) : m_folder(std::move(folder)) {}

    // At once, reading nothing: the application running and idle.
    static KeepAwakeEntry placeholder(Date now);
    // One entry at `now`. A preview while the application does not run shows a sample session of
    // an hour instead, so the picture shows the widget at work.
    KeepAwakeEntry snapshot(Context context, Date now) const;
    // An entry at `now`, and one at the end of a timed manual session still ahead. Nothing else
    // needs a new timeline: the application asks for one after every change.
    std::vector<KeepAwakeEntry> timeline(Date now) const;

    // The snapshot the application published, or notRunning().
    WidgetSnapshot published() const;

private:
    std::filesystem::path m_folder;
};

}  // namespace beamwisp

/*
 * Reads the shared suite and wraps the snapshot found there in dated entries. Both snapshot() and
 * timeline() go through published(), which turns a suite that did not open into the not-running
 * state, so neither handles a missing suite itself.
 */
#include "widget/KeepAwakeProvider.hpp"

#include "BeamwispKit/Widget/WidgetShared.hpp"

#include <stdexcept>
#include <system_error>

namespace beamwisp {

std::unique_ptr<UserDefaults> openAppGroup(const std::filesystem::path& folder) {
    std::error_code error;
    // A folder that does not exist yet passes this check; only an existing path of another kind is
    // refused. The error_code overloads report failures without throwing.
    if (std::filesystem::exists(folder, error) && !std::filesystem::is_directory(folder, error)) return nullptr;
    try {
        return UserDefaults::suite(WidgetShared::appGroup(), folder);
    } catch (const std::invalid_argument&) {
        return nullptr;
    }
}

KeepAwakeEntry KeepAwakeProvider::placeholder(Date now) {
    WidgetSnapshot snapshot;
    snapshot.appRunning = true;
    return {now, snapshot};
}

WidgetSnapshot KeepAwakeProvider::published() const {
    const auto group = openAppGroup(m_folder);
    return group ? WidgetShared::readSnapshot(*group) : WidgetSnapshot::notRunning();
}

KeepAwakeEntry KeepAwakeProvider::snapshot(Context context, Date now) const {
    WidgetSnapshot snapshot = published();
    if (context.isPreview && !snapshot.appRunning) {
        // Clears every field first, so nothing of the published snapshot shows through the sample.
        snapshot = {};
        snapshot.appRunning = true;
        snapshot.status = WidgetSnapshot::Status::awake;
        snapshot.manualActive = true;
        snapshot.manualStart = now;
        snapshot.manualEnd = now.adding(3600);
        snapshot.primaryLabel = "Session for 1 hour";
    }
    return {now, snapshot};
}

std::vector<KeepAwakeEntry> KeepAwakeProvider::timeline(Date now) const {
    // Read once before the loop, so a write in between cannot give the entries different
    // snapshots.
    const WidgetSnapshot snapshot = published();
    std::vector<KeepAwakeEntry> entries;
    for (const Date date : snapshot.timelineDates(now)) entries.push_back({date, snapshot});
    return entries;
}

}  // namespace beamwisp

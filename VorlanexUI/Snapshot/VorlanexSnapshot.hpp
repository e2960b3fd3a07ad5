#pragma once

#include "Foundation/UserDefaults.hpp"
#include "VorlanexUI/Appearance/AppearanceEnvironment.hpp"

#include <QSize>
#include <QString>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

class QQuickItem;
class QQuickWindow;

namespace vorlanex {

class AnimationClock;
class VorlanexThemeStore;

// Renders views into PNG files for a host that wants to see the interface without a desktop:
// each view in a titled window of its own, light or dark, or in a given theme. The program
// itself leaves this dormant. Main thread.
//
// A picture waits for nothing on the wall clock: the window shows, its images and loaders finish,
// its animations play for the settle time on the host's animation clock, and the frame drawn after
// that is the one captured. A picture of a single colour is drawn and captured once more, and
// when it stays so it is not written and counts as failed.
class VorlanexSnapshot {
public:
    static constexpr const char* directoryKey = "VorlanexSnapshots";
    static constexpr const char* onlyKey = "VorlanexSnapshotsOnly";
    static constexpr const char* activeKey = "VorlanexSnapshotsActive";
    static constexpr const char* debugVariable = "VORLANEX_SNAPSHOT_DEBUG";
    // When true, each view is laid out and checked instead of written: see cut().
    static constexpr const char* checkKey = "VorlanexSnapshotsCheck";

    // Makes the view for one render, drawn in `drawnIn`; the render's window owns it.
    using View = std::function<QQuickItem*(const AppearanceEnvironment& drawnIn)>;

    // Whether the program is the active one (the debug line tells).
    using ActiveQuery = std::function<bool()>;

    // Settings come from `defaults`; animations run on `clock`; `debug` gets one line per capture
    // (standard error when the debug variable is set, see debugStream()); `active` asks the
    // application unless given.
    VorlanexSnapshot(const beamwisp::UserDefaults& defaults, VorlanexThemeStore& store, AnimationClock& clock,
                     std::ostream* debug = nullptr, ActiveQuery active = applicationActive);
    static std::ostream* debugStream(const char* variable);
    static bool applicationActive();

    // The folder under "VorlanexSnapshots", used as it is.
    std::optional<std::string> requestedDirectory() const;
    // The entries of "VorlanexSnapshotsOnly", split at commas, trimmed of spaces and tabs.
    std::optional<std::vector<std::string>> onlyFilter() const;
    static std::vector<std::string> parseFilter(std::string_view text);
    // Whether an image of this name is to be made: no filter, or an entry equal to the name less
    // a trailing "-light" and then a trailing "-dark", or one ending in "*" that begins it.
    bool wants(std::string_view name) const;

    // Renders into `file` (a PNG), its animations played for `settleSeconds`; true only when it
    // was written. The window is closed whatever happens. Under "VorlanexSnapshotsCheck", lays the
    // view out instead, waits for its first frames and notes what is cut in it
    // (TextFit::problems), writing nothing; true once checked.
    bool render(const View& view, QSize size, const QString& file, bool dark, const QString& title,
                double settleSeconds) const;
    // <folder>/<name>-light.png and <name>-dark.png.
    void renderBoth(const View& view, QSize size, const QString& name, const QString& folder,
                    const QString& title) const;
    // <folder>/<name>.png in the theme (an unknown id is "system"), dark for a dark-only theme;
    // ThemeCache holds the store's theme again afterwards.
    void renderThemed(const View& view, QSize size, const QString& name, const std::string& themeID,
                      const QString& folder, const QString& title) const;
    // What the checks found cut, each line led by the picture's file name.
    const std::vector<std::string>& cut() const { return m_cut; }
    // Ends the host through its event loop.
    static void finish();

    // The files whose picture came out blank or a single colour twice, or never drew, in order.
    const std::vector<std::string>& failedPictures() const { return m_failed; }

private:
    bool settle(QQuickWindow& window, double settleSeconds) const;
    bool check(QQuickWindow& window, const QString& name) const;
    bool capture(QQuickWindow& window, const QString& file) const;

    const beamwisp::UserDefaults& m_defaults;
    VorlanexThemeStore& m_store;
    AnimationClock& m_clock;
    std::ostream* m_debug;
    ActiveQuery m_active;
    mutable std::optional<std::string> m_themeID;
    mutable std::vector<std::string> m_failed;
    mutable std::vector<std::string> m_cut;
};

}  // namespace vorlanex

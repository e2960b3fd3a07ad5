#pragma once

#include "Beamwisp/Services/Loop/SerialQueue.hpp"
#include "Beamwisp/Views/AwakeExplainer/AwakeSources.hpp"
#include "BeamwispKit/AwakeReport/AwakeReport.hpp"
#include "BeamwispKit/AwakeReport/SleepTrap.hpp"
#include "Foundation/Date.hpp"
#include "Foundation/MainQueue.hpp"
#include "Linux/Loop/EventLoop.hpp"

#include <QImage>
#include <QObject>

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace beamwisp {

class AppIconCache;

// What one reading found: the report, the sleep traps, the location of each owner that could be
// placed and the icon of each application among them, and when the reading began.
struct ExplainerReading {
    AwakeReport report;
    std::vector<SleepTrap> traps;
    std::map<std::int32_t, std::filesystem::path> urls;
    std::map<std::filesystem::path, QImage> icons;
    Date date;
};

// What else keeps the computer awake, and what might put it to sleep: read in the background,
// once on refresh and every 5 s while live, and kept for the panel. One reading is in flight at a
// time; a reading begun before stopLive() is dropped. `report` and `traps` notify only when they
// change, `now` after each reading. Main thread only.
class AwakeExplainer final : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds interval{5};

    struct Surroundings {
        EventLoop& loop;       // the live timer
        MainQueue& mainQueue;  // where readings come back
        std::function<Date()> now;
        SerialQueue& queue;                     // where readings run
        std::shared_ptr<AwakeSources> sources;  // used on the queue only
        AppIconCache& icons;
        std::int32_t ownPID = ::getpid();  // never listed
    };

    explicit AwakeExplainer(Surroundings surroundings, QObject* parent = nullptr);
    ~AwakeExplainer() override;

    // The queue that the program's explainers share, made on first use.
    static SerialQueue& sharedQueue();

    const AwakeReport& report() const { return m_report; }
    const std::vector<SleepTrap>& traps() const { return m_traps; }
    // When the last reading began; the creation time at first.
    Date now() const { return m_now; }
    // Whether the computer has a battery, which decides the lid trap; set before going live.
    bool isLaptop() const { return m_isLaptop; }
    void setIsLaptop(bool isLaptop) { m_isLaptop = isLaptop; }
    bool isLive() const { return m_timer != nullptr; }
    bool isReading() const { return m_reading; }

    // Reads now and every 5 s after; nothing while already live.
    void startLive();
    // Ends the live reading and drops a reading under way and the icons; the report, the traps,
    // the locations and `now` stay.
    void stopLive();
    // Starts one reading unless one is under way.
    void refresh();

    // The location found for the owner, where the file manager can show it.
    std::optional<std::filesystem::path> location(std::int32_t pid) const;
    bool canReveal(std::int32_t pid) const { return location(pid).has_value(); }
    // The owner's application icon; absent without a location or for an owner that is no application.
    std::optional<QImage> icon(std::int32_t pid) const;

    // One reading, as the queue runs it: the assertions grouped by owner without `ownPID`, owners
    // named and placed, one icon per application location (a desktop entry), and the traps.
    static ExplainerReading read(AwakeSources& sources, AppIconCache& icons, std::int32_t ownPID, bool isLaptop,
                                 Date date);

Q_SIGNALS:
    void reportChanged();
    void trapsChanged();
    void nowChanged();

private:
    void apply(std::uint64_t generation, ExplainerReading reading);

    Surroundings m_surroundings;
    AwakeReport m_report;
    std::vector<SleepTrap> m_traps;
    Date m_now;
    std::unique_ptr<EventLoop::Timer> m_timer;
    bool m_isLaptop = false;
    std::map<std::int32_t, std::filesystem::path> m_urls;
    std::map<std::filesystem::path, QImage> m_icons;
    std::uint64_t m_generation = 0;
    bool m_reading = false;
};

}  // namespace beamwisp

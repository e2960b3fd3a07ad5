/*
 * Waits on two descriptors in the event loop, a clock-jump timer and an inotify watch of the zone
 * folder, and turns what they report into handler calls. The two are set up independently: if one
 * fails, its error is kept and the other still works. The zone last found is kept, so that only a
 * real change of zone is told.
 */
#include "Linux/Clock/ClockChangeMonitor.hpp"

#include "Foundation/HostTimeZone.hpp"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace beamwisp {

ClockChangeMonitor::ClockChangeMonitor(EventLoop& loop, Sources sources)
    : m_loop(loop),
      m_sources(std::move(sources)) {}

ClockChangeMonitor::~ClockChangeMonitor() { stop(); }

std::optional<std::string> ClockChangeMonitor::environmentTZ() {
    const char* tz = std::getenv("TZ");
    return tz ? std::optional<std::string>(tz) : std::nullopt;
}

void ClockChangeMonitor::start(Handler handler) {
    // Replaced even when already started, so a second start() only swaps the handler.
    m_handler = std::move(handler);
    if (m_started) return;
    m_started = true;
    m_timerError.reset();
    m_zoneWatchError.reset();

    if (auto timer = m_sources.openTimer()) {
        m_timer = std::move(*timer);
        m_timerWatch = m_loop.watch(m_timer->descriptor(), POLLIN, [this](short) { timerReady(); });
    } else {
        m_timerError = timer.error();
    }

    m_zone = hostTimeZone(m_sources.tz, m_sources.etc);
    m_inotify = UniqueFd(::inotify_init1(IN_CLOEXEC | IN_NONBLOCK));
    // A zone is changed by replacing the localtime link, so the folder is watched, not the link.
    constexpr std::uint32_t changes = IN_CREATE | IN_MOVED_TO | IN_DELETE | IN_MOVED_FROM | IN_CLOSE_WRITE;
    if (!m_inotify || ::inotify_add_watch(m_inotify.get(), m_sources.etc.c_str(), changes | IN_ONLYDIR) < 0) {
        // errno is read before the reset, whose close could overwrite it.
        m_zoneWatchError = DBusError::fromErrno(-errno);
        m_inotify.reset();
        return;
    }
    m_inotifyWatch = m_loop.watch(m_inotify.get(), POLLIN, [this](short) { zoneFolderChanged(); });
}

void ClockChangeMonitor::stop() {
    m_started = false;
    m_handler = nullptr;
    // Each watch goes before the descriptor it waits on, so the loop isn't left watching a closed
    // one.
    m_timerWatch.reset();
    m_timer.reset();
    m_inotifyWatch.reset();
    m_inotify.reset();
}

void ClockChangeMonitor::timerReady() {
    if (m_timer->takeClockSet()) tell(ClockChange::clockSet);
}

void ClockChangeMonitor::zoneFolderChanged() {
    alignas(inotify_event) std::array<char, 4096> buffer;
    bool relevant = false;
    // One read may hold several events, and the descriptor doesn't block, so reading goes on until
    // the queue is empty.
    for (;;) {
        const ssize_t size = ::read(m_inotify.get(), buffer.data(), buffer.size());
        if (size <= 0) break;
        for (std::size_t offset = 0; offset < static_cast<std::size_t>(size);) {
            inotify_event event;
            std::memcpy(&event, buffer.data() + offset, sizeof event);
            const std::string_view name = event.len ? std::string_view(buffer.data() + offset + sizeof event) : "";
            // An overflow lost events: look again whatever they were.
            if ((event.mask & IN_Q_OVERFLOW) || name == "localtime" || name == "timezone") relevant = true;
            // `len` counts the name with its padding: a 16-byte header and a `len` of 16 put the
            // next event 32 bytes on.
            offset += sizeof event + event.len;
        }
    }
    if (!relevant) return;
    const TimeZone zone = hostTimeZone(m_sources.tz, m_sources.etc);
    // Replacing the link can cause several events; the comparison keeps later ones from telling
    // the same zone again.
    if (zone == m_zone) return;
    m_zone = zone;
    adoptSystemTimeZone(zone);
    tell(ClockChange::timeZone);
}

void ClockChangeMonitor::tell(ClockChange change) {
    if (!m_handler) return;
    const auto handler = m_handler;  // the handler may stop the monitor
    handler(change);
}

}  // namespace beamwisp

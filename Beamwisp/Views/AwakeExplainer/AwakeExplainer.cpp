/*
 * Takes snapshots of what holds the computer awake on a background queue and publishes them on the
 * main one. refresh() copies what a reading needs and queues it, read() gathers everything into an
 * ExplainerReading without touching the object, and apply() stores the result and signals what
 * differs. m_reading keeps readings from overlapping, and m_generation lets stopLive() disown one
 * that is still under way.
 */
#include "Beamwisp/Views/AwakeExplainer/AwakeExplainer.hpp"

#include "Beamwisp/Services/AppIcons/AppIconCache.hpp"
#include "Foundation/AppIdentity.hpp"

#include <QPointer>

namespace beamwisp {

// m_now is filled from m_surroundings, so that member must stay declared before it.
AwakeExplainer::AwakeExplainer(Surroundings surroundings, QObject* parent)
    : QObject(parent),
      m_surroundings(std::move(surroundings)),
      m_now(m_surroundings.now()) {}

AwakeExplainer::~AwakeExplainer() = default;

SerialQueue& AwakeExplainer::sharedQueue() {
    // Never destroyed: a reading still queued at exit must not run once the main queue is gone.
    static SerialQueue* const queue = new SerialQueue(std::string(appIdentifier()) + ".explainer");
    return *queue;
}

void AwakeExplainer::startLive() {
    if (m_timer) return;
    refresh();
    // The callback uses m_timer to arm the next tick, so the timer is stored first and armed
    // afterwards. Each tick counts from when the callback runs, so a late one delays the next.
    m_timer = m_surroundings.loop.timer([this] {
        m_timer->arm(MonotonicClock::now() + interval);
        refresh();
    });
    m_timer->arm(MonotonicClock::now() + interval);
}

void AwakeExplainer::stopLive() {
    m_timer.reset();
    // A reading begun under generation 0 comes back to find 1 and is dropped. Since apply() then
    // returns without clearing m_reading, the flag is cleared here, or no later refresh could
    // start.
    ++m_generation;
    m_reading = false;
    m_icons.clear();
}

void AwakeExplainer::refresh() {
    if (m_reading) return;
    m_reading = true;
    const std::uint64_t generation = m_generation;
    const bool isLaptop = m_isLaptop;
    const Date date = m_surroundings.now();
    QPointer<AwakeExplainer> self(this);
    // The queue gets copies and never looks inside self, which is tested only back on the main
    // queue. The icon cache and the main queue are held by reference and must outlive the queued
    // work; the sources are kept alive by their shared pointer.
    m_surroundings.queue.async([self, generation, isLaptop, date, sources = m_surroundings.sources,
                                &icons = m_surroundings.icons, ownPID = m_surroundings.ownPID,
                                &mainQueue = m_surroundings.mainQueue] {
        auto reading = std::make_shared<ExplainerReading>(read(*sources, icons, ownPID, isLaptop, date));
        mainQueue.async([self, generation, reading] {
            if (self) self->apply(generation, std::move(*reading));
        });
    });
}

ExplainerReading AwakeExplainer::read(AwakeSources& sources, AppIconCache& icons, std::int32_t ownPID, bool isLaptop,
                                      Date date) {
    ExplainerReading reading;
    reading.date = date;
    const auto assertions = SystemAssertion::parse(sources.assertions());
    // Naming an owner also records its location, which the icon loop below relies on.
    reading.report = AwakeReport::build(assertions, ownPID, [&](std::int32_t pid) -> std::optional<std::string> {
        auto owner = sources.owner(pid);
        if (!owner) return std::nullopt;
        reading.urls[pid] = std::move(owner->location);
        return std::move(owner->name);
    });
    for (const auto& entry : reading.report.entries) {
        // Two processes of one application share a location, so its icon is fetched once.
        const auto found = reading.urls.find(entry.ownerPID);
        if (found == reading.urls.end() || found->second.extension() != ".desktop" ||
            reading.icons.count(found->second))
            continue;
        reading.icons.emplace(found->second, icons.icon(found->second));
    }
    // The lid is asked about only on a laptop.
    reading.traps = SleepTrap::evaluate(sources.scheduledPowerEvents(), sources.repeatingPowerOff(),
                                        sources.autoLogoutSeconds(), isLaptop && sources.lidSleeps(), date);
    return reading;
}

void AwakeExplainer::apply(std::uint64_t generation, ExplainerReading reading) {
    // m_reading is left alone here, as it may already belong to a newer reading.
    if (generation != m_generation) return;
    m_reading = false;
    // Replaced before any signal, so a slot that asks for an icon or location gets the new one.
    m_urls = std::move(reading.urls);
    m_icons = std::move(reading.icons);
    if (reading.report != m_report) {
        m_report = std::move(reading.report);
        Q_EMIT reportChanged();
    }
    if (reading.traps != m_traps) {
        m_traps = std::move(reading.traps);
        Q_EMIT trapsChanged();
    }
    if (reading.date != m_now) {
        m_now = reading.date;
        Q_EMIT nowChanged();
    }
}

std::optional<std::filesystem::path> AwakeExplainer::location(std::int32_t pid) const {
    const auto found = m_urls.find(pid);
    if (found == m_urls.end()) return std::nullopt;
    return found->second;
}

std::optional<QImage> AwakeExplainer::icon(std::int32_t pid) const {
    const auto url = location(pid);
    if (!url) return std::nullopt;
    const auto found = m_icons.find(*url);
    if (found == m_icons.end()) return std::nullopt;
    return found->second;
}

}  // namespace beamwisp

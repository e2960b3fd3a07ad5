#include "BeamwispKit/Automation/CPUHistory.hpp"

#include "BeamwispKit/Support/HashCombine.hpp"

#include <algorithm>

namespace beamwisp {

void CPUHistory::add(double percent, Date date) {
    samples.push_back({date, percent});
    const Date cutoff = date.adding(-keep);
    if (samples.front().date < cutoff) {
        std::erase_if(samples, [cutoff](const CPUSample& sample) { return sample.date < cutoff; });
    }
}

bool CPUHistory::sustained(double threshold, double span, Date now) const {
    const Date windowStart = now.adding(-span);
    if (samples.empty()) return false;
    // Readings that began less than the span ago cannot tell how the load was before.
    if (samples.front().date > windowStart.adding(slack)) return false;
    const CPUSample* newest = nullptr;
    for (const CPUSample& sample : samples) {
        if (sample.date < windowStart || sample.date > now) continue;
        if (!(sample.percent >= threshold)) return false;  // a reading that is not a number is no load
        newest = &sample;
    }
    // Without a recent reading the load is unknown, not sustained.
    return newest && now.secondsSince(newest->date) <= slack;
}

}  // namespace beamwisp

std::size_t std::hash<beamwisp::CPUSample>::operator()(const beamwisp::CPUSample& sample) const noexcept {
    return beamwisp::combinedHash(sample.date, sample.percent);
}

std::size_t std::hash<beamwisp::CPUHistory>::operator()(const beamwisp::CPUHistory& history) const noexcept {
    return beamwisp::combinedHash(history.samples);
}

#include "BeamwispKit/Automation/CPUTicks.hpp"

#include "BeamwispKit/Support/HashCombine.hpp"

namespace beamwisp {
namespace {

// Unsigned subtraction would turn a counter that went backwards into a huge count.
std::uint64_t ticksBetween(std::uint64_t earlier, std::uint64_t later) {
    return later >= earlier ? later - earlier : 0;
}

}  // namespace

double CPUTicks::busyPercent(const CPUTicks& from, const CPUTicks& to) {
    // Summed as doubles: four counters near the 64-bit limit would overflow an integer sum.
    const double busy = static_cast<double>(ticksBetween(from.user, to.user)) +
                        static_cast<double>(ticksBetween(from.system, to.system)) +
                        static_cast<double>(ticksBetween(from.nice, to.nice));
    const double total = busy + static_cast<double>(ticksBetween(from.idle, to.idle));
    return total > 0 ? busy / total * 100 : 0;
}

}  // namespace beamwisp

std::size_t std::hash<beamwisp::CPUTicks>::operator()(const beamwisp::CPUTicks& ticks) const noexcept {
    return beamwisp::combinedHash(ticks.user, ticks.system, ticks.idle, ticks.nice);
}

#pragma once

#include "BeamwispKit/Support/TextEnumeration.hpp"

#include <cstdint>
#include <set>

namespace beamwisp {

struct SystemSignalCases {
    enum Case : std::uint8_t {
        power,
        wifi,
        displays,
        apps,
        processes,
        folders,
        camera,
        microphone,
        volumes,
        cpu,
        audio,
        bluetooth,
        vpn,
        calendar,
        clock,
    };
    static constexpr RawTextCase<Case> table[] = {
        {power, "power"},
        {wifi, "wifi"},
        {displays, "displays"},
        {apps, "apps"},
        {processes, "processes"},
        {folders, "folders"},
        {camera, "camera"},
        {microphone, "microphone"},
        {volumes, "volumes"},
        {cpu, "cpu"},
        {audio, "audio"},
        {bluetooth, "bluetooth"},
        {vpn, "vpn"},
        {calendar, "calendar"},
        {clock, "clock"},
    };
};

// A kind of reading the application must take for the rules to be judged. `clock` stands for the
// passing of time alone, which schedules answer with deadlines rather than readings.
class SystemSignal : public TextEnumeration<SystemSignal, SystemSignalCases> {
public:
    using TextEnumeration::TextEnumeration;
};

// Signals in declaration order.
using SystemSignals = std::set<SystemSignal>;

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::SystemSignal> : beamwisp::TextEnumerationHash<beamwisp::SystemSignal> {};

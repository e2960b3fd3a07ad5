#pragma once

#include "BeamwispKit/KeepAwake/Holder.hpp"
#include "BeamwispKit/Storage/OrderedJSON.hpp"
#include "BeamwispKit/Support/TextEnumeration.hpp"
#include "Foundation/Calendar.hpp"
#include "Foundation/Date.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace beamwisp {

// A keep-awake session planned for later: from `date` the machine stays awake for
// followUpMinutes, and with keepAwakeUntil also from now until `date`. Compared and hashed over
// all six fields (the date exactly).
struct ScheduledRun {
    struct SourceCases {
        enum Case : std::uint8_t { manual, usageLimit };
        static constexpr RawTextCase<Case> table[] = {
            {manual, "manual"},
            {usageLimit, "usageLimit"},
        };
    };
    // Who planned the run; stored by raw text.
    class Source : public TextEnumeration<Source, SourceCases> {
    public:
        using TextEnumeration::TextEnumeration;
    };

    // followUpMinutes below 1 is stored as 1.
    ScheduledRun(std::string id, Date date, long long followUpMinutes, bool keepAwakeUntil, Source source,
                 bool wakeScheduled);

    // date + followUpMinutes minutes.
    Date end() const;
    // "run." and the id: the id of every holder the run gives.
    std::string holderID() const;
    // From the end on (the end itself counts).
    bool isFinished(Date at) const;

    // Before `date`: the waiting holder "Waiting for the run at 2:00 PM" (only with
    // keepAwakeUntil), starting at `at`; from `date` until the end: the running holder
    // "Scheduled run until 2:30 PM", starting at `date`. Both expire at the end and keep one id,
    // so the holder lives on through the run. Absent from the end on.
    std::optional<Holder> holder(Date at, const Calendar& calendar, const Locale& locale) const;

    // "2:00 PM tomorrow · 30 minutes": when it starts and how long it lasts.
    std::string summary(Date now, const Calendar& calendar, const Locale& locale) const;

    // An object with "id", "date" (seconds since 2001), "followUpMinutes", "keepAwakeUntil",
    // "source" and "wakeScheduled". Throws JSONEncodingError for a date that is not finite.
    OrderedJSON toJSON() const;
    // Requires all six keys and ignores others; followUpMinutes is taken as stored. Throws
    // JSONDecodingError.
    static ScheduledRun fromJSON(const OrderedJSON& json);

    std::string id;
    Date date;
    long long followUpMinutes;
    bool keepAwakeUntil;
    Source source;
    bool wakeScheduled;  // the application has scheduled a system wake for the run

    friend bool operator==(const ScheduledRun&, const ScheduledRun&) = default;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::ScheduledRun> {
    std::size_t operator()(const beamwisp::ScheduledRun& run) const noexcept;
};

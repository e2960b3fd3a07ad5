#pragma once

#include "BeamwispKit/Activity/ActivityRecord.hpp"

#include <iomanip>
#include <ostream>

namespace beamwisp {

// Readable failure messages: the record's fields, dates in seconds since 2001.
inline void PrintTo(const ActivityRecord& record, std::ostream* out) {
    *out << std::setprecision(17) << "{" << record.date.secondsSinceReferenceDate << ", " << record.kind.rawValue()
         << ", \"" << record.detail << "\"";
    if (record.holderKind) *out << ", " << record.holderKind->rawValue();
    if (record.end) *out << ", end " << record.end->secondsSinceReferenceDate;
    *out << "}";
}

}  // namespace beamwisp

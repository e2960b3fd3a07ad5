#include "BeamwispKit/Activity/ActivityRecord.hpp"

#include "BeamwispKit/Storage/JSONCoding.hpp"
#include "BeamwispKit/Support/HashCombine.hpp"

namespace beamwisp {
namespace {

constexpr std::string_view dateKey = "date";
constexpr std::string_view kindKey = "kind";
constexpr std::string_view detailKey = "detail";
constexpr std::string_view holderKindKey = "holderKind";
constexpr std::string_view endKey = "end";

constexpr JSONDateForm lineDateForm = JSONDateForm::millisecondsSince1970;
constexpr JSONWriteOptions lineLayout{.pretty = false, .sortedKeys = true, .escapeSlashes = false};

ActivityRecord decode(const OrderedJSON& json) {
    const JSONObjectReader object(json, lineDateForm);
    std::optional<HolderKind> holderKind;
    if (const auto text = object.stringIfPresent(holderKindKey)) {
        holderKind = HolderKind::fromRawValue(*text);
        if (!holderKind) throw JSONDecodingError::dataCorrupted("Unknown holder kind " + *text);
    }
    return ActivityRecord{.date = object.date(dateKey),
                          .kind = object.enumeration<ActivityRecord::Kind>(kindKey, "Kind"),
                          .detail = object.string(detailKey),
                          .holderKind = holderKind,
                          .end = object.dateIfPresent(endKey)};
}

}  // namespace

std::string ActivityRecord::line() const {
    switch (kind) {
    case Kind::started: return "Started: " + detail;
    case Kind::ended: return "Ended: " + detail;
    case Kind::paused:
    case Kind::resumed:
    case Kind::span: break;
    }
    return detail;
}

std::string_view ActivityRecord::symbol() const {
    switch (kind) {
    case Kind::started: return holderKind ? holderKind->symbol() : "play";
    case Kind::ended: return "stop";
    case Kind::paused: return "pause";
    case Kind::resumed: return "play";
    case Kind::span: return "clock";
    }
    return "play";
}

std::string ActivityRecord::jsonLine() const {
    const OrderedJSON json =
        JSONObjectWriter(lineDateForm)
            .date(dateKey, date)
            .string(kindKey, std::string(kind.rawValue()))
            .string(detailKey, detail)
            .stringIfPresent(holderKindKey,
                             holderKind ? std::optional(std::string(holderKind->rawValue())) : std::nullopt)
            .dateIfPresent(endKey, end)
            .json();
    return JSONCoding::write(json, lineLayout);
}

std::optional<ActivityRecord> ActivityRecord::fromJSONLine(std::string_view line) {
    try {
        return decode(JSONCoding::read(line));
    } catch (const JSONDecodingError&) {
        return std::nullopt;
    }
}

}  // namespace beamwisp

std::size_t std::hash<beamwisp::ActivityRecord>::operator()(const beamwisp::ActivityRecord& record) const noexcept {
    return beamwisp::combinedHash(record.date, record.kind, record.detail, record.holderKind, record.end);
}

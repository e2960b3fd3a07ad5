/*
 * Turns an activity record into display text, a symbol name or a single JSON line, and reads such
 * a line back. Writing and reading share the key names and the date form defined at the top, so
 * changing one of them makes lines already stored unreadable or misread. Reading goes through a
 * helper that throws on bad input, and the public function turns that exception into an absent
 * value.
 */
#include "BeamwispKit/Activity/ActivityRecord.hpp"

#include "BeamwispKit/Storage/JSONCoding.hpp"
#include "BeamwispKit/Support/HashCombine.hpp"

namespace beamwisp {
namespace {

constexpr std::string_view recordDateKey = "date";
constexpr std::string_view recordKindKey = "kind";
constexpr std::string_view recordDetailKey = "detail";
constexpr std::string_view recordHolderKindKey = "holderKind";
constexpr std::string_view recordEndKey = "end";

constexpr JSONDateForm lineDateForm = JSONDateForm::millisecondsSince1970;
// Pretty printing must stay off: the store splits month files at line feeds, so a record spread
// over several lines would be read as broken pieces.
constexpr JSONWriteOptions lineLayout{.pretty = false, .sortedKeys = true, .escapeSlashes = false};

ActivityRecord decode(const OrderedJSON& json) {
    const JSONObjectReader object(json, lineDateForm);
    std::optional<HolderKind> holderKind;
    if (const auto text = object.stringIfPresent(recordHolderKindKey)) {
        holderKind = HolderKind::fromRawValue(*text);
        // A missing holder kind is accepted, but a text that names no known kind fails the whole
        // record instead of just leaving the field absent.
        if (!holderKind) throw JSONDecodingError::dataCorrupted("Unknown holder kind " + *text);
    }
    return ActivityRecord{.date = object.date(recordDateKey),
                          .kind = object.enumeration<ActivityRecord::Kind>(recordKindKey, "Kind"),
                          .detail = object.string(recordDetailKey),
                          .holderKind = holderKind,
                          .end = object.dateIfPresent(recordEndKey)};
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
    // Decoding does not tie the holder kind to the record's kind, so a started record read from a
    // file can lack one.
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
            .date(recordDateKey, date)
            .string(recordKindKey, std::string(kind.rawValue()))
            .string(recordDetailKey, detail)
            .stringIfPresent(recordHolderKindKey,
                             holderKind ? std::optional(std::string(holderKind->rawValue())) : std::nullopt)
            .dateIfPresent(recordEndKey, end)
            .json();
    return JSONCoding::write(json, lineLayout);
}

std::optional<ActivityRecord> ActivityRecord::fromJSONLine(std::string_view line) {
    try {
        return decode(JSONCoding::read(line));
    } catch (const JSONDecodingError&) {
        // Only decoding errors end here; other exceptions pass on to the caller.
        return std::nullopt;
    }
}

}  // namespace beamwisp

std::size_t std::hash<beamwisp::ActivityRecord>::operator()(const beamwisp::ActivityRecord& record) const noexcept {
    return beamwisp::combinedHash(record.date, record.kind, record.detail, record.holderKind, record.end);
}

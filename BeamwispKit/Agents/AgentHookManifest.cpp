/*
 * Converts the installer's entries to JSON text and back. Decoding is all or nothing: a document
 * that doesn't parse, or one malformed entry, gives an empty map, so callers never work with a
 * partial manifest. Encoding writes just what decoding accepts, so entries survive the round trip.
 */
#include "BeamwispKit/Agents/AgentHookManifest.hpp"

#include "BeamwispKit/Storage/OrderedJSON.hpp"
#include "BeamwispKit/Support/HashCombine.hpp"

namespace beamwisp::AgentHookManifest {
namespace {

// A present member must be text; a missing one is absent. False when it is anything else.
bool readText(const OrderedJSON& object, std::string_view key, std::optional<std::string>& field) {
    const OrderedJSON* value = object[key];
    if (!value) return true;
    // A null counts as present and is refused, which is why encode leaves absent fields out
    // instead of writing null.
    if (!value->stringValue()) return false;
    field = *value->stringValue();
    return true;
}

// "created" is the one required member. Unknown members are ignored, and are gone after the next
// encode.
std::optional<AgentHookManifestEntry> entryFrom(const OrderedJSON& value) {
    const OrderedJSON* created = value["created"];
    if (!created || !created->boolValue()) return std::nullopt;
    AgentHookManifestEntry entry;
    entry.created = *created->boolValue();
    if (!readText(value, "original", entry.original) || !readText(value, "written", entry.written)) return std::nullopt;
    return entry;
}

}  // namespace

Entries decode(std::span<const std::uint8_t> bytes) {
    OrderedJSON document;
    try {
        document = OrderedJSON::parse(bytes);
    } catch (const OrderedJSON::ParseError&) {
        return {};
    }
    const OrderedJSON::Object* members = document.objectValue();
    if (!members) return {};
    Entries entries;
    for (const OrderedJSON::Member& member : *members) {
        auto entry = entryFrom(member.value);
        if (!entry) return {};
        // Should an id occur twice, the later member replaces the earlier one.
        entries.insert_or_assign(member.key, std::move(*entry));
    }
    return entries;
}

Data encode(const Entries& entries) {
    OrderedJSON::Object members;
    for (const auto& [id, entry] : entries) {
        OrderedJSON value = OrderedJSON::object({{"created", OrderedJSON::boolean(entry.created)}});
        if (entry.original) value.set("original", OrderedJSON::string(*entry.original));
        if (entry.written) value.set("written", OrderedJSON::string(*entry.written));
        members.push_back({id, std::move(value)});
    }
    OrderedJSON::PrintStyle style;
    style.indent = "  ";
    style.colon = ": ";
    style.sortedKeys = true;
    const std::string text = OrderedJSON::object(std::move(members)).serialized(style) + "\n";
    return Data(text.begin(), text.end());
}

}  // namespace beamwisp::AgentHookManifest

// Covers the same three fields as the defaulted equality, so equal entries hash alike; a field
// added to the struct belongs here too.
std::size_t std::hash<beamwisp::AgentHookManifestEntry>::operator()(
    const beamwisp::AgentHookManifestEntry& entry) const noexcept {
    return beamwisp::combinedHash(entry.original, entry.created, entry.written);
}

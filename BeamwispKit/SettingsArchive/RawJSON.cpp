/*
 * Converts a parsed OrderedJSON tree into a RawJSON tree and hashes such trees, both by recursing
 * into arrays and objects. A failure at any depth ends the whole conversion with an exception, so
 * no partly filled value is returned. The hash follows the equality of RawJSON: equal trees give
 * equal hashes.
 */
#include "BeamwispKit/SettingsArchive/RawJSON.hpp"

#include "BeamwispKit/Storage/JSONCoding.hpp"
#include "BeamwispKit/Support/HashCombine.hpp"

namespace beamwisp {

RawJSON RawJSON::fromJSON(const OrderedJSON& json) {
    switch (json.kind()) {
    case OrderedJSON::Kind::null: return RawJSON();
    case OrderedJSON::Kind::boolean: return boolean(*json.boolValue());
    case OrderedJSON::Kind::string: return string(*json.stringValue());
    // Only the number read is guarded: its decoding error is replaced by the uniform "Not JSON",
    // and an error from a nested element passes through the array and object cases as it is.
    case OrderedJSON::Kind::number: try { return number(JSONCoding::readNumber(json));
        } catch (const JSONDecodingError&) {
            throw JSONDecodingError::dataCorrupted("Not JSON");
        }
    case OrderedJSON::Kind::array: {
        Array elements;
        for (const OrderedJSON& element : *json.arrayValue()) elements.push_back(fromJSON(element));
        return array(std::move(elements));
    }
    case OrderedJSON::Kind::object: {
        Object members;
        // A repeated name keeps its first value, so {"a":1,"a":2} holds 1. The later value is
        // still converted before it is dropped, so an unusable number in it throws as well.
        for (const auto& member : *json.objectValue()) members.try_emplace(member.key, fromJSON(member.value));
        return object(std::move(members));
    }
    }
    throw JSONDecodingError::dataCorrupted("Not JSON");
}

}  // namespace beamwisp

std::size_t std::hash<beamwisp::RawJSON>::operator()(const beamwisp::RawJSON& value) const noexcept {
    using Kind = beamwisp::RawJSON::Kind;
    // Starting from the case keeps an empty array, an empty object and null on different seeds,
    // though none of them adds a payload.
    std::size_t seed = static_cast<std::size_t>(value.kind());
    switch (value.kind()) {
    case Kind::null: break;
    case Kind::boolean: beamwisp::hashCombine(seed, std::hash<bool>{}(*value.boolValue())); break;
    case Kind::number:
        // -0.0 equals 0.0, so both must hash alike.
        beamwisp::hashCombine(seed, std::hash<double>{}(*value.numberValue() + 0.0));
        break;
    case Kind::string: beamwisp::hashCombine(seed, std::hash<std::string>{}(*value.stringValue())); break;
    case Kind::array:
        for (const auto& element : *value.arrayValue()) beamwisp::hashCombine(seed, (*this)(element));
        break;
    case Kind::object:
        // The map iterates in key order, so two equal objects hash alike whatever order their
        // members had in the file.
        for (const auto& [key, member] : *value.objectValue()) {
            beamwisp::hashCombine(seed, std::hash<std::string>{}(key));
            beamwisp::hashCombine(seed, (*this)(member));
        }
        break;
    }
    return seed;
}

#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace beamwisp {

class OrderedJSON;

// Any JSON value, as a settings file holds it before each setting is checked against its type.
// Numbers are doubles; JSON numbers are never truth values. Compared by case and payload
// (numbers as doubles, so 1 and 1.0 are equal), and hashed to match.
class RawJSON {
public:
    // The cases, in declaration order. `bool` is a C++ keyword, so the Boolean case is spelled `boolean`.
    enum class Kind { null, boolean, number, string, array, object };
    using Array = std::vector<RawJSON>;
    // By member name; of repeated names the first one counts.
    using Object = std::map<std::string, RawJSON>;

    RawJSON() = default;  // null
    static RawJSON boolean(bool value) { return RawJSON(std::in_place_type<bool>, value); }
    static RawJSON number(double value) { return RawJSON(std::in_place_type<double>, value); }
    static RawJSON string(std::string text) { return RawJSON(std::in_place_type<std::string>, std::move(text)); }
    static RawJSON array(Array elements) { return RawJSON(std::in_place_type<Array>, std::move(elements)); }
    static RawJSON object(Object members) { return RawJSON(std::in_place_type<Object>, std::move(members)); }

    // Throws JSONDecodingError (dataCorrupted, "Not JSON") for a value it cannot hold: a number
    // outside the range of doubles, anywhere inside.
    static RawJSON fromJSON(const OrderedJSON& json);

    Kind kind() const { return static_cast<Kind>(m_storage.index()); }
    // Each is nullptr unless the value is of that case.
    const bool* boolValue() const { return std::get_if<bool>(&m_storage); }
    const double* numberValue() const { return std::get_if<double>(&m_storage); }
    const std::string* stringValue() const { return std::get_if<std::string>(&m_storage); }
    const Array* arrayValue() const { return std::get_if<Array>(&m_storage); }
    const Object* objectValue() const { return std::get_if<Object>(&m_storage); }

    friend bool operator==(const RawJSON&, const RawJSON&) = default;

private:
    // Alternatives in Kind order.
    using Storage = std::variant<std::monostate, bool, double, std::string, Array, Object>;
    // Each case is made in place, never as a variant of its own to be moved from.
    template <typename Payload>
    RawJSON(std::in_place_type_t<Payload> kind, Payload payload) : m_storage(kind, std::move(payload)) {}

    Storage m_storage;
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::RawJSON> {
    std::size_t operator()(const beamwisp::RawJSON& value) const noexcept;
};

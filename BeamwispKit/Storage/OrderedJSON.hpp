#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace beamwisp {

// A JSON value for editing files that belong to other programs: objects keep their members in
// file order (duplicate keys included) and numbers keep the exact text they were written with,
// so whatever an edit does not touch prints as the file had it. A plain value: copies are
// independent.
class OrderedJSON {
public:
    // The six cases, numbered as they are fed to the hash. `bool` and `null` are C++ keywords,
    // so the Boolean case is spelled `boolean`.
    enum class Kind { object, array, string, number, boolean, null };

    struct Member;
    using Object = std::vector<Member>;
    using Array = std::vector<OrderedJSON>;

    // A parse failure: the byte offset into the input (a byte-order mark counts) and the reason.
    class ParseError : public std::exception {
    public:
        ParseError(std::int64_t offset, std::string reason) : offset(offset), reason(std::move(reason)) {}
        const char* what() const noexcept override { return reason.c_str(); }
        friend bool operator==(const ParseError& a, const ParseError& b) {
            return a.offset == b.offset && a.reason == b.reason;
        }

        std::int64_t offset;
        std::string reason;
    };

    // How the printer lays out its output; `serialized(indent)` is the plain form of it.
    struct PrintStyle {
        std::string indent;            // empty: compact, on one line
        std::string_view colon = ":";  // between a key and its value
        bool sortedKeys = false;       // members by key in byte order (stable for duplicates)
        bool escapeSlashes = false;    // "/" as "\/"
    };

    OrderedJSON();                // null
    static OrderedJSON object();  // empty
    static OrderedJSON object(Object members);
    static OrderedJSON array();  // empty
    static OrderedJSON array(Array elements);
    static OrderedJSON string(std::string text);
    // `text` is stored and printed as given; the caller passes valid JSON number text.
    static OrderedJSON number(std::string text);
    static OrderedJSON boolean(bool value);
    static OrderedJSON null() { return {}; }

    // Strict JSON; throws ParseError. Text and data are both parsed as their UTF-8 bytes.
    static OrderedJSON parse(std::string_view text);
    static OrderedJSON parse(std::span<const std::uint8_t> data);

    // Empty indent: compact output; otherwise one member or element per line, ": " after keys.
    std::string serialized(std::string_view indent) const;
    std::string serialized(const PrintStyle& style) const;

    // The indent unit to use when writing `text` back: "" for a one-line file, else the file's own.
    static std::string detectIndent(std::string_view text);

    Kind kind() const { return static_cast<Kind>(m_value.index()); }
    bool isObject() const { return kind() == Kind::object; }
    bool isNull() const { return kind() == Kind::null; }

    // The value of the first member named `key`; nullptr when absent or when this is no object.
    const OrderedJSON* operator[](std::string_view key) const;
    // Each returns nullptr (or nothing) unless the value is of that case.
    const Object* objectValue() const;
    const Array* arrayValue() const;
    const std::string* stringValue() const;  // a string's text, never a number's
    const std::string* numberText() const;
    const bool* boolValue() const;

    // On an object only; on any other case they do nothing.
    // Replaces the first member named `key` in place, or appends the pair at the end.
    void set(std::string_view key, OrderedJSON value);
    // Drops every member named `key`, keeping the others in order.
    void remove(std::string_view key);

    friend bool operator==(const OrderedJSON& a, const OrderedJSON& b);

private:
    struct Number {
        std::string text;
        friend bool operator==(const Number&, const Number&) = default;
    };
    struct Null {
        friend bool operator==(Null, Null) { return true; }
    };
    // Alternatives in Kind order.
    using Storage = std::variant<Object, Array, std::string, Number, bool, Null>;

    explicit OrderedJSON(Storage value);

    Storage m_value;
};

struct OrderedJSON::Member {
    std::string key;
    OrderedJSON value;
    friend bool operator==(const Member&, const Member&) = default;
};

inline bool operator==(const OrderedJSON& a, const OrderedJSON& b) { return a.m_value == b.m_value; }

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::OrderedJSON> {
    std::size_t operator()(const beamwisp::OrderedJSON& value) const noexcept;
};

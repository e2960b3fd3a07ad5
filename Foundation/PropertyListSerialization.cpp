/*
 * Writes a property list as tagged text and reads such text back. The writer walks the value
 * recursively and appends to one string; the reader eats its view from the front, so each method
 * starts where the one before it stopped. Both hand a depth down with each level and stop at the
 * same limit. A failed read passes up as an absent value through each caller, and the half-read
 * rest is then dropped.
 */
#include "Foundation/PropertyListSerialization.hpp"

#include "Foundation/Numbers.hpp"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace beamwisp::PropertyListSerialization {
namespace {

// The reader compares this byte for byte, so a text with another number in it is refused.
constexpr std::string_view header = "beamwisp-plist 1\n";
constexpr std::string_view nanPrefix = "bits:";

// The reader also calls this to check spelling, so a change here changes which texts decode.
std::string realText(double value) {
    if (!std::isnan(value)) return shortestDoubleText(value);
    // The shortest text of a NaN drops its payload.
    char hex[16];
    const auto bits = std::bit_cast<std::uint64_t>(value);
    // The highest four bits come first: i = 0 shifts by 60 and i = 15 by 0. The bits
    // 0x7FF8000000000000 give "bits:7FF8000000000000".
    for (int i = 0; i < 16; ++i) hex[i] = "0123456789ABCDEF"[(bits >> (60 - 4 * i)) & 0xF];
    return std::string(nanPrefix) + std::string(hex, sizeof hex);
}

class Writer {
public:
    std::string text{header};

    // The outermost value has depth 0, so depth 256 is still written and 257 throws. The visit
    // picks the write overload by the stored type, and the container overloads call back here.
    void value(const PropertyListValue& value, std::size_t depth) {
        if (depth > maxNesting) throw NestingError();
        std::visit([&](const auto& v) { write(v, depth); }, value.storage());
    }

private:
    void write(bool v, std::size_t) { text += v ? 'Y' : 'N'; }
    // A char plus a string makes a string, so 7 is written as "i7;".
    void write(long long v, std::size_t) { text += 'i' + std::to_string(v) + ';'; }
    void write(double v, std::size_t) { text += 'r' + realText(v) + ';'; }
    void write(Date v, std::size_t) { text += 't' + realText(v.secondsSinceReferenceDate) + ';'; }
    // The length counts bytes, not characters: "hi" becomes "s2:hi".
    void write(const std::string& v, std::size_t) { bytes('s', v); }
    void write(const Data& v, std::size_t) {
        bytes('d', std::string_view(reinterpret_cast<const char*>(v.data()), v.size()));
    }

    void write(const PropertyListValue::Array& v, std::size_t depth) {
        // An array of true and 7 becomes "a2:Yi7;".
        count('a', v.size());
        for (const auto& element : v) value(element, depth + 1);
    }

    void write(const PropertyListValue::Dictionary& v, std::size_t depth) {
        count('m', v.size());
        // The map yields its keys in ascending order, which the reader insists on. A key needs no
        // tag because it can only be a string: {"a": true} becomes "m1:1:aY".
        for (const auto& [key, element] : v) {
            bytes(std::nullopt, key);
            value(element, depth + 1);
        }
    }

    void count(std::optional<char> tag, std::size_t n) {
        if (tag) text += *tag;
        text += std::to_string(n);
        text += ':';
    }

    void bytes(std::optional<char> tag, std::string_view raw) {
        count(tag, raw.size());
        text += raw;
    }
};

// Holds only a view, so the text must outlive the reader.
class Reader {
public:
    explicit Reader(std::string_view text) : m_rest(text) {}

    bool literal(std::string_view expected) {
        // A mismatch consumes nothing.
        if (!m_rest.starts_with(expected)) return false;
        m_rest.remove_prefix(expected.size());
        return true;
    }

    bool atEnd() const { return m_rest.empty(); }

    std::optional<PropertyListValue> value(std::size_t depth) {
        // The depth is tested before anything is read, so recursion ends here however the text
        // goes on.
        if (depth > maxNesting || m_rest.empty()) return std::nullopt;
        const char tag = m_rest.front();
        m_rest.remove_prefix(1);
        switch (tag) {
        case 'Y': return PropertyListValue(true);
        case 'N': return PropertyListValue(false);
        case 'i': return wrap(integer());
        case 'r': return wrap(real());
        case 't': {
            const auto seconds = real();
            if (!seconds) return std::nullopt;
            return PropertyListValue(Date{*seconds});
        }
        case 's': return wrap(bytes());
        case 'd': {
            const auto raw = bytes();
            if (!raw) return std::nullopt;
            return PropertyListValue(Data(raw->begin(), raw->end()));
        }
        case 'a': return array(depth);
        case 'm': return dictionary(depth);
        default: return std::nullopt;
        }
    }

private:
    // Lifts a parsed field into a value and passes a failure on unchanged.
    template <typename T>
    static std::optional<PropertyListValue> wrap(const std::optional<T>& v) {
        if (!v) return std::nullopt;
        return PropertyListValue(*v);
    }

    std::optional<std::string_view> upTo(char terminator) {
        const auto end = m_rest.find(terminator);
        // A missing terminator means the text was cut short. Otherwise the terminator is consumed
        // but not returned: "7;Y" gives "7" and leaves "Y".
        if (end == std::string_view::npos) return std::nullopt;
        const auto field = m_rest.substr(0, end);
        m_rest.remove_prefix(end + 1);
        return field;
    }

    // Numbers read only in the one spelling the writer gives them ("7", never "007" or "+7"), so
    // that every value has exactly one text.
    std::optional<long long> integer() {
        const auto field = upTo(';');
        if (!field) return std::nullopt;
        const auto value = parseInt64(*field);
        // "-0" parses as 0, which is written "0", so it is refused.
        if (!value || std::to_string(*value) != *field) return std::nullopt;
        return value;
    }

    std::optional<double> real() {
        const auto field = upTo(';');
        if (!field) return std::nullopt;
        const auto value = field->starts_with(nanPrefix) ? bits(field->substr(nanPrefix.size())) : parseCDouble(*field);
        // "1.0" reads as 1, whose text is "1", so it is refused. So is "nan", which parseCDouble
        // accepts but realText spells as bits.
        if (!value || realText(*value) != *field) return std::nullopt;
        return value;
    }

    // Takes lower-case or fewer digits, and bits that are no NaN; the comparison in real() then
    // refuses these.
    static std::optional<double> bits(std::string_view hex) {
        std::uint64_t bits = 0;
        const auto result = std::from_chars(hex.data(), hex.data() + hex.size(), bits, 16);
        if (result.ec != std::errc() || result.ptr != hex.data() + hex.size()) return std::nullopt;
        return std::bit_cast<double>(bits);
    }

    // A count never exceeds what is left to read: every element takes at least one byte, so a
    // forged count cannot make us allocate.
    std::optional<std::size_t> count() {
        const auto field = upTo(':');
        // "0" alone is a count, "00" and "05" are not.
        if (!field || field->empty() || (field->size() > 1 && field->front() == '0')) return std::nullopt;
        std::size_t n = 0;
        const auto result = std::from_chars(field->data(), field->data() + field->size(), n);
        // n is compared with the text after the colon, since upTo has already removed the field.
        if (result.ec != std::errc() || result.ptr != field->data() + field->size() || n > m_rest.size())
            return std::nullopt;
        return n;
    }

    std::optional<std::string> bytes() {
        const auto n = count();
        if (!n) return std::nullopt;
        // count() made sure that n bytes are there, so substr cannot come up short.
        std::string raw(m_rest.substr(0, *n));
        m_rest.remove_prefix(*n);
        return raw;
    }

    std::optional<PropertyListValue> array(std::size_t depth) {
        const auto n = count();
        if (!n) return std::nullopt;
        PropertyListValue::Array elements;
        for (std::size_t i = 0; i < *n; ++i) {
            // Going through value() with a greater depth puts every level under the nesting limit.
            auto element = value(depth + 1);
            if (!element) return std::nullopt;
            elements.push_back(std::move(*element));
        }
        return PropertyListValue(std::move(elements));
    }

    std::optional<PropertyListValue> dictionary(std::size_t depth) {
        const auto n = count();
        if (!n) return std::nullopt;
        PropertyListValue::Dictionary entries;
        for (std::size_t i = 0; i < *n; ++i) {
            auto key = bytes();
            // The last entry holds the largest key so far, so one comparison catches both a
            // duplicate and a key out of order.
            if (!key || (!entries.empty() && *key <= entries.rbegin()->first)) return std::nullopt;
            auto element = value(depth + 1);
            if (!element) return std::nullopt;
            // The key is known to belong at the end, so the hint spares the map a search.
            entries.emplace_hint(entries.end(), std::move(*key), std::move(*element));
        }
        return PropertyListValue(std::move(entries));
    }

    std::string_view m_rest;
};

}  // namespace

std::string encode(const PropertyListValue& value) {
    Writer writer;
    writer.value(value, 0);
    // A member of a local is not moved implicitly on return; without the move the whole text would
    // be copied.
    return std::move(writer.text);
}

std::optional<PropertyListValue> decode(std::string_view text) {
    Reader reader(text);
    if (!reader.literal(header)) return std::nullopt;
    auto value = reader.value(0);
    // Text left over after a complete value makes the whole input invalid.
    if (!value || !reader.atEnd()) return std::nullopt;
    return value;
}

}  // namespace beamwisp::PropertyListSerialization

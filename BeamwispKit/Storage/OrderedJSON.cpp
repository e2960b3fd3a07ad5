/*
 * Turns JSON bytes into OrderedJSON values and back while keeping member order, duplicate keys and
 * the spelling of numbers. parse runs a recursive-descent Parser whose methods share one byte
 * position: a value's method starts on its first byte and leaves the position just past its last,
 * and a failure throws ParseError with an offset. serialized walks a finished value with a Printer
 * that gathers the output in one string, compact or indented. Accessors and edits work on the
 * variant in m_value, whose alternative index doubles as the Kind, so the two orders must stay the
 * same.
 */
#include "BeamwispKit/Storage/OrderedJSON.hpp"

#include "BeamwispKit/Support/HashCombine.hpp"
#include "Foundation/HexDigit.hpp"
#include "Foundation/Text.hpp"

#include <algorithm>
#include <functional>

namespace beamwisp {
namespace {

// Deepest level parseValue accepts, with the outermost value at 0. So 512 arrays may nest, the
// innermost at level 511, while a value inside that one would be at level 512 and fails. The limit
// bounds the recursion and with it the stack the parser uses.
constexpr int maximumDepth = 511;

// JSON allows just these four as blanks; a form feed or a no-break space between tokens ends in an
// error.
bool isJSONWhitespace(std::uint8_t byte) { return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r'; }
bool isDigit(std::uint8_t byte) { return byte >= '0' && byte <= '9'; }

bool isHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Collected string bytes may hold ill-formed UTF-8; text is always well-formed.
std::string wellFormed(std::string bytes) {
    // ASCII is well-formed already, so it skips the round trip through code points.
    const bool ascii =
        std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<std::uint8_t>(c) < 0x80; });
    return ascii ? bytes : Text::utf8(Text::codePoints(bytes));
}

// One forward pass over the bytes; recursion only for nested values.
class Parser {
public:
    explicit Parser(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    OrderedJSON parseDocument() {
        static constexpr std::uint8_t byteOrderMark[] = {0xEF, 0xBB, 0xBF};
        // The mark is skipped by moving the position, not by trimming m_bytes, so error offsets
        // still count from the start of the input.
        if (m_bytes.size() >= 3 && std::equal(std::begin(byteOrderMark), std::end(byteOrderMark), m_bytes.begin()))
            m_position = 3;
        skipWhitespace();
        OrderedJSON value = parseValue(0);
        skipWhitespace();
        // A document holds one value: `{} {}` stops here with offset 3, at the second opening
        // brace.
        if (!atEnd()) fail("Unexpected text after the end");
        return value;
    }

private:
    bool atEnd() const { return m_position >= m_bytes.size(); }
    // Unchecked read: callers test atEnd() first or are reached only when a byte is known to be
    // there.
    std::uint8_t current() const { return m_bytes[m_position]; }

    [[noreturn]] void fail(const char* reason) const { fail(reason, m_position); }
    [[noreturn]] void fail(const char* reason, std::size_t offset) const {
        throw OrderedJSON::ParseError(static_cast<std::int64_t>(offset), reason);
    }

    void skipWhitespace() {
        while (!atEnd() && isJSONWhitespace(current())) ++m_position;
    }

    OrderedJSON parseValue(int depth) {
        if (depth > maximumDepth) fail("Nested too deeply");
        if (atEnd()) fail("Unexpected end");
        switch (current()) {
        case '"': return OrderedJSON::string(parseString());
        case '[': return parseArray(depth);
        case '{': return parseObject(depth);
        case 't': return parseWord("true", OrderedJSON::boolean(true));
        case 'f': return parseWord("false", OrderedJSON::boolean(false));
        case 'n': return parseWord("null", OrderedJSON::null());
        // Whatever starts no other value goes to the number reader, which refuses a byte that is
        // neither a minus nor a digit with "Unknown value". The `]` in `[1,]` is refused this way
        // too.
        default: return parseNumber();
        }
    }

    OrderedJSON parseWord(std::string_view word, OrderedJSON value) {
        const auto rest = m_bytes.subspan(m_position);
        // Compares just the word's own length; in `truex` the word matches and the `x` is left for
        // the caller, which rejects it.
        if (rest.size() < word.size() || !std::equal(word.begin(), word.end(), rest.begin())) fail("Unknown value");
        m_position += word.size();
        return value;
    }

    OrderedJSON parseObject(int depth) {
        ++m_position;
        skipWhitespace();
        OrderedJSON::Object members;
        // The empty object is settled before the loop, since every round of the loop demands a
        // key. For the same reason a comma right before the closing brace fails with "Expected a
        // key".
        if (!atEnd() && current() == '}') {
            ++m_position;
            return OrderedJSON::object(std::move(members));
        }
        while (true) {
            skipWhitespace();
            if (atEnd() || current() != '"') fail("Expected a key");
            std::string key = parseString();
            skipWhitespace();
            if (atEnd() || current() != ':') fail("Expected \u201C:\u201D");
            ++m_position;
            skipWhitespace();
            // A repeated key is appended like any other, so printing can give it back. The nested
            // value gets one level more, which parseValue checks against maximumDepth.
            members.push_back({std::move(key), parseValue(depth + 1)});
            if (closesContainer('}', "Expected \u201C,\u201D or \u201C}\u201D"))
                return OrderedJSON::object(std::move(members));
        }
    }

    OrderedJSON parseArray(int depth) {
        ++m_position;
        skipWhitespace();
        OrderedJSON::Array elements;
        // The one place where `]` may come without an element before it; in the loop parseValue
        // runs first.
        if (!atEnd() && current() == ']') {
            ++m_position;
            return OrderedJSON::array(std::move(elements));
        }
        while (true) {
            skipWhitespace();
            elements.push_back(parseValue(depth + 1));
            if (closesContainer(']', "Expected \u201C,\u201D or \u201C]\u201D"))
                return OrderedJSON::array(std::move(elements));
        }
    }

    // After a member or element: true at the closing bracket, false at a comma.
    bool closesContainer(std::uint8_t closing, const char* otherwise) {
        skipWhitespace();
        if (atEnd()) fail("Unexpected end");
        const std::uint8_t byte = current();
        ++m_position;
        if (byte == ',') return false;
        if (byte == closing) return true;
        // The byte has been consumed by now, so the offset steps back one to point at it.
        fail(otherwise, m_position - 1);
    }

    // Gathers raw bytes and decoded escapes in one buffer and makes the UTF-8 well-formed once, at
    // the closing quote, because a multi-byte character is complete only after its last byte is
    // in. Expects the position on the opening quote and leaves it past the closing one.
    std::string parseString() {
        ++m_position;
        std::string bytes;
        while (true) {
            if (atEnd()) fail("Unterminated string", m_bytes.size());
            const std::uint8_t byte = current();
            if (byte == '"') {
                ++m_position;
                return wellFormed(std::move(bytes));
            }
            // A raw newline or tab has to be written as an escape. Bytes from 0x80 up pass, and
            // since multi-byte UTF-8 sequences use only such bytes, no part of one is taken for a
            // quote or a backslash.
            if (byte < 0x20) fail("Control character in a string");
            if (byte == '\\') {
                appendEscape(bytes);
            } else {
                bytes.push_back(static_cast<char>(byte));
                ++m_position;
            }
        }
    }

    void appendEscape(std::string& bytes) {
        // The position still stands on the backslash, so the byte after it must exist before it is
        // read.
        if (m_position + 1 >= m_bytes.size()) fail("Unterminated string", m_bytes.size());
        const std::uint8_t escaped = m_bytes[m_position + 1];
        m_position += 2;
        switch (escaped) {
        case '"': bytes.push_back('"'); return;
        case '\\': bytes.push_back('\\'); return;
        case '/': bytes.push_back('/'); return;
        case 'b': bytes.push_back('\b'); return;
        case 'f': bytes.push_back('\f'); return;
        case 'n': bytes.push_back('\n'); return;
        case 'r': bytes.push_back('\r'); return;
        case 't': bytes.push_back('\t'); return;
        case 'u': bytes += Text::utf8(parseUnicodeEscape()); return;
        default: fail("Bad escape");
        }
    }

    // The position is just past "\u". A high surrogate takes a directly following escaped low
    // surrogate as its partner; any surrogate left without a partner reads as U+FFFD. An escape
    // after a high surrogate that is no low surrogate is left to be read as a character of its own.
    char32_t parseUnicodeEscape() {
        const char32_t unit = readHexUnit();
        if (isHighSurrogate(unit) && m_bytes.size() - m_position >= 6 && m_bytes[m_position] == '\\' &&
            m_bytes[m_position + 1] == 'u') {
            const std::size_t partnerStart = m_position;
            m_position += 2;
            const char32_t partner = readHexUnit();
            if (isLowSurrogate(partner)) return 0x10000 + (unit - 0xD800) * 1024 + (partner - 0xDC00);
            m_position = partnerStart;
        }
        return isHighSurrogate(unit) || isLowSurrogate(unit) ? U'\uFFFD' : unit;
    }

    // Reads four hex digits, most significant first: `00e9` builds up as 0, 0, 14, 14 * 16 + 9 =
    // 233. The position moves only after all four are good, so a failure carries the offset where
    // the digits begin.
    char32_t readHexUnit() {
        if (m_bytes.size() - m_position < 4) fail("Bad \\u escape");
        char32_t unit = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            const int digit = hexDigitValue(static_cast<char>(m_bytes[m_position + i]));
            if (digit < 0) fail("Bad \\u escape");
            unit = unit * 16 + static_cast<char32_t>(digit);
        }
        m_position += 4;
        return unit;
    }

    // Checks the number's shape without converting it and keeps the matched bytes, so `1.50` or a
    // number too large for a double survives as written.
    OrderedJSON parseNumber() {
        const std::size_t start = m_position;
        if (current() == '-') ++m_position;
        if (atEnd() || !isDigit(current())) fail("Unknown value");
        // A leading zero stands alone: in `012` the number ends after the `0`, and the caller
        // rejects the `1`.
        if (current() == '0') {
            ++m_position;
        } else {
            skipDigits();
        }
        if (!atEnd() && current() == '.') {
            ++m_position;
            requireDigits();
        }
        if (!atEnd() && (current() == 'e' || current() == 'E')) {
            ++m_position;
            if (!atEnd() && (current() == '+' || current() == '-')) ++m_position;
            requireDigits();
        }
        const auto text = m_bytes.subspan(start, m_position - start);
        return OrderedJSON::number(std::string(text.begin(), text.end()));
    }

    void skipDigits() {
        while (!atEnd() && isDigit(current())) ++m_position;
    }

    // At least one digit must follow a point or an exponent, so `1.` and `1e+` fail here.
    void requireDigits() {
        if (atEnd() || !isDigit(current())) fail("Bad number");
        skipDigits();
    }

    std::span<const std::uint8_t> m_bytes;
    std::size_t m_position = 0;
};

// Escapes what JSON demands, namely the quote, the backslash and bytes below 0x20, plus slashes on
// request. Other bytes, UTF-8 included, go out unchanged.
void writeQuoted(std::string& out, std::string_view text, bool escapeSlashes) {
    static constexpr char hexDigits[] = "0123456789abcdef";
    out.push_back('"');
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\f': out += "\\f"; break;
        case '\r': out += "\\r"; break;
        case '/': out += escapeSlashes ? "\\/" : "/"; break;
        default:
            if (static_cast<std::uint8_t>(c) < 0x20) {
                out += "\\u00";
                out.push_back(hexDigits[c >> 4]);
                out.push_back(hexDigits[c & 0xF]);
            } else {
                out.push_back(c);
            }
        }
    }
    out.push_back('"');
}

// Appends a value to m_out depth first. The style is held by reference and must outlive the
// printer; take() moves the text out, so it comes last.
class Printer {
public:
    explicit Printer(const OrderedJSON::PrintStyle& style) : m_style(style) {}

    void write(const OrderedJSON& value, std::size_t level) {
        switch (value.kind()) {
        case OrderedJSON::Kind::object: writeObject(*value.objectValue(), level); break;
        case OrderedJSON::Kind::array: writeArray(*value.arrayValue(), level); break;
        case OrderedJSON::Kind::string: writeQuoted(m_out, *value.stringValue(), m_style.escapeSlashes); break;
        case OrderedJSON::Kind::number: m_out += *value.numberText(); break;
        case OrderedJSON::Kind::boolean: m_out += *value.boolValue() ? "true" : "false"; break;
        case OrderedJSON::Kind::null: m_out += "null"; break;
        }
    }

    std::string take() { return std::move(m_out); }

private:
    bool pretty() const { return !m_style.indent.empty(); }

    void writeObject(const OrderedJSON::Object& members, std::size_t level) {
        // Sorting pointers leaves the value itself in its own order and copies no member.
        std::vector<const OrderedJSON::Member*> order;
        order.reserve(members.size());
        for (const auto& member : members) order.push_back(&member);
        if (m_style.sortedKeys)
            std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->key < b->key; });
        writeContainer('{', '}', order, level, [&](const OrderedJSON::Member* member) {
            writeQuoted(m_out, member->key, m_style.escapeSlashes);
            // The style's colon counts in pretty output only; with an empty indent a bare `:` is
            // written.
            m_out += pretty() ? m_style.colon : std::string_view(":");
            write(member->value, level + 1);
        });
    }

    void writeArray(const OrderedJSON::Array& elements, std::size_t level) {
        writeContainer('[', ']', elements, level, [&](const OrderedJSON& element) { write(element, level + 1); });
    }

    // The comma goes before each item but the first, so none trails. `level` is the depth of the
    // brackets, and items sit one deeper: with a two-space indent `[1]` takes three lines, the
    // middle one indented by two, while an empty container stays `[]`.
    template <class Items, class WriteItem>
    void writeContainer(char open, char close, const Items& items, std::size_t level, WriteItem writeItem) {
        m_out.push_back(open);
        bool first = true;
        for (const auto& item : items) {
            if (!first) m_out.push_back(',');
            first = false;
            newLine(level + 1);
            writeItem(item);
        }
        if (!items.empty()) newLine(level);
        m_out.push_back(close);
    }

    void newLine(std::size_t level) {
        if (!pretty()) return;
        m_out.push_back('\n');
        for (std::size_t i = 0; i < level; ++i) m_out += m_style.indent;
    }

    const OrderedJSON::PrintStyle& m_style;
    std::string m_out;
};

// Follows the same data as operator==, so equal values hash equally: members in order and numbers
// by their text, which makes `1.0` and `1.00` different values. Feeding the kind first tells the
// string "1" from the number 1.
void feedHash(std::size_t& seed, const OrderedJSON& value) {
    hashCombine(seed, static_cast<std::size_t>(value.kind()));
    const std::hash<std::string> hashText;
    switch (value.kind()) {
    case OrderedJSON::Kind::object:
        for (const auto& member : *value.objectValue()) {
            hashCombine(seed, hashText(member.key));
            feedHash(seed, member.value);
        }
        break;
    case OrderedJSON::Kind::array:
        // Without the count, `[[1],2]` and `[[1,2]]` would feed the same sequence.
        hashCombine(seed, value.arrayValue()->size());
        for (const auto& element : *value.arrayValue()) feedHash(seed, element);
        break;
    case OrderedJSON::Kind::string: hashCombine(seed, hashText(*value.stringValue())); break;
    case OrderedJSON::Kind::number: hashCombine(seed, hashText(*value.numberText())); break;
    case OrderedJSON::Kind::boolean: hashCombine(seed, *value.boolValue() ? 1 : 0); break;
    case OrderedJSON::Kind::null: break;
    }
}

}  // namespace

// Index 5 is Null. A plain default would pick the variant's first alternative, an empty object.
OrderedJSON::OrderedJSON() : m_value(std::in_place_index<5>) {}
OrderedJSON::OrderedJSON(Storage value) : m_value(std::move(value)) {}

OrderedJSON OrderedJSON::object() { return object(Object()); }
OrderedJSON OrderedJSON::array() { return array(Array()); }
OrderedJSON OrderedJSON::object(Object members) {
    return OrderedJSON(Storage(std::in_place_index<0>, std::move(members)));
}
OrderedJSON OrderedJSON::array(Array elements) {
    return OrderedJSON(Storage(std::in_place_index<1>, std::move(elements)));
}
OrderedJSON OrderedJSON::string(std::string text) {
    return OrderedJSON(Storage(std::in_place_index<2>, std::move(text)));
}
OrderedJSON OrderedJSON::number(std::string text) {
    return OrderedJSON(Storage(std::in_place_index<3>, Number{std::move(text)}));
}
OrderedJSON OrderedJSON::boolean(bool value) { return OrderedJSON(Storage(std::in_place_index<4>, value)); }

OrderedJSON OrderedJSON::parse(std::string_view text) {
    return parse(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// Strings and number texts are copied out of the input, so it need not outlive the call.
OrderedJSON OrderedJSON::parse(std::span<const std::uint8_t> data) { return Parser(data).parseDocument(); }

std::string OrderedJSON::serialized(std::string_view indent) const {
    return serialized(PrintStyle{.indent = std::string(indent), .colon = ": "});
}

std::string OrderedJSON::serialized(const PrintStyle& style) const {
    Printer printer(style);
    printer.write(*this, 0);
    return printer.take();
}

// Searches from the front, so a lookup takes time in proportion to the member count. The pointer
// leads into this value; do not keep it across a change to the object.
const OrderedJSON* OrderedJSON::operator[](std::string_view key) const {
    const Object* members = objectValue();
    if (!members) return nullptr;
    const auto found = std::find_if(members->begin(), members->end(), [&](const Member& m) { return m.key == key; });
    return found == members->end() ? nullptr : &found->value;
}

const OrderedJSON::Object* OrderedJSON::objectValue() const { return std::get_if<Object>(&m_value); }
const OrderedJSON::Array* OrderedJSON::arrayValue() const { return std::get_if<Array>(&m_value); }
const std::string* OrderedJSON::stringValue() const { return std::get_if<std::string>(&m_value); }
const bool* OrderedJSON::boolValue() const { return std::get_if<bool>(&m_value); }

const std::string* OrderedJSON::numberText() const {
    const Number* number = std::get_if<Number>(&m_value);
    return number ? &number->text : nullptr;
}

// Later duplicates of the key stay untouched; the one replaced is the one operator[] finds. An
// append may reallocate the members and so invalidate pointers into them.
void OrderedJSON::set(std::string_view key, OrderedJSON value) {
    Object* members = std::get_if<Object>(&m_value);
    if (!members) return;
    const auto found = std::find_if(members->begin(), members->end(), [&](const Member& m) { return m.key == key; });
    if (found != members->end()) {
        found->value = std::move(value);
    } else {
        members->push_back({std::string(key), std::move(value)});
    }
}

void OrderedJSON::remove(std::string_view key) {
    Object* members = std::get_if<Object>(&m_value);
    if (!members) return;
    std::erase_if(*members, [&](const Member& m) { return m.key == key; });
}

}  // namespace beamwisp

std::size_t std::hash<beamwisp::OrderedJSON>::operator()(const beamwisp::OrderedJSON& value) const noexcept {
    std::size_t seed = 0;
    beamwisp::feedHash(seed, value);
    return seed;
}

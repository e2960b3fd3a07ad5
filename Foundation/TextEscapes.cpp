#include "Foundation/Text.hpp"

#include <cstdio>

// Escaping, apart from the rules that need ICU's property tables: the command-line tool escapes
// the controls in what it prints without loading ICU.
namespace beamwisp::Text {
namespace {

void appendEscape(std::string& out, char32_t c) {
    switch (c) {
    case '\t': out += "\\t"; return;
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    default: break;
    }
    char escape[16];
    std::snprintf(escape, sizeof escape, "\\u{%02X}", static_cast<unsigned>(c));
    out += escape;
}

}  // namespace

bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

std::string escaping(std::string_view text, bool (*escapes)(char32_t)) {
    std::string out;
    out.reserve(text.size());
    for (const char32_t c : codePoints(text)) {
        if (escapes(c))
            appendEscape(out, c);
        else
            out += utf8(c);
    }
    return out;
}

std::string escapingControls(std::string_view text) { return escaping(text, isControl); }

}  // namespace beamwisp::Text

/*
 * Takes a URL apart by cutting at its delimiters: the scheme first, then the fragment and query
 * from the end, then the authority, leaving the path. Each part is checked against its permitted
 * characters before anything is decoded, because the decoder does no bounds checks of its own. The
 * query is stored still encoded, and queryItems decodes it only after splitting.
 */
#include "BeamwispKit/Remote/URLComponents.hpp"

#include "BeamwispKit/Support/Splitting.hpp"
#include "Foundation/HexDigit.hpp"

#include <algorithm>

namespace beamwisp {
namespace {

// Plain ASCII ranges, since std::isalpha depends on the locale and is undefined for negative char
// values.
bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isUnreserved(char c) { return isAlpha(c) || isDigit(c) || c == '-' || c == '.' || c == '_' || c == '~'; }
bool isSubDelimiter(char c) { return std::string_view("!$&'()*+,;=").find(c) != std::string_view::npos; }

// Every character is allowed by `allowed`, or starts a "%" and two hexadecimal digits.
template <typename Allowed>
bool isEncoded(std::string_view text, Allowed allowed) {
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (text[index] == '%') {
            // Both digits must lie inside the text: "%4" has size 2, so index 0 + 2 fails, while
            // "%41" passes.
            if (index + 2 >= text.size() || hexDigitValue(text[index + 1]) < 0 || hexDigitValue(text[index + 2]) < 0)
                return false;
            // Skips the two digits; the loop's own increment skips the "%".
            index += 2;
        } else if (!allowed(text[index])) {
            return false;
        }
    }
    return true;
}

bool isPathCharacter(char c) { return isUnreserved(c) || isSubDelimiter(c) || c == ':' || c == '@' || c == '/'; }
bool isQueryCharacter(char c) { return isPathCharacter(c) || c == '?'; }
bool isUserInfoCharacter(char c) { return isUnreserved(c) || isSubDelimiter(c) || c == ':'; }
// Leaves out ":" and brackets. "[::1]" already fails in hostOf, where the text after its first
// colon is no number.
bool isHostCharacter(char c) { return isUnreserved(c) || isSubDelimiter(c); }

bool isScheme(std::string_view text) {
    return !text.empty() && isAlpha(text.front()) && std::all_of(text.begin(), text.end(), [](char c) {
        return isAlpha(c) || isDigit(c) || c == '+' || c == '-' || c == '.';
    });
}

// Only called on text that isEncoded checked.
std::string percentDecoded(std::string_view text) {
    std::string result;
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (text[index] == '%') {
            // "%2F" gives 2 * 16 + 15 = 47, which is "/". Each escape yields one byte, and the
            // bytes are not checked to form valid UTF-8.
            result += static_cast<char>(hexDigitValue(text[index + 1]) * 16 + hexDigitValue(text[index + 2]));
            index += 2;
        } else {
            result += text[index];
        }
    }
    return result;
}

// "user@host:port" to the host, or absent when a part holds what it may not.
std::optional<std::string> hostOf(std::string_view authority) {
    // Cuts at the last "@"; an earlier one stays in the user information, where it is not allowed,
    // so "a@b@host" is refused.
    const std::size_t at = authority.rfind('@');
    if (at != std::string_view::npos) {
        if (!isEncoded(authority.substr(0, at), isUserInfoCharacter)) return std::nullopt;
        authority.remove_prefix(at + 1);
    }
    const std::size_t colon = authority.find(':');
    if (colon != std::string_view::npos) {
        const std::string_view port = authority.substr(colon + 1);
        // An empty port, as in "host:", passes because all_of holds for an empty range.
        if (!std::all_of(port.begin(), port.end(), isDigit)) return std::nullopt;
        authority = authority.substr(0, colon);
    }
    if (!isEncoded(authority, isHostCharacter)) return std::nullopt;
    // Decoded only after the cuts, so an encoded "%3A" is not taken for the port's colon.
    return percentDecoded(authority);
}

}  // namespace

std::optional<URLComponents> URLComponents::parse(std::string_view url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || !isScheme(url.substr(0, colon))) return std::nullopt;
    URLComponents components;
    components.scheme = std::string(url.substr(0, colon));
    std::string_view rest = url.substr(colon + 1);

    // The fragment goes first because it may contain "?": "x:a#b?c" has no query. It is checked,
    // then dropped.
    if (const std::size_t hash = rest.find('#'); hash != std::string_view::npos) {
        if (!isEncoded(rest.substr(hash + 1), isQueryCharacter)) return std::nullopt;
        rest = rest.substr(0, hash);
    }
    if (const std::size_t question = rest.find('?'); question != std::string_view::npos) {
        const std::string_view query = rest.substr(question + 1);
        if (!isEncoded(query, isQueryCharacter)) return std::nullopt;
        components.query = std::string(query);
        rest = rest.substr(0, question);
    }
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        // A missing "/" gives npos, the largest value, so min turns it into the end of the text.
        const std::size_t slash = std::min(rest.find('/'), rest.size());
        components.host = hostOf(rest.substr(0, slash));
        if (!components.host) return std::nullopt;
        rest.remove_prefix(slash);
    }
    if (!isEncoded(rest, isPathCharacter)) return std::nullopt;
    components.path = percentDecoded(rest);
    return components;
}

std::vector<URLComponents::QueryItem> URLComponents::queryItems() const {
    std::vector<QueryItem> items;
    if (!query) return items;
    // Splitting before decoding keeps an encoded "&" inside its value: "a=1%262" is one item with
    // value "1&2". Decoding relies on the query having only complete escapes, as parse ensures.
    for (const std::string_view item : splitOmittingEmpty(*query, "&")) {
        // "a=b=c" gives the value "b=c"; "a=" gives an empty value, "a" none.
        const std::size_t equals = item.find('=');
        if (equals == std::string_view::npos) {
            items.push_back({percentDecoded(item), std::nullopt});
        } else {
            items.push_back({percentDecoded(item.substr(0, equals)), percentDecoded(item.substr(equals + 1))});
        }
    }
    return items;
}

}  // namespace beamwisp

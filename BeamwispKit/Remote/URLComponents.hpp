#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace beamwisp {

// A URL split into its parts as RFC 3986 reads it: scheme ":" ["//" authority] path ["?" query]
// ["#" fragment], with the authority's user information and port stripped from the host.
struct URLComponents {
    struct QueryItem {
        std::string name;                  // percent-decoded
        std::optional<std::string> value;  // percent-decoded; absent for an item without "="
        friend bool operator==(const QueryItem&, const QueryItem&) = default;
    };

    std::string scheme;                // as written
    std::optional<std::string> host;   // percent-decoded; absent without an authority
    std::string path;                  // percent-decoded
    std::optional<std::string> query;  // as written, still percent-encoded

    // Absent for text that is no URL: no scheme, a character RFC 3986 does not allow where it
    // stands (spaces and non-ASCII included), a "%" without two hexadecimal digits, a port that
    // is not a number, or an IP-literal host.
    static std::optional<URLComponents> parse(std::string_view url);

    // The query split at "&" (empty items dropped), each item at its first "="; "+" stays "+" (this
    // is no form data).
    std::vector<QueryItem> queryItems() const;

    friend bool operator==(const URLComponents&, const URLComponents&) = default;
};

}  // namespace beamwisp

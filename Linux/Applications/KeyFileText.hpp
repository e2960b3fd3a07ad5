#pragma once

#include <string_view>

// Small text rules shared by the readers of desktop entries and icon themes (both "key files").
namespace beamwisp::KeyFileText {

// Without the spaces and tabs around it (and a carriage return at the end).
inline std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// A name that stays one file in its folder: not empty, no "/" or NUL, no leading dot, at most
// 255 bytes.
inline bool isPlainName(std::string_view name) {
    return !name.empty() && name.front() != '.' && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos && name.size() <= 255;
}

}  // namespace beamwisp::KeyFileText

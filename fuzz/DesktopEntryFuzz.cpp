// Reading a desktop entry file never fails other than by giving nothing, whatever its text and
// whatever the language asked for (the input's first line).
#include "FuzzCheck.hpp"
#include "Linux/Applications/DesktopEntries.hpp"

#include <cstdint>

using beamwisp::DesktopEntries;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzzText(data, size);
    const auto newline = input.find('\n');
    const std::string_view language = input.substr(0, newline);
    const std::string_view text = newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1);
    const auto entry = DesktopEntries::parse(text, "/usr/share/applications/fuzz.desktop", language);
    if (!entry) return 0;
    require(entry->file == "/usr/share/applications/fuzz.desktop", "the entry names its file");
    require(entry->name.size() <= text.size() && entry->icon.size() <= text.size(), "values come from the text");
    return 0;
}

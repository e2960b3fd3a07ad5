/*
 * Turns application ids into sorted menu lists and filters them by typed text. Ids pass through a
 * caller-supplied entry lookup, which drops this program and entries that are missing or hidden.
 * installed() reuses list() by giving it a lookup over its own entries, so both follow the same
 * rules.
 */
#include "Beamwisp/Services/RunningApps/RunningApps.hpp"

#include "Foundation/Text.hpp"

#include <algorithm>
#include <set>

namespace beamwisp::RunningApps {

namespace {

template <typename Item, typename Key>
void sortByName(std::vector<Item>& items, Key key, const Locale& locale) {
    std::stable_sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
        return Text::localizedCaseInsensitiveCompare(key(a), key(b), locale) < 0;
    });
}

}  // namespace

std::vector<Instance> instances(const std::vector<std::string>& running, const EntryLookup& entry,
                                std::string_view ownID, const Locale& locale) {
    std::vector<Instance> found;
    for (const auto& id : running) {
        if (id.empty() || id == ownID) continue;
        const auto desktop = entry(id);
        if (!desktop || desktop->noDisplay) continue;
        // The displayed name falls back to the id but the sort name stays empty, so nameless
        // instances are ordered by the empty string, not by their id.
        found.push_back({{id, desktop->name.empty() ? id : desktop->name}, desktop->name});
    }
    sortByName(
        found, [](const Instance& instance) -> const std::string& { return instance.sortName; }, locale);
    return found;
}

std::vector<App> list(const std::vector<std::string>& running, const EntryLookup& entry, std::string_view ownID,
                      const Locale& locale) {
    std::vector<App> apps;
    // The views point into `running`, which outlives the set and is not changed here.
    std::set<std::string_view> taken;
    for (const auto& id : running) {
        if (id.empty() || id == ownID || taken.count(id)) continue;
        const auto desktop = entry(id);
        if (!desktop || desktop->noDisplay) continue;
        taken.insert(id);
        apps.push_back({id, desktop->name.empty() ? id : desktop->name});
    }
    sortByName(
        apps, [](const App& app) -> const std::string& { return app.name; }, locale);
    return apps;
}

std::vector<App> installed(const std::vector<std::pair<std::string, DesktopEntry>>& entries, std::string_view ownID,
                           const Locale& locale) {
    std::vector<std::string> ids;
    ids.reserve(entries.size());
    for (const auto& [id, entry] : entries) ids.push_back(id);
    return list(
        ids,
        [&entries](std::string_view id) -> std::optional<DesktopEntry> {
            // A binary search, so `entries` must be sorted by id in plain byte order; otherwise
            // present ids could be missed and their applications left out.
            const auto found =
                std::lower_bound(entries.begin(), entries.end(), id,
                                 [](const auto& entry, std::string_view key) { return entry.first < key; });
            if (found == entries.end() || found->first != id) return std::nullopt;
            return found->second;
        },
        ownID, locale);
}

std::vector<App> matching(const std::vector<App>& apps, std::string_view typed) {
    std::vector<std::string> words;
    std::u32string word;
    // The added space ends the last word, so the loop needs no separate step after it: "Fire fox"
    // gives "fire" and "fox".
    for (const char32_t c : Text::codePoints(Text::lowercased(typed)) + U' ') {
        if (!Text::isWhitespaceOrNewline(c)) {
            word += c;
        } else if (!word.empty()) {
            words.push_back(Text::utf8(word));
            word.clear();
        }
    }
    std::vector<App> found;
    for (const auto& app : apps) {
        // The line break keeps a word from matching across the end of the name and the start of
        // the id, since words hold no white space. For name "Maps" and id "org.maps", "sorg" finds
        // nothing.
        const std::string searched = Text::lowercased(app.name) + '\n' + Text::lowercased(app.bundleID);
        // With no words this holds for every application, which is how blank text keeps the whole
        // list.
        if (std::all_of(words.begin(), words.end(),
                        [&](const std::string& each) { return searched.find(each) != std::string::npos; }))
            found.push_back(app);
    }
    return found;
}

}  // namespace beamwisp::RunningApps

/*
 * Converts the automation setup to and from JSON and works out which readings and folders it
 * needs. Decoding runs from decode through fromJSON to readList, which splits each list into
 * readable elements and unreadable ones with their positions. Encoding runs from encoded through
 * toJSON to listJSON, which weaves both back together. The two directions must agree on what a
 * position means: the number of readable elements that stood before.
 */
#include "BeamwispKit/Automation/AutomationConfig.hpp"

#include "BeamwispKit/Automation/AutomationCoding.hpp"
#include "BeamwispKit/Automation/FolderNames.hpp"
#include "BeamwispKit/Storage/JSONCoding.hpp"
#include "BeamwispKit/Support/HashCombine.hpp"

namespace beamwisp {
namespace {

constexpr std::string_view versionKey = "version";
constexpr std::string_view rulesKey = "rules";
constexpr std::string_view appsKey = "apps";
constexpr std::string_view processesKey = "processes";
constexpr std::string_view foldersKey = "folders";

using UnreadableElement = AutomationConfig::UnreadableElement;

// The elements in order, each unreadable one after as many readable ones as stood before it.
template <typename Element>
OrderedJSON listJSON(const std::vector<Element>& elements, const std::vector<UnreadableElement>& unreadable) {
    OrderedJSON::Array stored;
    // This cursor only moves forward, so the unreadable elements must be in ascending order of
    // position, as readList leaves them.
    auto kept = unreadable.begin();
    for (std::size_t index = 0; index < elements.size(); ++index) {
        // For a stored list A, x, B, y with x and y unreadable, the positions are 1 and 2. At
        // index 0 only A is written, at index 1 x goes before B, and y is left for the loop below.
        for (; kept != unreadable.end() && kept->position <= index; ++kept) stored.push_back(kept->json);
        stored.push_back(elements[index].toJSON());
    }
    // Also catches elements whose position lies past the end of a list that has become shorter, so
    // they are still written.
    for (; kept != unreadable.end(); ++kept) stored.push_back(kept->json);
    return OrderedJSON::array(std::move(stored));
}

// The element in the form that encoding gives it, keys sorted at every level: kept so, a decoded
// configuration equals the one decoded from what it encodes.
OrderedJSON storedForm(const OrderedJSON& element) {
    return JSONCoding::read(JSONCoding::write(element, {.sortedKeys = true}));
}

// The elements of the list under `key`: those that can be read, and the others in their stored
// form.
template <typename Element>
void readList(const OrderedJSON& object, std::string_view key, std::vector<Element>& readable,
              std::vector<UnreadableElement>& unreadable) {
    const OrderedJSON* list = object[key];
    const OrderedJSON::Array* elements = list ? list->arrayValue() : nullptr;
    // A missing list and a value that is no array both end here, leaving the two vectors as they
    // were.
    if (!elements) return;
    for (const OrderedJSON& element : *elements) {
        try {
            readable.push_back(Element::fromJSON(element));
        } catch (const JSONDecodingError&) {
            // A failed fromJSON adds nothing to the readable elements, so their count is exactly
            // this element's position.
            unreadable.push_back({readable.size(), storedForm(element)});
        }
    }
}

std::int64_t readVersion(const OrderedJSON& object) {
    const OrderedJSON* version = object[versionKey];
    // An absent or unreadable version falls back instead of throwing, so that it doesn't cost the
    // caller the lists.
    if (!version) return AutomationConfig::currentVersion;
    try {
        return JSONCoding::readInteger(*version);
    } catch (const JSONDecodingError&) {
        return AutomationConfig::currentVersion;
    }
}

}  // namespace

// The unreadable elements start out empty. Rebuilding a decoded configuration from its four lists
// therefore drops them from the next save unless they are copied over too.
AutomationConfig::AutomationConfig(std::vector<Rule> rules, std::vector<WatchedApp> apps,
                                   std::vector<WatchedProcess> processes, std::vector<WatchedFolder> folders)
    : rules(std::move(rules)),
      apps(std::move(apps)),
      processes(std::move(processes)),
      folders(std::move(folders)) {}

SystemSignals AutomationConfig::signals() const {
    SystemSignals needed;
    // There is no check for enabled here; leaving out disabled rules rests on Rule::signals().
    for (const Rule& rule : rules) needed.merge(rule.signals());
    if (!apps.empty()) needed.insert(SystemSignal::apps);
    if (!processes.empty()) needed.insert(SystemSignal::processes);
    if (!folders.empty()) needed.insert(SystemSignal::folders);
    return needed;
}

std::set<std::string> AutomationConfig::watchedFolderPaths() const {
    std::set<std::string> paths;
    // Standardizing before the insert lets the set merge different spellings that standardize to
    // the same path.
    for (const WatchedFolder& folder : folders) paths.insert(FolderNames::standardize(folder.path));
    for (const Rule& rule : rules) {
        if (!rule.enabled) continue;
        for (const Condition& condition : rule.conditions) {
            // The pointer is null for conditions of another kind, which are passed over.
            const auto* busy = condition.as<Condition::FolderBusy>();
            if (busy && !busy->path.empty()) paths.insert(FolderNames::standardize(busy->path));
        }
    }
    return paths;
}

bool AutomationConfig::isEmpty() const { return rules.empty() && apps.empty() && processes.empty() && folders.empty(); }

OrderedJSON AutomationConfig::toJSON() const {
    // Writes the version that was read, not currentVersion, so loading and saving keeps a later
    // version's number.
    return JSONObjectWriter(AutomationCoding::noDates)
        .integer(versionKey, version)
        .value(rulesKey, listJSON(rules, unreadable.rules))
        .value(appsKey, listJSON(apps, unreadable.apps))
        .value(processesKey, listJSON(processes, unreadable.processes))
        .value(foldersKey, listJSON(folders, unreadable.folders))
        .json();
}

AutomationConfig AutomationConfig::fromJSON(const OrderedJSON& json) {
    if (!json.isObject()) {
        throw JSONDecodingError::typeMismatch("Expected to decode Dictionary<String, Any> but found another value.");
    }
    AutomationConfig config;
    config.version = readVersion(json);
    readList(json, rulesKey, config.rules, config.unreadable.rules);
    readList(json, appsKey, config.apps, config.unreadable.apps);
    readList(json, processesKey, config.processes, config.unreadable.processes);
    readList(json, foldersKey, config.folders, config.unreadable.folders);
    return config;
}

std::optional<Data> AutomationConfig::encoded() const {
    try {
        // Sorted keys make the bytes independent of the order in which members were added.
        return JSONCoding::writeData(toJSON(), {.sortedKeys = true});
    } catch (const JSONEncodingError&) {
        return std::nullopt;
    }
}

AutomationConfig AutomationConfig::decode(const std::optional<Data>& data) {
    if (!data) return {};
    try {
        // Parsing and conversion share one try block, so broken JSON and a value that is no object
        // end in the same empty configuration.
        return fromJSON(JSONCoding::read(*data));
    } catch (const JSONDecodingError&) {
        return {};
    }
}

}  // namespace beamwisp

std::size_t std::hash<beamwisp::AutomationConfig>::operator()(const beamwisp::AutomationConfig& config) const noexcept {
    const auto& unreadable = config.unreadable;
    // Takes in the unreadable elements as well, matching the equality, which tells apart
    // configurations that differ only in those.
    return beamwisp::combinedHash(config.version, config.rules, config.apps, config.processes, config.folders,
                                  unreadable.rules, unreadable.apps, unreadable.processes, unreadable.folders);
}

std::size_t std::hash<beamwisp::AutomationConfig::UnreadableElement>::operator()(
    const beamwisp::AutomationConfig::UnreadableElement& element) const noexcept {
    return beamwisp::combinedHash(element.position, element.json);
}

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

template <typename Element>
OrderedJSON listJSON(const std::vector<Element>& elements) {
    OrderedJSON::Array stored;
    for (const Element& element : elements) stored.push_back(element.toJSON());
    return OrderedJSON::array(std::move(stored));
}

// The elements of the list under `key` that can be read, in order; an element that cannot is
// stepped over.
template <typename Element>
std::vector<Element> readableElements(const OrderedJSON& object, std::string_view key) {
    const OrderedJSON* list = object[key];
    const OrderedJSON::Array* elements = list ? list->arrayValue() : nullptr;
    std::vector<Element> result;
    if (!elements) return result;
    for (const OrderedJSON& element : *elements) {
        try {
            result.push_back(Element::fromJSON(element));
        } catch (const JSONDecodingError&) {
            // Only this element is lost.
        }
    }
    return result;
}

std::int64_t readVersion(const OrderedJSON& object) {
    const OrderedJSON* version = object[versionKey];
    if (!version) return AutomationConfig::currentVersion;
    try {
        return JSONCoding::readInteger(*version);
    } catch (const JSONDecodingError&) {
        return AutomationConfig::currentVersion;
    }
}

template <typename Element>
void hashList(std::size_t& seed, const std::vector<Element>& elements) {
    hashCombine(seed, elements.size());
    for (const Element& element : elements) hashCombine(seed, std::hash<Element>{}(element));
}

}  // namespace

AutomationConfig::AutomationConfig(std::vector<Rule> rules, std::vector<WatchedApp> apps,
                                   std::vector<WatchedProcess> processes, std::vector<WatchedFolder> folders)
    : rules(std::move(rules)),
      apps(std::move(apps)),
      processes(std::move(processes)),
      folders(std::move(folders)) {}

SystemSignals AutomationConfig::signals() const {
    SystemSignals needed;
    for (const Rule& rule : rules) needed.merge(rule.signals());
    if (!apps.empty()) needed.insert(SystemSignal::apps);
    if (!processes.empty()) needed.insert(SystemSignal::processes);
    if (!folders.empty()) needed.insert(SystemSignal::folders);
    return needed;
}

std::set<std::string> AutomationConfig::watchedFolderPaths() const {
    std::set<std::string> paths;
    for (const WatchedFolder& folder : folders) paths.insert(FolderNames::standardize(folder.path));
    for (const Rule& rule : rules) {
        if (!rule.enabled) continue;
        for (const Condition& condition : rule.conditions) {
            const auto* busy = condition.as<Condition::FolderBusy>();
            if (busy && !busy->path.empty()) paths.insert(FolderNames::standardize(busy->path));
        }
    }
    return paths;
}

bool AutomationConfig::isEmpty() const { return rules.empty() && apps.empty() && processes.empty() && folders.empty(); }

OrderedJSON AutomationConfig::toJSON() const {
    return JSONObjectWriter(AutomationCoding::noDates)
        .integer(versionKey, version)
        .value(rulesKey, listJSON(rules))
        .value(appsKey, listJSON(apps))
        .value(processesKey, listJSON(processes))
        .value(foldersKey, listJSON(folders))
        .json();
}

AutomationConfig AutomationConfig::fromJSON(const OrderedJSON& json) {
    if (!json.isObject()) {
        throw JSONDecodingError::typeMismatch("Expected to decode Dictionary<String, Any> but found another value.");
    }
    AutomationConfig config(readableElements<Rule>(json, rulesKey), readableElements<WatchedApp>(json, appsKey),
                            readableElements<WatchedProcess>(json, processesKey),
                            readableElements<WatchedFolder>(json, foldersKey));
    config.version = readVersion(json);
    return config;
}

}  // namespace beamwisp

std::size_t std::hash<beamwisp::AutomationConfig>::operator()(const beamwisp::AutomationConfig& config) const noexcept {
    std::size_t seed = std::hash<std::int64_t>{}(config.version);
    beamwisp::hashList(seed, config.rules);
    beamwisp::hashList(seed, config.apps);
    beamwisp::hashList(seed, config.processes);
    beamwisp::hashList(seed, config.folders);
    return seed;
}

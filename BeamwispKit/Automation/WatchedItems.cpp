/*
 * Turns the watched applications, processes and folders into JSON objects and back, and defines
 * their equality and hashing. Each writer starts from a shared helper that puts the id first, and
 * each reader takes the same keys through a JSONObjectReader. A folder's path is standardized when
 * a new one is created but not when one is read back. Equality and hash cover the same fields and
 * both pass texts through CanonicalText, so they must be changed together.
 */
#include "BeamwispKit/Automation/WatchedItems.hpp"

#include "BeamwispKit/Automation/AutomationCoding.hpp"
#include "BeamwispKit/Automation/FolderNames.hpp"
#include "BeamwispKit/Support/CanonicalText.hpp"
#include "BeamwispKit/Support/HashCombine.hpp"

namespace beamwisp {
namespace {

using AutomationCoding::bundleIDKey;
using AutomationCoding::idKey;
using AutomationCoding::modeKey;
using AutomationCoding::nameKey;
using AutomationCoding::noDates;
using AutomationCoding::pathKey;

constexpr std::string_view graceMinutesKey = "graceMinutes";

// A writer that starts with the record's id.
JSONObjectWriter writerWithID(const UUID& id) {
    JSONObjectWriter writer(noDates);
    writer.string(idKey, id.uuidString());
    return writer;
}

}  // namespace

OrderedJSON WatchedApp::toJSON() const {
    return writerWithID(id)
        .string(bundleIDKey, bundleID)
        .string(nameKey, name)
        .string(modeKey, std::string(mode.rawValue()))
        .integer(graceMinutesKey, graceMinutes)
        .json();
}

WatchedApp WatchedApp::fromJSON(const OrderedJSON& json) {
    const JSONObjectReader reader(json, noDates);
    // The braced list is evaluated left to right and fills the fields in declaration order, so
    // reordering the struct's members means reordering these values too. The grace period is taken
    // as stored, without comparing it to graceChoices.
    return {AutomationCoding::readID(reader), reader.string(bundleIDKey), reader.string(nameKey),
            reader.enumeration<AppWatchMode>(modeKey, "AppWatchMode"), reader.integer(graceMinutesKey)};
}

bool operator==(const WatchedApp& a, const WatchedApp& b) {
    return a.id == b.id && CanonicalText::equal(a.bundleID, b.bundleID) && CanonicalText::equal(a.name, b.name) &&
           a.mode == b.mode && a.graceMinutes == b.graceMinutes;
}

OrderedJSON WatchedProcess::toJSON() const { return writerWithID(id).string(nameKey, name).json(); }

WatchedProcess WatchedProcess::fromJSON(const OrderedJSON& json) {
    const JSONObjectReader reader(json, noDates);
    return {AutomationCoding::readID(reader), reader.string(nameKey)};
}

bool operator==(const WatchedProcess& a, const WatchedProcess& b) {
    return a.id == b.id && CanonicalText::equal(a.name, b.name);
}

WatchedFolder::WatchedFolder(UUID id, std::string_view path) : id(id), path(FolderNames::standardize(path)) {}

// Goes through the private default constructor because the public one would standardize the path
// again. A stored path then survives reading and writing unchanged, and the folder's equality and
// hash stay tied to the stored text.
WatchedFolder WatchedFolder::stored(UUID id, std::string path) {
    WatchedFolder folder;
    folder.id = id;
    folder.path = std::move(path);
    return folder;
}

OrderedJSON WatchedFolder::toJSON() const { return writerWithID(id).string(pathKey, path).json(); }

WatchedFolder WatchedFolder::fromJSON(const OrderedJSON& json) {
    const JSONObjectReader reader(json, noDates);
    UUID id = AutomationCoding::readID(reader);
    return stored(id, reader.string(pathKey));
}

bool operator==(const WatchedFolder& a, const WatchedFolder& b) {
    return a.id == b.id && CanonicalText::equal(a.path, b.path);
}

}  // namespace beamwisp

std::size_t std::hash<beamwisp::WatchedApp>::operator()(const beamwisp::WatchedApp& app) const noexcept {
    return beamwisp::combinedHash(app.id, beamwisp::CanonicalText::hash(app.bundleID),
                                  beamwisp::CanonicalText::hash(app.name), app.mode, app.graceMinutes);
}

std::size_t std::hash<beamwisp::WatchedProcess>::operator()(const beamwisp::WatchedProcess& process) const noexcept {
    return beamwisp::combinedHash(process.id, beamwisp::CanonicalText::hash(process.name));
}

std::size_t std::hash<beamwisp::WatchedFolder>::operator()(const beamwisp::WatchedFolder& folder) const noexcept {
    return beamwisp::combinedHash(folder.id, beamwisp::CanonicalText::hash(folder.path));
}

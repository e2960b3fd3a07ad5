/*
 * Converts the kept volume list to and from the JSON stored in preferences. toJSON and fromJSON
 * handle one volume each and share the key constants, so both directions agree on the names.
 * Errors travel as exceptions inside the conversion and end in encode and decode, which turn them
 * into an absent result and an empty list.
 */
#include "BeamwispKit/Drives/KeptVolume.hpp"

#include "BeamwispKit/Storage/JSONCoding.hpp"
#include "BeamwispKit/Support/HashCombine.hpp"
#include "Foundation/Base64.hpp"

namespace beamwisp {
namespace {

// These names are part of the stored format: after renaming one of the first three, decode would
// reject lists saved earlier and return none of their volumes.
constexpr std::string_view volumeIDKey = "id";
constexpr std::string_view volumeNameKey = "name";
constexpr std::string_view volumePathKey = "path";
constexpr std::string_view volumeBookmarkKey = "bookmark";

// The list has no dates; the form only satisfies the coding layer.
constexpr JSONDateForm volumeDateForm = JSONDateForm::secondsSince2001;

OrderedJSON toJSON(const KeptVolume& volume) {
    JSONObjectWriter object(volumeDateForm);
    object.string(volumeIDKey, volume.id).string(volumeNameKey, volume.name).string(volumePathKey, volume.path);
    // A volume without a bookmark gets no key at all, which fromJSON reads back as no bookmark.
    if (volume.bookmark) object.string(volumeBookmarkKey, Base64::encoded(*volume.bookmark));
    return std::move(object).json();
}

KeptVolume fromJSON(const OrderedJSON& json) {
    const JSONObjectReader object(json, volumeDateForm);
    KeptVolume volume{object.string(volumeIDKey), object.string(volumeNameKey), object.string(volumePathKey),
                      std::nullopt};
    if (const auto text = object.stringIfPresent(volumeBookmarkKey)) {
        volume.bookmark = Base64::decoded(*text);
        // Failed decoding leaves the bookmark empty, which would look like a volume that never had
        // one; throwing keeps the two apart and makes decode give up the whole list.
        if (!volume.bookmark) throw JSONDecodingError::dataCorrupted("Encountered Data is not valid Base64.");
    }
    return volume;
}

}  // namespace

std::optional<Data> KeptVolume::encode(const std::vector<KeptVolume>& volumes) {
    try {
        OrderedJSON::Array elements;
        elements.reserve(volumes.size());
        for (const KeptVolume& volume : volumes) elements.push_back(toJSON(volume));
        return JSONCoding::writeData(OrderedJSON::array(std::move(elements)));
    } catch (const JSONEncodingError&) {
        return std::nullopt;
    }
}

std::vector<KeptVolume> KeptVolume::decode(const std::optional<Data>& data) {
    if (!data) return {};
    try {
        const OrderedJSON document = JSONCoding::read(*data);
        // Filled inside the try block, so when the third of three elements throws, the two already
        // read are discarded with it.
        std::vector<KeptVolume> volumes;
        for (const OrderedJSON& element : JSONCoding::readArray(document)) {
            volumes.push_back(fromJSON(element));
        }
        return volumes;
    } catch (const JSONDecodingError&) {
        return {};
    }
}

}  // namespace beamwisp

std::size_t std::hash<beamwisp::KeptVolume>::operator()(const beamwisp::KeptVolume& volume) const noexcept {
    return beamwisp::combinedHash(volume.id, volume.name, volume.path, volume.bookmark);
}

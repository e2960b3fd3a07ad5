#include "BeamwispKit/Automation/AutomationCoding.hpp"

#include <string>

namespace beamwisp::AutomationCoding {

UUID readID(const JSONObjectReader& reader) {
    const std::string text = reader.string(idKey);
    if (const auto uuid = UUID::parse(text)) return *uuid;
    throw JSONDecodingError::dataCorrupted("Attempted to decode UUID from invalid UUID string.");
}

}  // namespace beamwisp::AutomationCoding

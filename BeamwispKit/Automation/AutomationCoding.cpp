/*
 * Reads a record's identifier under the shared "id" key; errors pass to the caller.
 */
#include "BeamwispKit/Automation/AutomationCoding.hpp"

namespace beamwisp::AutomationCoding {

UUID readID(const JSONObjectReader& reader) { return reader.uuid(idKey); }

}  // namespace beamwisp::AutomationCoding

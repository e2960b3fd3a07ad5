// Reading what an agent hands a hook never fails other than by giving nothing; every field with
// a limit keeps to it, and the text and the byte forms read alike.
#include "BeamwispKit/Agents/AgentHookPayload.hpp"
#include "Foundation/Text.hpp"
#include "FuzzCheck.hpp"

#include <cstdint>
#include <optional>
#include <string>

using beamwisp::AgentHookPayload;
namespace Text = beamwisp::Text;

namespace {

void requireField(const std::optional<std::string>& field, std::size_t limit, const char* what) {
    if (field) require(Text::characterCount(*field) <= limit, what);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto payload = AgentHookPayload::parse(fuzzText(data, size));
    require(payload == AgentHookPayload::parse(std::span(data, size)), "text and bytes read alike");
    if (!payload) return 0;
    requireField(payload->message, AgentHookPayload::maxMessage, "message");
    requireField(payload->session, AgentHookPayload::maxSession, "session");
    requireField(payload->kind, AgentHookPayload::maxKind, "kind");
    return 0;
}

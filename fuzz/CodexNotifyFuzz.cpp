// Connecting the Codex hook to any file either refuses, or gives a file that ends closed and
// whose scan finds our statement; connecting that file again changes nothing, so repeated
// connects never add a second line, and disconnecting it never refuses.
#include "BeamwispKit/Agents/AgentHookEditor.hpp"
#include "BeamwispKit/Agents/AgentHookError.hpp"
#include "BeamwispKit/Agents/CodexNotify.hpp"
#include "FuzzCheck.hpp"

#include <cstdint>
#include <string>

using beamwisp::AgentHookEdit;
using beamwisp::AgentHookError;
using beamwisp::AgentHookTarget;
namespace AgentHookEditor = beamwisp::AgentHookEditor;
namespace CodexNotify = beamwisp::CodexNotify;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static constexpr const char* cli = "/opt/beamwisp/bin/beamwisp";
    const std::string text(fuzzText(data, size));
    const AgentHookTarget& codex = AgentHookTarget::codex();
    (void)AgentHookEditor::status(codex, text, true, cli);
    AgentHookEdit connected;
    try {
        connected = AgentHookEditor::connect(codex, text, cli);
    } catch (const AgentHookError&) {
        return 0;
    }
    require(connected.text.has_value(), "a connect writes a file");
    const std::string& written = *connected.text;
    const CodexNotify::Scan scan = CodexNotify::scan(written);
    require(!scan.endsOpen, "a connected file ends closed");
    require(scan.notify && scan.notify->isBeamwisp && scan.notify->program == cli, "the scan finds our statement");
    require(AgentHookEditor::connect(codex, written, cli).text == written, "connecting again changes nothing");
    require(AgentHookEditor::status(codex, written, true, cli).isConnected(), "a connected file reads as connected");
    (void)AgentHookEditor::disconnect(codex, written);
    return 0;
}

/*
 * Asks the portal for files and turns its Response signal into paths. `choose` subscribes to the
 * signal, watches the portal's owner and then sends the call; the call's reply only identifies the
 * portal and the request, while the signal brings the choice. A response, a failed step, a lost
 * portal or a newer choice ends in `finish`, which drops the three slots and hands over the
 * answer. The append helpers pass sd-bus results along, so the first failure stops the remaining
 * steps.
 */
#include "Linux/Desktop/PortalFileChooser.hpp"

#include "Foundation/HexDigit.hpp"

#include <cstdint>
#include <string_view>
#include <utility>

namespace beamwisp {
namespace {

// The call itself returns at once with the request's path; the answer comes when the person is done.
constexpr Bus::Timeout portalCallTimeout{5000};
constexpr Bus::Timeout versionTimeout{2000};
// Response codes: 0 chosen, 1 cancelled, 2 ended another way.
constexpr std::uint32_t responseChosen = 0;

// Builds one dictionary entry whose variant holds a byte array. D-Bus strings must be UTF-8, which
// a file path need not be.
int appendBytesOption(Message& call, const char* key, const std::string& text) {
    // Paths go as NUL-terminated bytes.
    int result = call.openContainer('e', "sv");
    if (result >= 0) result = call.append("s", key);
    if (result >= 0) result = call.openContainer('v', "ay");
    // The added 1 takes in the terminator: "/tmp" goes as 5 bytes.
    if (result >= 0) result = sd_bus_message_append_array(call.get(), 'y', text.c_str(), text.size() + 1);
    if (result >= 0) result = call.closeContainer();
    if (result >= 0) result = call.closeContainer();
    return result;
}

// The option nests an entry, a variant and an array, with one struct in the array for each filter.
// After a failure the loop still runs, but appends nothing more.
int appendFilters(Message& call, const FileChoice& choice) {
    int result = call.openContainer('e', "sv");
    if (result >= 0) result = call.append("s", "filters");
    if (result >= 0) result = call.openContainer('v', "a(sa(us))");
    if (result >= 0) result = call.openContainer('a', "(sa(us))");
    for (const auto& [name, glob] : choice.filters) {
        if (result >= 0) result = call.openContainer('r', "sa(us)");
        if (result >= 0) result = call.append("s", name.c_str());
        // The 1 is the array's length, which sd-bus expects ahead of the elements: one pattern per
        // filter.
        if (result >= 0) result = call.append("a(us)", 1, 0u, glob.c_str());  // 0: a glob pattern
        if (result >= 0) result = call.closeContainer();
    }
    // Closes the array, the variant and the entry, innermost first.
    for (int open = 0; open < 3 && result >= 0; ++open) result = call.closeContainer();
    return result;
}

int appendOptions(Message& call, const FileChoice& choice, const std::string& token) {
    int result = call.openContainer('a', "{sv}");
    if (result >= 0) result = call.append("{sv}", "handle_token", "s", token.c_str());
    // sd-bus takes a "b" as an int, hence 1 here and below.
    if (result >= 0) result = call.append("{sv}", "modal", "b", 1);
    if (result >= 0 && !choice.acceptLabel.empty())
        result = call.append("{sv}", "accept_label", "s", choice.acceptLabel.c_str());
    // A folder choice has no method of its own: it is an OpenFile call with this option set.
    if (result >= 0 && choice.kind == FileChoice::Kind::openFolder) result = call.append("{sv}", "directory", "b", 1);
    if (result >= 0 && choice.multiple) result = call.append("{sv}", "multiple", "b", 1);
    if (result >= 0 && choice.folder) result = appendBytesOption(call, "current_folder", choice.folder->string());
    if (result >= 0 && choice.kind == FileChoice::Kind::saveFile && !choice.fileName.empty())
        result = call.append("{sv}", "current_name", "s", choice.fileName.c_str());
    if (result >= 0 && !choice.filters.empty()) result = appendFilters(call, choice);
    if (result >= 0) result = call.closeContainer();
    return result;
}

// The local files among the results' "uris".
std::vector<std::filesystem::path> chosenFiles(Message& results) {
    // A malformed part ends the reading, and the files found so far are still returned. URIs that
    // `localPath` refuses are left out.
    std::vector<std::filesystem::path> files;
    if (results.enter('a', "{sv}") <= 0) return files;
    while (results.enter('e', "sv") > 0) {
        const char* key = nullptr;
        if (results.read("s", &key) <= 0) return files;
        if (std::string_view(key) == "uris" && results.enter('v', "as") > 0) {
            if (results.enter('a', "s") > 0) {
                const char* uri = nullptr;
                while (results.read("s", &uri) > 0)
                    if (auto path = PortalFileChooser::localPath(uri)) files.push_back(std::move(*path));
                results.exit();
            }
            results.exit();
        } else if (sd_bus_message_skip(results.get(), "v") < 0) {
            return files;
        }
        results.exit();
    }
    return files;
}

}  // namespace

PortalFileChooser::PortalFileChooser(Bus& bus) : m_bus(bus) {}

PortalFileChooser::~PortalFileChooser() = default;

// A missing property, a failed call or an unreadable version all count as no chooser.
bool PortalFileChooser::available(FileChoice::Kind kind) const {
    auto version = m_bus.getProperty(portalName, portalPath, chooserInterface, "version", "u", versionTimeout);
    std::uint32_t number = 0;
    if (!version || version->read("u", &number) <= 0) return false;
    // Folders came with version 3.
    return number >= (kind == FileChoice::Kind::openFolder ? 3u : 1u);
}

// A dot can't stand in an object path, and the leading colon is dropped: ":1.42" with "beamwisp1"
// gives "/org/freedesktop/portal/desktop/request/1_42/beamwisp1".
std::string PortalFileChooser::requestPath(std::string_view uniqueName, std::string_view token) {
    std::string sender(uniqueName.starts_with(':') ? uniqueName.substr(1) : uniqueName);
    for (char& c : sender)
        if (c == '.') c = '_';
    return std::string(portalPath) + "/request/" + sender + "/" + std::string(token);
}

std::optional<std::filesystem::path> PortalFileChooser::localPath(std::string_view uri) {
    constexpr std::string_view scheme = "file://";
    if (!uri.starts_with(scheme)) return std::nullopt;
    uri.remove_prefix(scheme.size());
    // The cut comes before decoding, so an escaped "%3F" stays in the file name as a question
    // mark.
    uri = uri.substr(0, uri.find_first_of("?#"));
    if (uri.starts_with("localhost/")) uri.remove_prefix(std::string_view("localhost").size());
    if (!uri.starts_with('/')) return std::nullopt;
    std::string path;
    for (std::size_t i = 0; i < uri.size(); ++i) {
        char byte = uri[i];
        if (byte == '%') {
            // Both digits must lie inside the URI: "/a%4" is refused, not read past its end.
            const int high = i + 2 < uri.size() ? hexDigitValue(uri[i + 1]) : -1;
            const int low = i + 2 < uri.size() ? hexDigitValue(uri[i + 2]) : -1;
            if (high < 0 || low < 0) return std::nullopt;
            // "%41" gives 4 * 16 + 1 = 65, the letter A.
            byte = static_cast<char>(high * 16 + low);
            i += 2;
        }
        // A NUL would end the path early for every C call it goes to.
        if (static_cast<unsigned char>(byte) < 0x20 || byte == 0x7f) return std::nullopt;
        // Bytes from 0x80 up get here because the check above compares them unsigned, so UTF-8
        // names survive.
        path += byte;
    }
    return std::filesystem::path(path);
}

// Starts a request in a fixed order: end the open one, store the new `done`, listen, then call.
// Once `done` is stored, a failed step reports through `finish`.
void PortalFileChooser::choose(const FileChoice& choice, std::function<void(Answer)> done) {
    finish(tl::unexpected(DBusError{"org.freedesktop.DBus.Error.Failed", "Another choice was asked for"}));
    m_done = std::move(done);
    // The counter gives each request its own path, so a late response to an earlier one doesn't
    // match the new subscription.
    const std::string token = "beamwisp" + std::to_string(++m_requests);
    // Until the new call is answered no portal has taken the request, and `portalOwnerChanged`
    // ignores changes while this is empty.
    m_portal.clear();
    // An answer without a code that can be read chooses nothing.
    const auto onResponse = [this](Message& signal) {
        std::uint32_t response = 2;
        const bool chosen = signal.read("u", &response) > 0 && response == responseChosen;
        finish(chosen ? chosenFiles(signal) : std::vector<std::filesystem::path>{});
    };
    auto portalWatch = m_bus.watchOwner(portalName, [this](const std::string& owner) { portalOwnerChanged(owner); });
    auto subscription =
        m_bus.subscribe({portalName, requestPath(m_bus.uniqueName(), token), requestInterface, "Response"}, onResponse);
    auto call = m_bus.newMethodCall(portalName, portalPath, chooserInterface,
                                    choice.kind == FileChoice::Kind::saveFile ? "SaveFile" : "OpenFile");
    if (!subscription) return finish(tl::unexpected(subscription.error()));
    if (!portalWatch) return finish(tl::unexpected(portalWatch.error()));
    if (!call) return finish(tl::unexpected(call.error()));
    // The slots become members only after all three results are checked; an early return above
    // drops the local ones.
    m_response = std::move(*subscription);
    m_portalWatch = std::move(*portalWatch);
    if (call->append("ss", choice.parentWindow.c_str(), choice.title.c_str()) < 0 ||
        appendOptions(*call, choice, token) < 0)
        return finish(tl::unexpected(DBusError{"org.freedesktop.DBus.Error.InvalidArgs", "The choice did not fit"}));
    const std::string expected = requestPath(m_bus.uniqueName(), token);
    // The reply comes after this function has returned, so the lambda keeps copies of `onResponse`
    // and `expected`.
    auto pending = m_bus.callAsync(*call, portalCallTimeout, [this, onResponse, expected](Bus::Reply reply) {
        if (!reply) return finish(tl::unexpected(reply.error()));
        m_portal = reply->sender();
        // A portal older than the request tokens names another path: listen there instead.
        const char* handle = nullptr;
        // Without a readable handle, the subscription at the derived path stays in place.
        if (reply->read("o", &handle) <= 0) return;
        if (handle == expected) return;
        auto moved = m_bus.subscribe({portalName, handle, requestInterface, "Response"}, onResponse);
        // Replaces the subscription at the derived path; if the new one failed, the old one is
        // kept.
        if (moved) m_response = std::move(*moved);
    });
    if (!pending) return finish(tl::unexpected(pending.error()));
    m_call = std::move(*pending);
}

// The portal that took the request is gone, or another has its name: nobody will answer. (A
// portal that goes before taking the request fails the call instead.)
void PortalFileChooser::portalOwnerChanged(const std::string& owner) {
    // With ":1.7" recorded, an owner of "" or ":1.9" ends the request as cancelled; ":1.7" again
    // changes nothing.
    if (!m_portal.empty() && owner != m_portal) finish(std::vector<std::filesystem::path>{});
}

// Does nothing when no choice is open, so a second ending of the same request is harmless.
void PortalFileChooser::finish(Answer answer) {
    if (!m_done) return;
    m_response.reset();
    m_call.reset();
    m_portalWatch.reset();
    // `m_done` is emptied and the slots are dropped before the call, so `done` may call `choose`
    // again without its new request being cleared afterwards.
    std::exchange(m_done, nullptr)(std::move(answer));
}

}  // namespace beamwisp

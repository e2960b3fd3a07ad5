/*
 * Exports one ShowItems method on a service thread and gathers the URIs from its calls in a State
 * shared with the test's thread. The handler appends under the mutex and shownURIs() copies under
 * the same mutex. Calls run together in one list: ["a"] followed by ["b", "c"] reads back as a, b,
 * c, with duplicates kept.
 */
#include "support/Linux/FakeFileManager.hpp"

#include "Linux/DBus/ExportedObject.hpp"

#include <systemd/sd-bus.h>

#include <cstdlib>
#include <stdexcept>

namespace beamwisp::test {

FakeFileManager::FakeFileManager(const PrivateBus& sessionBus) : m_state(std::make_shared<State>()) {
    auto state = m_state;
    m_thread = std::make_unique<ServiceThread>(sessionBus.address(), [state](Bus& bus, PollLoop&) {
        ExportedInterface interface {
            "org.freedesktop.FileManager1", {}, {}, {}
        };
        interface.methods.push_back({"ShowItems", "as", "", [state](Bus& b, Message& call) {
                                         std::vector<std::string> uris;
                                         char** read = nullptr;
                                         // sd-bus hands over ownership of both the array and its
                                         // strings, so each string is copied and then freed, and
                                         // the array last. An empty list may come back as null.
                                         if (sd_bus_message_read_strv(call.get(), &read) >= 0 && read) {
                                             for (char** uri = read; *uri; ++uri) {
                                                 uris.emplace_back(*uri);
                                                 std::free(*uri);
                                             }
                                             std::free(read);
                                         }
                                         // Only the insertion needs the lock. It comes before the
                                         // reply, so a caller that was answered finds its URIs
                                         // listed.
                                         const std::lock_guard lock(state->mutex);
                                         state->uris.insert(state->uris.end(), uris.begin(), uris.end());
                                         return b.newReturn(call);
                                     }});
        auto object = exportObject(bus, "/org/freedesktop/FileManager1", {interface});
        if (!object) throw std::runtime_error("export failed: " + object.error().description());
        state->object = std::move(*object);
        if (auto owned = bus.requestName("org.freedesktop.FileManager1"); !owned) {
            throw std::runtime_error("name taken: " + owned.error().description());
        }
    });
    // The slot sits in State, which m_state keeps alive beyond the thread, so it has to be
    // released here.
    m_thread->setTeardown([state] { state->object.reset(); });
}

FakeFileManager::~FakeFileManager() { m_thread.reset(); }

std::vector<std::string> FakeFileManager::shownURIs() const {
    const std::lock_guard lock(m_state->mutex);
    return m_state->uris;
}

}  // namespace beamwisp::test

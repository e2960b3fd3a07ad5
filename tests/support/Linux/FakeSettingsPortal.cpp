/*
 * Serves a map of settings through the portal's Read method and announces changes to it. The map
 * is used from two threads, the service thread in Read and the test's in change, so m_mutex guards
 * it. The handlers capture this, so the thread must end before the members do.
 */
#include "support/Linux/FakeSettingsPortal.hpp"

#include "Linux/Appearance/AppearancePortal.hpp"
#include "Linux/DBus/ExportedObject.hpp"

#include <stdexcept>

namespace beamwisp::test {
namespace {

int appendValue(Message& message, const FakeSettingsPortal::Value& value) {
    // The variant's type follows the alternative held: a number goes out as "u", a bool as "b".
    if (const auto* number = std::get_if<std::uint32_t>(&value)) return message.append("v", "u", *number);
    return message.append("v", "b", static_cast<int>(std::get<bool>(value)));
}

}  // namespace

FakeSettingsPortal::FakeSettingsPortal(const PrivateBus& bus, Settings settings) : m_settings(std::move(settings)) {
    m_thread = std::make_unique<ServiceThread>(bus.address(), [this](Bus& b, PollLoop&) {
        ExportedInterface portal{AppearancePortal::settingsInterface, {}, {}, {{"SettingChanged", "ssv"}}};
        portal.methods.push_back(
            {"Read", "ss", "v", [this](Bus& bus, Message& call) -> Bus::Reply {
                 const char *group = nullptr, *key = nullptr;
                 if (call.read("ss", &group, &key) <= 0)
                     return tl::unexpected(DBusError{"org.freedesktop.DBus.Error.InvalidArgs", ""});
                 std::lock_guard lock(m_mutex);
                 // Group and key together form the map key, so the same key may exist in several
                 // groups.
                 const auto found = m_settings.find({group, key});
                 if (found == m_settings.end())
                     return tl::unexpected(
                         DBusError{"org.freedesktop.portal.Error.NotFound", "Requested setting not found"});
                 auto reply = bus.newReturn(call);
                 if (!reply) return reply;
                 // Opens the outer variant; appendValue adds the inner one, so a number arrives as
                 // a "u" within two variants.
                 reply->openContainer('v', "v");
                 appendValue(*reply, found->second);
                 reply->closeContainer();
                 return reply;
             }});
        auto object = exportObject(b, AppearancePortal::portalPath, {portal});
        if (!object || !b.requestName(AppearancePortal::portalName)) throw std::runtime_error("no portal");
        m_object = std::move(*object);
    });
    m_thread->setTeardown([this] { m_object.reset(); });
}

FakeSettingsPortal::~FakeSettingsPortal() { m_thread.reset(); }

void FakeSettingsPortal::change(const std::string& group, const std::string& key, Value value) {
    {
        // The lock is released before run is called. Holding it could deadlock: the service thread
        // might be waiting for it in Read while this thread waits for run.
        std::lock_guard lock(m_mutex);
        m_settings[{group, key}] = value;
    }
    m_thread->run([&](Bus& bus) {
        auto signal =
            bus.newSignal(AppearancePortal::portalPath, AppearancePortal::settingsInterface, "SettingChanged");
        if (!signal) return;
        signal->append("ss", group.c_str(), key.c_str());
        // The signal wraps the value in one variant, as "ssv" says, unlike Read's two.
        appendValue(*signal, value);
        (void)bus.send(*signal);
    });
}

}  // namespace beamwisp::test

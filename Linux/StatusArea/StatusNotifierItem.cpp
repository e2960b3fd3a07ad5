/*
 * Serves one status-area item on the bus and keeps it registered with the watcher. publish()
 * exports the object and takes the bus name before it registers, so a watcher that looks the item
 * up at once finds it. Registration runs as a chain of asynchronous replies: registerWithWatcher()
 * leads to askForHost() on success and to registrationFailed() on an error, which may arm a timer
 * for another try, and the outcome reaches the caller through setRegistration(). The setters store
 * a new value first and then signal it, because the property getters read the members when a host
 * asks.
 */
#include "Linux/StatusArea/StatusNotifierItem.hpp"

#include <unistd.h>

namespace beamwisp {
namespace {

// Bounds both the registration and the question about hosts; neither blocks, as the replies come
// through callbacks.
constexpr Bus::Timeout registrationTimeout{5000};

// `result` carries the first failure through the remaining steps, each of which runs only while it
// is not negative. An empty list still writes a valid empty array. After a failure containers may
// still be open, so the message is not fit to send.
int appendPixmaps(Message& message, const std::vector<StatusNotifierItem::Pixmap>& sizes) {
    int result = message.openContainer('a', "(iiay)");
    for (const auto& pixmap : sizes) {
        if (result >= 0) result = message.openContainer('r', "iiay");
        if (result >= 0) result = message.append("ii", pixmap.width, pixmap.height);
        // Written as plain bytes, so the A, R, G, B order stays as given on any machine. A 22 by
        // 22 icon takes 22 * 22 * 4 = 1936 bytes.
        if (result >= 0)
            result = sd_bus_message_append_array(message.get(), 'y', pixmap.argb.data(), pixmap.argb.size());
        if (result >= 0) result = message.closeContainer();
    }
    return result < 0 ? result : message.closeContainer();
}

// The struct has four fields: icon name, icon pixmaps, title and text. The first two are written
// empty, since leaving them out would break the signature.
int appendToolTip(Message& message, const StatusNotifierItem::ToolTip& toolTip) {
    int result = message.openContainer('r', "sa(iiay)ss");
    if (result >= 0) result = message.append("s", "");
    if (result >= 0) result = appendPixmaps(message, {});
    if (result >= 0) result = message.append("ss", toolTip.title.c_str(), toolTip.description.c_str());
    return result < 0 ? result : message.closeContainer();
}

}  // namespace

// Process 4321 gets the name "org.kde.StatusNotifierItem-4321-1". The timer's callback holds
// `this`, as the bus callbacks do later, so the item has to stay where it was built.
StatusNotifierItem::StatusNotifierItem(Bus& bus, EventLoop& loop, std::string id, std::string title,
                                       std::string menuPath, Handlers handlers)
    : m_bus(bus),
      m_id(std::move(id)),
      m_title(std::move(title)),
      m_menuPath(std::move(menuPath)),
      m_handlers(std::move(handlers)),
      m_busName("org.kde.StatusNotifierItem-" + std::to_string(::getpid()) + "-1"),
      m_retry(loop.timer([this] { registerWithWatcher(); })) {}

tl::expected<void, DBusError> StatusNotifierItem::publish(std::function<void(Registration)> registration) {
    // Stored before anything else because registerAnew() below may report an outcome before
    // publish() returns, when the call cannot be built or sent.
    m_onRegistration = std::move(registration);
    auto object = exportObject(m_bus, objectPath, {interface()});
    if (!object) return tl::unexpected(object.error());
    m_object = std::move(*object);
    if (auto named = m_bus.requestName(m_busName); !named) return named;
    // A watcher that appears later (the panel started after us, or restarted) gets the item too.
    // Only the watcher's name is followed, so other programs coming and going on the bus wake
    // nothing here.
    auto watch = m_bus.watchOwner(watcherName, [this](const std::string& owner) {
        if (!owner.empty()) return registerAnew();
        // The watcher's name has no owner now. The timer and both pending calls are dropped, so
        // that neither a retry nor a late reply replaces the noWatcher set below.
        m_retry->arm(std::nullopt);
        m_pendingRegistration.reset();
        m_hostQuestion.reset();
        setRegistration(Registration::noWatcher);
    });
    if (!watch) return tl::unexpected(watch.error());
    m_watcherWatch = std::move(*watch);
    // The member is left empty here; watcherSignalled() tells the signals apart by name.
    auto hosts = m_bus.subscribe(SignalMatch{watcherName, watcherPath, watcherName, ""},
                                 [this](Message& signal) { watcherSignalled(signal); });
    if (!hosts) return tl::unexpected(hosts.error());
    m_hostSignals = std::move(*hosts);
    // The first round starts here without waiting for a change of owner. If no watcher runs, the
    // error reply takes the path through registrationFailed().
    registerAnew();
    return {};
}

// A new owner gets the full number of tries, even if the last round used them up. Disarming the
// timer keeps a retry of the old round from registering a second time.
void StatusNotifierItem::registerAnew() {
    m_retries = 0;
    m_retry->arm(std::nullopt);
    registerWithWatcher();
}

void StatusNotifierItem::registerWithWatcher() {
    auto call = m_bus.newMethodCall(watcherName, watcherPath, watcherName, "RegisterStatusNotifierItem");
    // A call that cannot be built or sent is reported as refused at once; only error replies can
    // lead to a retry.
    if (!call || call->append("s", m_busName.c_str()) < 0) return setRegistration(Registration::refused);
    auto pending = m_bus.callAsync(*call, registrationTimeout, [this](Bus::Reply reply) {
        if (reply) return askForHost();
        registrationFailed(reply.error());
    });
    if (!pending) return setRegistration(Registration::refused);
    m_pendingRegistration = std::move(*pending);
}

// Only errors that a watcher still starting up may give are retried; others, such as a timeout,
// end the round as refused. While a retry waits, the registration state stays as it was.
void StatusNotifierItem::registrationFailed(const DBusError& error) {
    const bool missing = error.name == "org.freedesktop.DBus.Error.ServiceUnknown" ||
                         error.name == "org.freedesktop.DBus.Error.NameHasNoOwner";
    const bool notYetServed = error.name == "org.freedesktop.DBus.Error.UnknownObject" ||
                              error.name == "org.freedesktop.DBus.Error.UnknownMethod";
    if ((missing || notYetServed) && m_retries < std::size(retryPauses)) {
        // The first failure waits 100 ms and leaves m_retries at 1. The sixth finds it at 5, the
        // size of the table, and ends the round after pauses of 3100 ms in total.
        m_retry->arm(MonotonicClock::now() + retryPauses[m_retries++]);
        return;
    }
    setRegistration(missing ? Registration::noWatcher : Registration::refused);
}

void StatusNotifierItem::askForHost() {
    auto call = m_bus.newMethodCall(watcherName, watcherPath, "org.freedesktop.DBus.Properties", "Get");
    if (!call || call->append("ss", watcherName, "IsStatusNotifierHostRegistered") < 0)
        return setRegistration(Registration::registered);
    auto pending = m_bus.callAsync(*call, registrationTimeout, [this](Bus::Reply reply) {
        // sd-bus reads a D-Bus boolean into an int, so a bool would be too small here. The value
        // starts at 1 and is set back to 1 if the read fails, so an error reply or an unexpected
        // type counts as registered.
        int shown = 1;
        if (reply && reply->read("v", "b", &shown) <= 0) shown = 1;
        m_hostQuestion.reset();  // its slot goes; this runs on the copy that the bus made
        setRegistration(shown ? Registration::registered : Registration::noHost);
    });
    if (!pending) return setRegistration(Registration::registered);
    m_hostQuestion = std::move(*pending);
}

// A host that registers shows the item; one that leaves may have been the last.
void StatusNotifierItem::watcherSignalled(Message& signal) {
    // Both signals are ignored while the registration is pending, refused or without a watcher, as
    // hosts matter only for an item the watcher holds. A leaving host leads to a new question
    // because the signal does not tell whether others remain.
    const std::string member = signal.member();
    if (member == "StatusNotifierHostRegistered" && m_registration == Registration::noHost)
        setRegistration(Registration::registered);
    else if (member == "StatusNotifierHostUnregistered" && m_registration == Registration::registered)
        askForHost();
}

// The member is set before the callback runs, so registration() already gives the new value inside
// it. The callback also runs when the same outcome comes again.
void StatusNotifierItem::setRegistration(Registration registration) {
    m_registration = registration;
    if (m_onRegistration) m_onRegistration(registration);
}

// Before publish() there is no object and nothing is sent; the setters have stored their values by
// then, and a host reads them later as properties. A signal that fails is dropped without a
// report.
void StatusNotifierItem::emit(const char* member, const std::function<int(Message&)>& arguments) {
    if (!m_object) return;
    auto signal = m_bus.newSignal(objectPath, interfaceName, member);
    if (!signal) return;
    if (arguments && arguments(*signal) < 0) return;
    (void)m_bus.send(*signal);
}

// NewIcon carries no pixels: a host reads IconPixmap again when it hears it, so the new icon must
// be in place before the signal. Equal pixels cause no traffic.
void StatusNotifierItem::setIcon(std::vector<Pixmap> sizes) {
    if (sizes == m_icon) return;
    m_icon = std::move(sizes);
    emit("NewIcon");
}

void StatusNotifierItem::setToolTip(ToolTip toolTip) {
    if (toolTip == m_toolTip) return;
    m_toolTip = std::move(toolTip);
    emit("NewToolTip");
}

void StatusNotifierItem::setLabel(std::string label, std::string guide) {
    if (label == m_label && guide == m_labelGuide) return;
    m_label = std::move(label);
    m_labelGuide = std::move(guide);
    // Unlike the icon and tool tip signals, this one carries the values themselves, so a change of
    // the guide alone also sends both texts.
    emit("XAyatanaNewLabel", [this](Message& m) { return m.append("ss", m_label.c_str(), m_labelGuide.c_str()); });
}

void StatusNotifierItem::setItemIsMenu(bool itemIsMenu) {
    if (itemIsMenu == m_itemIsMenu) return;
    m_itemIsMenu = itemIsMenu;
    // The interface declares no signal of its own for this property, so the change is announced by
    // marking the property invalid.
    if (m_object) (void)emitPropertiesInvalidated(m_bus, objectPath, interfaceName, {"ItemIsMenu"});
}

ExportedInterface StatusNotifierItem::interface() {
    using Method = ExportedInterface::Method;
    // Takes a pointer to a member of Handlers, so one lambda serves both clicks and the handler is
    // looked up at each call. The reply is made after the handler returns, and a click without a
    // handler is still answered.
    auto click = [this](std::function<void(int, int)> Handlers::*handler) {
        return [this, handler](Bus& bus, Message& call) -> Bus::Reply {
            std::int32_t x = 0, y = 0;
            if (int r = call.read("ii", &x, &y); r < 0) return tl::unexpected(DBusError::fromErrno(r));
            if (m_handlers.*handler) (m_handlers.*handler)(x, y);
            return bus.newReturn(call);
        };
    };
    auto ignored = [](Bus& bus, Message& call) -> Bus::Reply { return bus.newReturn(call); };
    // Captures the string by reference, so XAyatanaLabel follows later setLabel() calls. Pass only
    // members of the item: a temporary would be gone by the time a host asks.
    auto text = [](const std::string& value) { return [&value](Message& m) { return m.append("s", value.c_str()); }; };
    auto none = [](Message& m) { return m.append("s", ""); };
    auto noPixmaps = [](Message& m) { return appendPixmaps(m, {}); };

    ExportedInterface exported;
    exported.name = interfaceName;
    exported.methods = {
        Method{"Activate", "ii", "", click(&Handlers::activate)},
        Method{"SecondaryActivate", "ii", "", click(&Handlers::secondaryActivate)},
        // The menu is served at Menu; hosts that ask for it here get nothing more.
        Method{"ContextMenu", "ii", "", ignored},
        Method{"Scroll", "is", "", ignored},
    };
    exported.properties = {
        {"Category", "s", [](Message& m) { return m.append("s", "ApplicationStatus"); }},
        {"Id", "s", text(m_id)},
        {"Title", "s", text(m_title)},
        {"Status", "s", [](Message& m) { return m.append("s", "Active"); }},
        {"WindowId", "i", [](Message& m) { return m.append("i", 0); }},
        {"IconName", "s", none},
        {"IconThemePath", "s", none},
        {"IconPixmap", "a(iiay)", [this](Message& m) { return appendPixmaps(m, m_icon); }},
        {"OverlayIconName", "s", none},
        {"OverlayIconPixmap", "a(iiay)", noPixmaps},
        {"AttentionIconName", "s", none},
        {"AttentionIconPixmap", "a(iiay)", noPixmaps},
        {"AttentionMovieName", "s", none},
        {"ToolTip", "(sa(iiay)ss)", [this](Message& m) { return appendToolTip(m, m_toolTip); }},
        {"ItemIsMenu", "b", [this](Message& m) { return m.append("b", static_cast<int>(m_itemIsMenu)); }},
        {"Menu", "o", [this](Message& m) { return m.append("o", m_menuPath.c_str()); }},
        {"XAyatanaLabel", "s", text(m_label)},
        {"XAyatanaLabelGuide", "s", text(m_labelGuide)},
    };
    exported.signals = {{"NewTitle", ""},   {"NewIcon", ""},    {"NewAttentionIcon", ""},  {"NewOverlayIcon", ""},
                        {"NewToolTip", ""}, {"NewStatus", "s"}, {"XAyatanaNewLabel", "ss"}};
    return exported;
}

}  // namespace beamwisp

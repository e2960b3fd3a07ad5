/*
 * Grabs key combinations on an X server's root window and turns the presses it reports back into
 * the caller's numbers. Connection holds the X side: grab maps a spec to a keycode and mask, asks
 * the server for it in each lock state, and records it once nothing was refused. When the event
 * loop sees the connection's descriptor ready, dispatch drains the queue through takePresses,
 * which matches presses against those records, and passes the numbers to the press handler.
 * makeKeyGrabbing chooses between these grabs and the unavailable kind.
 */
#include "Linux/Keys/X11KeyGrabs.hpp"

#include "Linux/Desktop/X11Connection.hpp"
#include "Linux/Keys/X11KeyMapping.hpp"

#include <poll.h>
#include <xcb/xcb_keysyms.h>

#include <string_view>
#include <vector>

namespace beamwisp {
namespace {

constexpr std::uint16_t lockMask = XCB_MOD_MASK_LOCK;
constexpr std::uint32_t numLockKeysym = 0xff7f;
// The modifiers a grab is about; the locks and the pointer buttons in a press's state are not.
constexpr std::uint16_t shortcutModifiers = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 |
                                            XCB_MOD_MASK_2 | XCB_MOD_MASK_3 | XCB_MOD_MASK_4 | XCB_MOD_MASK_5;

}  // namespace

class X11KeyGrabs::Connection {
public:
    explicit Connection(const std::string& display) : m_x(display), m_connection(m_x.get()), m_root(m_x.root()) {
        if (!m_x.isOpen()) return;
        m_symbols = xcb_key_symbols_alloc(m_connection);
        // Comes after the symbol table is allocated, because the search for Num Lock's keycode
        // reads it.
        m_numLockMask = findNumLockMask();
    }
    // The body runs before m_x is destroyed, so the symbol table is freed while its connection
    // still exists.
    ~Connection() {
        if (m_symbols) xcb_key_symbols_free(m_symbols);
    }

    bool isOpen() const { return m_x.isOpen() && m_symbols; }
    int fd() const { return m_x.fd(); }

    // Sends the requests for all lock variants first and collects the answers afterwards. With Num
    // Lock on Mod2 (16), command and shift make mask 65, grabbed as 65, 67, 81 and 83. The same
    // combination may be recorded under two numbers; a press then reports both.
    bool grab(std::uint32_t number, const HotKeySpec& spec) {
        const auto keysym = X11KeyMapping::keysym(spec.keyCode);
        if (!isOpen() || !keysym) return false;
        const auto keycode = keycodeOf(*keysym);
        if (!keycode) return false;
        const auto mask = X11KeyMapping::modifierMask(spec.modifiers);
        std::vector<xcb_void_cookie_t> cookies;
        for (const auto locks : lockVariants()) {
            // The asynchronous modes keep keyboard and pointer events flowing while the key is
            // held; a synchronous grab would freeze them until the client allowed them again.
            cookies.push_back(xcb_grab_key_checked(m_connection, 1, m_root, mask | locks, *keycode, XCB_GRAB_MODE_ASYNC,
                                                   XCB_GRAB_MODE_ASYNC));
        }
        bool refused = false;
        for (const auto cookie : cookies) {
            // Each cookie is checked even after a refusal, so no error stays behind unclaimed in
            // the connection.
            if (auto* error = xcb_request_check(m_connection, cookie)) {
                refused = true;
                std::free(error);
            }
        }
        if (refused) {
            // Some variants may be ours already: give them back, so nothing stays half taken.
            for (const auto locks : lockVariants()) xcb_ungrab_key(m_connection, *keycode, m_root, mask | locks);
            awaitServer();
            return false;
        }
        m_grabs.push_back({number, *keycode, mask});
        return true;
    }

    void releaseAll() {
        if (!isOpen() || m_grabs.empty()) return;
        for (const auto& grab : m_grabs) {
            for (const auto locks : lockVariants()) {
                xcb_ungrab_key(m_connection, grab.keycode, m_root, grab.mask | locks);
            }
        }
        m_grabs.clear();
        // Once the reply is in, presses sent before the release are in the queue too, so the drain
        // below catches them and no later grab can match them.
        awaitServer();
        (void)takePresses();  // what came in meanwhile was for the grabs just let go
    }

    // The numbers of the grabs pressed since the last call, in order.
    std::vector<std::uint32_t> takePresses() {
        std::vector<std::uint32_t> presses;
        while (auto* event = xcb_poll_for_event(m_connection)) {
            const XcbOwned<xcb_generic_event_t> freed(event);
            // The top bit only marks an event sent by a client, so it is masked off to get the
            // type. Errors of unchecked requests have type 0 and are skipped here as well.
            if ((event->response_type & 0x7f) != XCB_KEY_PRESS) continue;
            const auto* press = reinterpret_cast<const xcb_key_press_event_t*>(event);
            // Reduces the state to what grab recorded: with Caps Lock (2) and Num Lock (16) on, a
            // press in state 83 becomes 65.
            const std::uint16_t held = press->state & shortcutModifiers & ~m_numLockMask;
            for (const auto& grab : m_grabs) {
                if (grab.keycode == press->detail && grab.mask == held) presses.push_back(grab.number);
            }
        }
        return presses;
    }

private:
    // One accepted combination; mask leaves out the lock bits, which lockVariants adds again for
    // grabbing and ungrabbing.
    struct Grab {
        std::uint32_t number;
        xcb_keycode_t keycode;
        std::uint16_t mask;
    };

    // A round trip: the server has served every request sent before, so a grab by anyone right
    // after sees the keys let go.
    void awaitServer() const {
        std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    }

    // When Num Lock has no modifier bit, the last two values repeat the first two, which is
    // harmless: a client may grab or ungrab the same key again.
    std::vector<std::uint16_t> lockVariants() const {
        return {0, lockMask, m_numLockMask, static_cast<std::uint16_t>(lockMask | m_numLockMask)};
    }

    std::optional<xcb_keycode_t> keycodeOf(std::uint32_t keysym) const {
        xcb_keycode_t* codes = xcb_key_symbols_get_keycode(m_symbols, keysym);
        if (!codes) return std::nullopt;
        const XcbOwned<xcb_keycode_t> freed(codes);
        // The list ends with XCB_NO_SYMBOL, so finding it first means that no key carries the
        // keysym.
        if (codes[0] == XCB_NO_SYMBOL) return std::nullopt;
        return codes[0];
    }

    // The modifier bit the server gives Num Lock (Mod2 on most keyboards); 0 when it has none.
    std::uint16_t findNumLockMask() const {
        const auto numLock = keycodeOf(numLockKeysym);
        if (!numLock) return 0;
        auto* reply = xcb_get_modifier_mapping_reply(m_connection, xcb_get_modifier_mapping(m_connection), nullptr);
        if (!reply) return 0;
        const XcbOwned<xcb_get_modifier_mapping_reply_t> freed(reply);
        const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(reply);
        const int perModifier = reply->keycodes_per_modifier;
        // The reply is eight rows of perModifier keycodes, Shift first. With four per row, a match
        // at index 17 is in row 4, which gives 1 << 4, the Mod2 bit.
        for (int modifier = 0; modifier < 8; ++modifier) {
            for (int i = 0; i < perModifier; ++i) {
                if (codes[modifier * perModifier + i] == *numLock) return static_cast<std::uint16_t>(1 << modifier);
            }
        }
        return 0;
    }

    // Declared first because m_connection and m_root are initialised from it; both are borrowed
    // from it.
    X11Connection m_x;
    xcb_connection_t* m_connection;
    xcb_window_t m_root;
    xcb_key_symbols_t* m_symbols = nullptr;
    std::uint16_t m_numLockMask = 0;
    std::vector<Grab> m_grabs;
};

X11KeyGrabs::X11KeyGrabs(EventLoop& loop, const std::string& display)
    : m_connection(std::make_unique<Connection>(display)) {
    if (!m_connection->isOpen()) return;
    // The callback holds this object's address, so the watch must go before the object does.
    m_watch = loop.watch(m_connection->fd(), POLLIN, [this](short) { dispatch(); });
}

X11KeyGrabs::~X11KeyGrabs() {
    // The watch goes first, so the loop no longer calls dispatch while the grabs are let go and
    // the connection closes.
    m_watch.reset();
    m_connection->releaseAll();
}

bool X11KeyGrabs::isAvailable() const { return m_connection->isOpen(); }

bool X11KeyGrabs::grab(std::uint32_t number, const HotKeySpec& spec) { return m_connection->grab(number, spec); }

void X11KeyGrabs::releaseAll() { m_connection->releaseAll(); }

void X11KeyGrabs::setPressHandler(PressHandler handler) { m_onPress = std::move(handler); }

void X11KeyGrabs::dispatch() {
    // The numbers are gathered before any handler runs, so a handler may grab or release without
    // disturbing the walk over the records.
    const auto presses = m_connection->takePresses();
    if (!m_connection->isOpen()) m_watch.reset();  // the server went away: nothing more will come
    for (const auto number : presses) {
        if (m_onPress) m_onPress(number);
    }
}

std::optional<std::string> shortcutDisplay(const char* display, const char* sessionType, const char* waylandDisplay) {
    // An empty variable counts as unset.
    const auto set = [](const char* value) { return value && *value; };
    if (!set(display) || (sessionType && std::string_view(sessionType) == "wayland") || set(waylandDisplay)) {
        return std::nullopt;
    }
    return display;
}

// Never returns null. Even the X11 kind can be unavailable, when no server answers, so callers ask
// isAvailable.
std::unique_ptr<KeyGrabbing> makeKeyGrabbing(EventLoop& loop, const std::optional<std::string>& x11Display) {
    if (!x11Display || x11Display->empty()) return std::make_unique<UnavailableKeyGrabs>();
    return std::make_unique<X11KeyGrabs>(loop, *x11Display);
}

}  // namespace beamwisp

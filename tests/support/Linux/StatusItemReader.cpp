/*
 * Plays the desktop's side of a status item over D-Bus: it reads the item's properties, fetches
 * its menu and sends clicks, each as a blocking call with the tests' patience as timeout. Property
 * reads go through property(), which throws when there is no reply, and the callers then unpack
 * the message in the order of its signature. The menu path is asked of the item each time a menu
 * is read or an entry clicked. Failures surface as std::runtime_error, so a test needs no result
 * checks.
 */
#include "support/Linux/StatusItemReader.hpp"

#include "support/Patience.hpp"

#include <stdexcept>

namespace beamwisp::test {

namespace {

constexpr const char* itemInterface = "org.kde.StatusNotifierItem";
constexpr const char* menuInterface = "com.canonical.dbusmenu";
// The item answers a call once it has handled it (a click opens the panel first), however slowly
// a busy machine runs the program.
constexpr Bus::Timeout timeout = test::patience;

// Bus reads return a negative number on error and 0 at the end of a container. Only the negative
// case throws here, which is why loops over arrays test for more than 0 themselves.
void check(int result, const char* what) {
    if (result < 0) throw std::runtime_error(std::string("cannot read ") + what);
}

// Reads one array of strings and leaves the message just behind it, so it can be called repeatedly
// inside an outer array.
std::vector<std::string> readStrings(Message& m) {
    std::vector<std::string> strings;
    check(m.enter('a', "s"), "strings");
    const char* value = nullptr;
    while (m.read("s", &value) > 0) strings.emplace_back(value);
    check(m.exit(), "strings");
    return strings;
}

// Reads one menu node: its id, its properties and then its children, each child being a variant
// that holds another node of the same shape. Every container entered must be exited again before
// the next sibling can be read. Properties that are absent keep the defaults of MenuEntry, so an
// entry without "enabled" counts as enabled.
StatusItemReader::MenuEntry readLayout(Message& m) {
    StatusItemReader::MenuEntry entry;
    check(m.enter('r', "ia{sv}av"), "layout");
    check(m.read("i", &entry.id), "id");
    check(m.enter('a', "{sv}"), "properties");
    while (m.enter('e', "sv") > 0) {
        const char* key = nullptr;
        check(m.read("s", &key), "key");
        const std::string name = key;
        const char* text = nullptr;
        if (name == "label")
            check(m.read("v", "s", &text), "label"), entry.label = text;
        else if (name == "type")
            check(m.read("v", "s", &text), "type"), entry.type = text;
        else if (name == "toggle-state") {
            std::int32_t state = 0;
            check(m.read("v", "i", &state), "toggle-state");
            entry.toggleState = state;
        } else if (name == "enabled") {
            // A D-Bus boolean is read into an int, as sd-bus writes a whole int and not a C++
            // bool.
            int enabled = 1;
            check(m.read("v", "b", &enabled), "enabled");
            entry.enabled = enabled != 0;
        } else if (name == "shortcut") {
            // The shortcut is a list of key combinations, each a list of strings, wrapped in a
            // variant; hence the two enters here and the two exits after the loop.
            check(m.enter('v', "aas"), "shortcut");
            check(m.enter('a', "as"), "shortcut");
            while (sd_bus_message_at_end(m.get(), 0) == 0) entry.shortcut.push_back(readStrings(m));
            check(m.exit(), "shortcut");
            check(m.exit(), "shortcut");
        } else {
            // An unknown property must still be stepped over, or leaving the dictionary entry
            // would fail with its value unread.
            check(sd_bus_message_skip(m.get(), "v"), "value");
        }
        check(m.exit(), "entry");
    }
    check(m.exit(), "properties");
    check(m.enter('a', "v"), "children");
    while (m.enter('v', "(ia{sv}av)") > 0) {
        // The recursive call consumes the child's whole structure, after which only the variant
        // around it is left to exit.
        entry.children.push_back(readLayout(m));
        check(m.exit(), "child");
    }
    check(m.exit(), "children");
    check(m.exit(), "layout");
    return entry;
}

}  // namespace

// Fetches one property of the item and returns the reply, ready to be read as `contents`, the
// D-Bus signature of the value.
Message StatusItemReader::property(const char* name, const char* contents) {
    auto reply = m_bus.getProperty(m_service, "/StatusNotifierItem", itemInterface, name, contents, timeout);
    if (!reply) throw std::runtime_error("no " + std::string(name) + ": " + reply.error().description());
    return *reply;
}

std::vector<StatusItemReader::Pixmap> StatusItemReader::icon() {
    Message m = property("IconPixmap", "a(iiay)");
    std::vector<Pixmap> sizes;
    check(m.enter('a', "(iiay)"), "pixmaps");
    while (m.enter('r', "iiay") > 0) {
        Pixmap pixmap;
        check(m.read("ii", &pixmap.width, &pixmap.height), "size");
        const void* data = nullptr;
        std::size_t size = 0;
        // This yields a pointer into the message's own memory, so the bytes are copied into the
        // pixmap while the message is alive.
        check(sd_bus_message_read_array(m.get(), 'y', &data, &size), "pixels");
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        pixmap.argb.assign(bytes, bytes + size);
        sizes.push_back(std::move(pixmap));
        check(m.exit(), "pixmap");
    }
    return sizes;
}

std::pair<std::string, std::string> StatusItemReader::toolTip() {
    Message m = property("ToolTip", "(sa(iiay)ss)");
    check(m.enter('r', "sa(iiay)ss"), "tool tip");
    // The icon name and the pixmaps come before the two texts and must be skipped to reach them.
    check(sd_bus_message_skip(m.get(), "sa(iiay)"), "tool tip icon");
    const char *title = nullptr, *description = nullptr;
    check(m.read("ss", &title, &description), "tool tip texts");
    // The pair copies both texts before the message that owns them goes.
    return {title, description};
}

std::string StatusItemReader::toolTipTitle() { return toolTip().first; }

std::string StatusItemReader::toolTipDescription() { return toolTip().second; }

std::string StatusItemReader::label() {
    Message m = property("XAyatanaLabel", "s");
    const char* text = nullptr;
    check(m.read("s", &text), "label");
    return text;
}

bool StatusItemReader::itemIsMenu() {
    Message m = property("ItemIsMenu", "b");
    int value = 0;
    check(m.read("b", &value), "ItemIsMenu");
    return value != 0;
}

std::string StatusItemReader::menuPath() {
    Message m = property("Menu", "o");
    const char* path = nullptr;
    check(m.read("o", &path), "Menu");
    return path;
}

std::vector<StatusItemReader::MenuEntry> StatusItemReader::menu() {
    const std::string path = menuPath();
    auto show = m_bus.newMethodCall(m_service, path, menuInterface, "AboutToShow");
    // Id 0 is the root of the menu. The item gets the chance to refresh its menu before the layout
    // is fetched; its answer is not read, only a failed call matters.
    if (!show || show->append("i", 0) < 0 || !m_bus.call(*show, timeout))
        throw std::runtime_error("AboutToShow failed");
    auto call = m_bus.newMethodCall(m_service, path, menuInterface, "GetLayout");
    // Asks for the root (0) with no limit on depth (-1). The empty list of property names asks for
    // all of them.
    if (!call || call->append("ii", 0, -1) < 0 || call->append("as", 0) < 0) throw std::runtime_error("GetLayout");
    auto reply = m_bus.call(*call, timeout);
    if (!reply) throw std::runtime_error("GetLayout failed: " + reply.error().description());
    std::uint32_t revision = 0;
    // The revision comes ahead of the layout in the reply and is read only to get past it.
    check(reply->read("u", &revision), "revision");
    // The root is a mere container, so the caller gets its children as the top level of the menu.
    return readLayout(*reply).children;
}

// Joins the entries with " | " and calls itself for submenus. A checked "Pause", a separator and
// "More" holding "Quit" give "[x] Pause | - | More {Quit}". A toggle state other than 1 is shown
// as "[ ] ".
std::string StatusItemReader::outline(const std::vector<MenuEntry>& entries) {
    std::string text;
    for (const auto& entry : entries) {
        if (!text.empty()) text += " | ";
        if (entry.type == "separator") {
            text += "-";
            continue;
        }
        if (entry.toggleState) text += *entry.toggleState == 1 ? "[x] " : "[ ] ";
        text += entry.label;
        if (!entry.children.empty()) text += " {" + outline(entry.children) + "}";
    }
    return text;
}

// Searches depth first: an entry's children are searched before its next sibling, so of two equal
// labels the one met first in that order wins. The pointer leads into `entries` and is valid only
// as long as that vector is kept unchanged; nullptr means no match.
const StatusItemReader::MenuEntry* StatusItemReader::find(const std::vector<MenuEntry>& entries,
                                                          const std::string& label) {
    for (const auto& entry : entries) {
        if (entry.label == label) return &entry;
        if (const MenuEntry* inside = find(entry.children, label)) return inside;
    }
    return nullptr;
}

void StatusItemReader::click(std::int32_t id) {
    auto call = m_bus.newMethodCall(m_service, menuPath(), menuInterface, "Event");
    // The arguments are the entry's id, the event name, a variant of event data, here an empty
    // string, and a timestamp of 0.
    if (!call || call->append("is", id, "clicked") < 0 || call->append("v", "s", "") < 0 || call->append("u", 0u) < 0)
        throw std::runtime_error("Event");
    if (auto reply = m_bus.call(*call, timeout); !reply)
        throw std::runtime_error("Event failed: " + reply.error().description());
}

namespace {

// Shared by both kinds of click, which differ only in the method called on the item; returns once
// the item has replied.
void clickItem(Bus& bus, const std::string& service, const char* member, int x, int y) {
    auto call = bus.newMethodCall(service, "/StatusNotifierItem", itemInterface, member);
    if (!call || call->append("ii", x, y) < 0) throw std::runtime_error(member);
    if (auto reply = bus.call(*call, timeout); !reply)
        throw std::runtime_error(std::string(member) + " failed: " + reply.error().description());
}

}  // namespace

void StatusItemReader::activate(int x, int y) { clickItem(m_bus, m_service, "Activate", x, y); }

void StatusItemReader::secondaryActivate(int x, int y) { clickItem(m_bus, m_service, "SecondaryActivate", x, y); }

}  // namespace beamwisp::test

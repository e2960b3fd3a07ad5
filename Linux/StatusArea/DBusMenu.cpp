/*
 * Serves a menu over D-Bus from a flat table of nodes. takeLayout numbers the builder's tree into
 * that table and compares a text of what it shows with the last one, which decides whether the
 * revision rises. The layout and property methods write replies from the table, click events pass
 * the node's action to the event loop, and the about-to-show methods rebuild when the root is
 * named. All of them share m_nodes and m_revision without a lock. Until publish succeeds, rebuild
 * updates the table but announces nothing.
 */
#include "Linux/StatusArea/DBusMenu.hpp"

#include <algorithm>
#include <memory>

namespace beamwisp {
namespace {

constexpr std::int32_t rootID = 0;
const DBusError unknownItem{"org.freedesktop.DBus.Error.InvalidArgs", "No such menu item"};

// One property of an item: its name, its type and how its value is written.
struct ItemProperty {
    const char* name;
    const char* type;
    // Returns a negative value on failure, and must write exactly one value of `type`.
    std::function<int(Message&)> append;
};

// Writes an array of key arrays: one combination of Control and S becomes one inner array of two
// strings. After the first failure the remaining steps are skipped and that error is returned; the
// other writers here work the same way.
int appendShortcut(Message& message, const std::vector<std::vector<std::string>>& combinations) {
    int result = message.openContainer('a', "as");
    for (const auto& keys : combinations) {
        if (result >= 0) result = message.openContainer('a', "s");
        for (const auto& key : keys)
            if (result >= 0) result = message.append("s", key.c_str());
        if (result >= 0) result = message.closeContainer();
    }
    return result < 0 ? result : message.closeContainer();
}

// The protocol reads "_" as the mark of an access key; a label shows as given, so each is doubled.
std::string escapedLabel(const std::string& label) {
    // "my_file" is sent as "my__file".
    std::string escaped;
    for (char c : label) {
        if (c == '_') escaped += '_';
        escaped += c;
    }
    return escaped;
}

// What the desktop is told of an item; properties at their default values are left out.
std::vector<ItemProperty> itemProperties(const MenuItem& item, bool isRoot, bool hasChildren) {
    std::vector<ItemProperty> properties;
    // The writer holds its own copy of the text, because it runs after the local strings it was
    // made from are gone.
    auto text = [](std::string value) { return [value](Message& m) { return m.append("s", value.c_str()); }; };
    // The root is only a holder for the top-level items, so it tells nothing but whether it has
    // children.
    if (!isRoot) {
        if (item.isSeparator)
            properties.push_back({"type", "s", text("separator")});
        else
            properties.push_back({"label", "s", text(escapedLabel(item.label))});
        if (!item.enabled) properties.push_back({"enabled", "b", [](Message& m) { return m.append("b", 0); }});
        if (item.toggle == MenuItem::Toggle::checkmark) {
            properties.push_back({"toggle-type", "s", text("checkmark")});
            const std::int32_t state = item.checked ? 1 : 0;
            properties.push_back({"toggle-state", "i", [state](Message& m) { return m.append("i", state); }});
        }
        if (!item.shortcut.empty())
            properties.push_back(
                {"shortcut", "aas", [shortcut = item.shortcut](Message& m) { return appendShortcut(m, shortcut); }});
    }
    if (hasChildren) properties.push_back({"children-display", "s", text("submenu")});
    return properties;
}

// The variant is opened with the property's declared type, so a value of another type makes the
// append fail.
int appendVariant(Message& message, const ItemProperty& property) {
    int result = message.openContainer('v', property.type);
    if (result >= 0) result = property.append(message);
    return result < 0 ? result : message.closeContainer();
}

// An empty result also stands for an array that couldn't be entered. appendProperties takes an
// empty list of names as a request for all properties.
std::vector<std::string> readStrings(Message& call) {
    std::vector<std::string> strings;
    if (call.enter('a', "s") < 0) return strings;
    const char* value = nullptr;
    while (call.read("s", &value) > 0) strings.emplace_back(value);
    // Leaves the array so that the next argument of the call can be read.
    call.exit();
    return strings;
}

std::vector<std::int32_t> readIDs(Message& call) {
    std::vector<std::int32_t> ids;
    if (call.enter('a', "i") < 0) return ids;
    std::int32_t id = 0;
    while (call.read("i", &id) > 0) ids.push_back(id);
    call.exit();
    return ids;
}

// Turns a negative sd-bus result into the error that a handler returns.
Bus::Reply failed(int result) { return tl::unexpected(DBusError::fromErrno(result)); }

}  // namespace

DBusMenu::DBusMenu(Bus& bus, EventLoop& loop, std::string path, Build build)
    : m_bus(bus),
      m_loop(loop),
      m_path(std::move(path)),
      m_build(std::move(build)) {
    // The builder runs during construction, so whatever it uses must be ready by then. Even an
    // empty menu has its root node, and the first layout is revision 1.
    takeLayout(m_build());
    m_revision = 1;
}

tl::expected<void, DBusError> DBusMenu::publish() {
    auto slot = exportObject(m_bus, m_path, {interface()});
    if (!slot) return tl::unexpected(slot.error());
    // Keeping the slot also tells rebuild that there is an object to send signals from.
    m_slot = std::move(*slot);
    return {};
}

void DBusMenu::rebuild() {
    // The nodes are replaced even when nothing shows differently, so the items' new actions take
    // effect under the same ids without a new revision.
    if (!takeLayout(m_build())) return;
    ++m_revision;
    if (!m_slot) return;
    auto signal = m_bus.newSignal(m_path, interfaceName, "LayoutUpdated");
    if (!signal) return;
    // Naming the root as the parent tells the desktop that the whole tree may have changed. A
    // failed send is ignored; the revision has risen by then all the same.
    if (signal->append("ui", m_revision, rootID) >= 0) (void)m_bus.send(*signal);
}

// Ids are given out from 0 again at each build, so an id means something only within one layout.
bool DBusMenu::takeLayout(std::vector<MenuItem> items) {
    m_nodes.clear();
    MenuItem root;
    root.children = std::move(items);
    addNode(std::move(root));
    std::string description = describe();
    if (description == m_description) return false;
    m_description = std::move(description);
    return true;
}

// Numbers the tree depth first, each parent before its children. For a root holding A and B, where
// A holds A1, the ids are root 0, A 1, A1 2 and B 3.
std::int32_t DBusMenu::addNode(MenuItem item) {
    const auto id = static_cast<std::int32_t>(m_nodes.size());
    // The children are taken out before the item is stored, so no node keeps a second copy of its
    // subtree.
    std::vector<MenuItem> children = std::move(item.children);
    item.children.clear();
    // The node must be in the map before the recursion, since the map's size gives the next id.
    m_nodes[id].item = std::move(item);
    for (auto& child : children) {
        const std::int32_t childID = addNode(std::move(child));
        m_nodes[id].children.push_back(childID);
    }
    return id;
}

// Everything the desktop is shown, in order: two layouts that show the same need no new revision.
std::string DBusMenu::describe() const {
    // A disabled item 3 labelled Quit with the shortcut Control and Q gives "3!Quit<Control+Q+>".
    // Actions are not part of the text, so a changed action alone announces nothing. Any new field
    // the desktop is shown must be added here, or changes to it go unannounced.
    std::string text;
    for (const auto& [id, node] : m_nodes) {
        const MenuItem& item = node.item;
        text += std::to_string(id) + (item.isSeparator ? "-" : "") + (item.enabled ? "" : "!") +
                (item.toggle == MenuItem::Toggle::checkmark ? (item.checked ? "[x]" : "[ ]") : "") + item.label + "<";
        for (const auto& keys : item.shortcut)
            for (const auto& key : keys) text += key + "+";
        for (std::int32_t child : node.children) text += std::to_string(child) + ",";
        text += ">\n";
    }
    return text;
}

int DBusMenu::appendProperties(Message& message, std::int32_t id, const std::vector<std::string>& names) const {
    // at throws for an unknown id, so callers check the id first or take it from a node's
    // children.
    const Node& node = m_nodes.at(id);
    int result = message.openContainer('a', "{sv}");
    // Whether there are children comes from the node, not from the requested depth, so a layout
    // cut short still marks its submenus.
    for (const auto& property : itemProperties(node.item, id == rootID, !node.children.empty())) {
        if (!names.empty() && std::find(names.begin(), names.end(), property.name) == names.end()) continue;
        if (result >= 0) result = message.openContainer('e', "sv");
        if (result >= 0) result = message.append("s", property.name);
        if (result >= 0) result = appendVariant(message, property);
        if (result >= 0) result = message.closeContainer();
    }
    return result < 0 ? result : message.closeContainer();
}

// Writes the item and its descendants down to `depth`: a negative depth means the whole tree, 0
// the item alone. With depth 1 the root writes its children at depth 0, and each of those writes
// an empty child array.
int DBusMenu::appendLayout(Message& message, std::int32_t id, int depth, const std::vector<std::string>& names) const {
    int result = message.openContainer('r', "ia{sv}av");
    if (result >= 0) result = message.append("i", id);
    if (result >= 0) result = appendProperties(message, id, names);
    if (result >= 0) result = message.openContainer('a', "v");
    if (depth != 0)
        for (std::int32_t child : m_nodes.at(id).children) {
            // D-Bus signatures can't refer to themselves, so each child is wrapped in a variant to
            // allow nesting to a depth not fixed by the type.
            if (result >= 0) result = message.openContainer('v', "(ia{sv}av)");
            if (result >= 0) result = appendLayout(message, child, depth < 0 ? depth : depth - 1, names);
            if (result >= 0) result = message.closeContainer();
        }
    if (result >= 0) result = message.closeContainer();
    return result < 0 ? result : message.closeContainer();
}

// Items that are unknown, disabled or without an action are passed over silently. The posted task
// holds a copy of the action, so a rebuild that clears the nodes before it runs does no harm.
void DBusMenu::activate(std::int32_t id) {
    const auto found = m_nodes.find(id);
    if (found == m_nodes.end() || !found->second.item.activate || !found->second.item.enabled) return;
    // Runs on a later turn, so whatever it changes (the menu included) is not changed under the
    // bus call that asked for it.
    m_loop.post([action = found->second.item.activate] { action(); });
}

Bus::Reply DBusMenu::getLayout(Bus& bus, Message& call) {
    std::int32_t parent = 0, depth = 0;
    if (int r = call.read("ii", &parent, &depth); r < 0) return failed(r);
    // The arguments must be read in the order of the signature: the two integers first, then the
    // names.
    const std::vector<std::string> names = readStrings(call);
    if (!m_nodes.contains(parent)) return tl::unexpected(unknownItem);
    auto reply = bus.newReturn(call);
    if (!reply) return reply;
    // The revision goes first and belongs to the very nodes written after it, as nothing rebuilds
    // in between.
    int result = reply->append("u", m_revision);
    if (result >= 0) result = appendLayout(*reply, parent, depth, names);
    if (result < 0) return failed(result);
    return reply;
}

Bus::Reply DBusMenu::getGroupProperties(Bus& bus, Message& call) {
    const std::vector<std::int32_t> ids = readIDs(call);
    const std::vector<std::string> names = readStrings(call);
    auto reply = bus.newReturn(call);
    if (!reply) return reply;
    int result = reply->openContainer('a', "(ia{sv})");
    for (std::int32_t id : ids) {
        // Unknown ids are left out, as the protocol asks.
        if (!m_nodes.contains(id) || result < 0) continue;
        result = reply->openContainer('r', "ia{sv}");
        if (result >= 0) result = reply->append("i", id);
        if (result >= 0) result = appendProperties(*reply, id, names);
        if (result >= 0) result = reply->closeContainer();
    }
    if (result >= 0) result = reply->closeContainer();
    if (result < 0) return failed(result);
    return reply;
}

Bus::Reply DBusMenu::getProperty(Bus& bus, Message& call) {
    std::int32_t id = 0;
    const char* name = nullptr;
    if (int r = call.read("is", &id, &name); r < 0) return failed(r);
    if (!m_nodes.contains(id)) return tl::unexpected(unknownItem);
    const Node& node = m_nodes.at(id);
    // Uses the same list as the layout, so a property left out there, such as "enabled" on an
    // enabled item, is answered with an error.
    const auto properties = itemProperties(node.item, id == rootID, !node.children.empty());
    const auto found = std::find_if(properties.begin(), properties.end(), [&](const ItemProperty& property) {
        // Compares the text; comparing the two char pointers would test addresses.
        return std::string_view(property.name) == name;
    });
    if (found == properties.end())
        return tl::unexpected(DBusError{"org.freedesktop.DBus.Error.InvalidArgs", "No such property"});
    auto reply = bus.newReturn(call);
    if (!reply) return reply;
    if (int r = appendVariant(*reply, *found); r < 0) return failed(r);
    return reply;
}

Bus::Reply DBusMenu::event(Bus& bus, Message& call) {
    std::int32_t id = 0;
    const char* kind = nullptr;
    if (int r = call.read("is", &id, &kind); r < 0) return failed(r);
    if (!m_nodes.contains(id)) return tl::unexpected(unknownItem);
    // Other kinds of event are acknowledged without effect. The event's data and timestamp are not
    // read.
    if (std::string_view(kind) == "clicked") activate(id);
    return bus.newReturn(call);
}

// Handles each event like a single one, except that an unknown id doesn't fail the call: it is
// collected and sent back in the reply.
Bus::Reply DBusMenu::eventGroup(Bus& bus, Message& call) {
    std::vector<std::int32_t> unknown;
    if (int r = call.enter('a', "(isvu)"); r < 0) return failed(r);
    while (call.enter('r', "isvu") > 0) {
        std::int32_t id = 0;
        const char* kind = nullptr;
        call.read("is", &id, &kind);
        if (!m_nodes.contains(id))
            unknown.push_back(id);
        else if (std::string_view(kind) == "clicked")
            activate(id);
        // The data and timestamp must be passed over, because sd-bus refuses to leave a struct
        // that still has unread members.
        sd_bus_message_skip(call.get(), "vu");
        call.exit();
    }
    call.exit();
    auto reply = bus.newReturn(call);
    if (!reply) return reply;
    int result = reply->openContainer('a', "i");
    for (std::int32_t id : unknown)
        if (result >= 0) result = reply->append("i", id);
    if (result >= 0) result = reply->closeContainer();
    if (result < 0) return failed(result);
    return reply;
}

Bus::Reply DBusMenu::aboutToShow(Bus& bus, Message& call) {
    std::int32_t id = 0;
    if (int r = call.read("i", &id); r < 0) return failed(r);
    if (!m_nodes.contains(id)) return tl::unexpected(unknownItem);
    // The revision rises only when the layout shows differently, so comparing it before and after
    // tells the desktop whether to fetch the layout again. A submenu's id triggers no rebuild and
    // gets false.
    const std::uint32_t before = m_revision;
    if (id == rootID) rebuild();
    auto reply = bus.newReturn(call);
    if (reply) reply->append("b", static_cast<int>(m_revision != before));
    return reply;
}

Bus::Reply DBusMenu::aboutToShowGroup(Bus& bus, Message& call) {
    const std::vector<std::int32_t> ids = readIDs(call);
    const std::uint32_t before = m_revision;
    // One rebuild covers the whole menu, however many ids are listed.
    if (std::find(ids.begin(), ids.end(), rootID) != ids.end()) rebuild();
    auto reply = bus.newReturn(call);
    if (!reply) return reply;
    // The reply holds two arrays: the ids that need an update, then the ids that are unknown. If
    // ids 0 and 9 are asked in a menu of four nodes that has just changed, it holds 0 in the first
    // and 9 in the second.
    int result = reply->openContainer('a', "i");
    if (m_revision != before && result >= 0) result = reply->append("i", rootID);
    if (result >= 0) result = reply->closeContainer();
    if (result >= 0) result = reply->openContainer('a', "i");
    // Ids are checked against the layout after the rebuild, so one that the rebuild removed is
    // reported as unknown.
    for (std::int32_t id : ids)
        if (!m_nodes.contains(id) && result >= 0) result = reply->append("i", id);
    if (result >= 0) result = reply->closeContainer();
    if (result < 0) return failed(result);
    return reply;
}

ExportedInterface DBusMenu::interface() {
    using Method = ExportedInterface::Method;
    // Ties a member function to this object. The handlers keep a plain `this`, so they must not be
    // called after the menu is gone.
    auto bind = [this](Bus::Reply (DBusMenu::*member)(Bus&, Message&)) {
        return [this, member](Bus& bus, Message& call) { return (this->*member)(bus, call); };
    };
    ExportedInterface exported;
    exported.name = interfaceName;
    // The signatures must match what the handlers read and write: getLayout reads two integers and
    // a string array, and writes the revision and one nested struct.
    exported.methods = {
        Method{"GetLayout", "iias", "u(ia{sv}av)", bind(&DBusMenu::getLayout)},
        Method{"GetGroupProperties", "aias", "a(ia{sv})", bind(&DBusMenu::getGroupProperties)},
        Method{"GetProperty", "is", "v", bind(&DBusMenu::getProperty)},
        Method{"Event", "isvu", "", bind(&DBusMenu::event)},
        Method{"EventGroup", "a(isvu)", "ai", bind(&DBusMenu::eventGroup)},
        Method{"AboutToShow", "i", "b", bind(&DBusMenu::aboutToShow)},
        Method{"AboutToShowGroup", "ai", "aiai", bind(&DBusMenu::aboutToShowGroup)},
    };
    // These values are the same for every menu. For the "as" type, the 0 is the element count,
    // which gives an empty array.
    exported.properties = {
        {"Version", "u", [](Message& m) { return m.append("u", protocolVersion); }},
        {"TextDirection", "s", [](Message& m) { return m.append("s", "ltr"); }},
        {"Status", "s", [](Message& m) { return m.append("s", "normal"); }},
        {"IconThemePath", "as", [](Message& m) { return m.append("as", 0); }},
    };
    exported.signals = {
        {"ItemsPropertiesUpdated", "a(ia{sv})a(ias)"}, {"LayoutUpdated", "ui"}, {"ItemActivationRequested", "iu"}};
    return exported;
}

}  // namespace beamwisp

/*
 * Exports the keep-awake methods on the session bus and answers each call from the model. A call
 * is first parsed into an intent, then handed to whenReady, which performs it at once or parks it
 * in a map until start-up has supplied the model. Parked calls are looked at again by timed wakes
 * that carry the entry's id, and are answered by an explicit send, because their handler returned
 * long before. Publish must run before calls can arrive, while the model may be set later.
 */
#include "Beamwisp/Services/Actions/ActionsService.hpp"

#include "Beamwisp/Services/Actions/BeamwispIntents.hpp"
#include "Beamwisp/Services/KeepAwakeModel/KeepAwakeModel.hpp"
#include "Foundation/AppIdentity.hpp"
#include "Foundation/UserContext.hpp"
#include "Linux/DBus/ExportedObject.hpp"

#include <cmath>
#include <cstdint>
#include <string_view>

namespace beamwisp {
namespace {

DBusError invalidArguments(std::string message) {
    return DBusError{"org.freedesktop.DBus.Error.InvalidArgs", std::move(message)};
}

DBusError notReady() {
    return DBusError{ActionsService::notReadyErrorName(),
                     BeamwispIntentError(BeamwispIntentError::Case::notReady).what()};
}

// Takes the negative errno that a failed sd-bus step returned.
Bus::Reply failed(int result) { return tl::unexpected(DBusError::fromErrno(result)); }

// A whole number in a variant: 64-bit as asked, or 32-bit as most command-line callers write one.
std::optional<long long> readWholeNumber(Message& call, std::string_view contents) {
    // The read must name the exact type the variant holds. For other types nothing is consumed, so
    // the caller has to skip the variant or give up on the message.
    if (contents == "x") {
        std::int64_t value = 0;
        if (call.read("v", "x", &value) > 0) return value;
    } else if (contents == "i") {
        std::int32_t value = 0;
        if (call.read("v", "i", &value) > 0) return value;
    }
    return std::nullopt;
}

// A date in Unix seconds; a whole number is taken too. Anything else, NaN and the infinities
// included, is no date at all.
std::optional<Date> readUntil(Message& call, std::string_view contents) {
    double seconds = 0;
    if (contents == "d") {
        if (call.read("v", "d", &seconds) <= 0) return std::nullopt;
    } else if (const auto whole = readWholeNumber(call, contents)) {
        seconds = static_cast<double>(*whole);
    } else {
        // An unsuitable variant is still unread here. It must be stepped over, or the entry around
        // it could not be left and the next option would not be reached.
        sd_bus_message_skip(call.get(), "v");
        return std::nullopt;
    }
    // No date leaves the intent as if "until" had not been sent, so Start falls back to its
    // minutes or the default duration.
    if (!std::isfinite(seconds)) return std::nullopt;
    return Date::fromUnix(seconds);
}

// One "sv" entry of Start's options, the message inside it; other keys are passed over.
tl::expected<void, DBusError> readOption(Message& call, StartKeepingAwakeIntent& intent) {
    const auto key = call.readString();
    if (!key) return tl::unexpected(key.error());
    char type = 0;
    const char* contents = nullptr;
    // Peeking shows what the variant holds without consuming it, so the branches below can pick
    // the matching read.
    if (int r = sd_bus_message_peek_type(call.get(), &type, &contents); r <= 0 || type != 'v' || !contents)
        return tl::unexpected(invalidArguments("Malformed options"));
    const std::string_view held(contents);
    // A wrong type here refuses the whole call, while an unusable "until" is merely dropped. The
    // range is not checked at this point; the intent does that. A repeated key overwrites the
    // earlier value.
    if (*key == "minutes") {
        intent.minutes = readWholeNumber(call, held);
        if (!intent.minutes) return tl::unexpected(invalidArguments("minutes must be a whole number"));
    } else if (*key == "until") {
        intent.until = readUntil(call, held);
    } else if (*key == "keepDisplayOn") {
        // sd-bus stores a Boolean through an int pointer, so a bool variable would be too small
        // for it.
        int on = 0;
        if (held != "b" || call.read("v", "b", &on) <= 0)
            return tl::unexpected(invalidArguments("keepDisplayOn must be a Boolean"));
        intent.keepDisplayOn = on != 0;
    } else if (int r = sd_bus_message_skip(call.get(), "v"); r < 0) {
        return tl::unexpected(DBusError::fromErrno(r));
    }
    return {};
}

tl::expected<StartKeepingAwakeIntent, DBusError> readStart(Message& call) {
    if (call.signature() != "a{sv}") return tl::unexpected(invalidArguments("Start takes a{sv}"));
    StartKeepingAwakeIntent intent;
    if (int r = call.enter('a', "{sv}"); r < 0) return tl::unexpected(DBusError::fromErrno(r));
    // A positive result means an entry was entered, 0 that the array has ended, and a negative one
    // an error.
    for (int entered; (entered = call.enter('e', "sv")) != 0;) {
        if (entered < 0) return tl::unexpected(DBusError::fromErrno(entered));
        if (auto read = readOption(call, intent); !read) return tl::unexpected(read.error());
        // The entry must be left before the next one can be entered.
        call.exit();
    }
    call.exit();
    return intent;
}

// The one argument of a method that takes exactly one of `type`.
template <typename Value>
tl::expected<Value, DBusError> readSingle(Message& call, const char* type) {
    // Value has to be the C type sd-bus writes for `type`: int for "b", std::int64_t for "x".
    Value value{};
    // Comparing the whole signature also refuses extra arguments, such as "bb" where "b" is
    // expected.
    if (call.signature() != type || call.read(type, &value) <= 0)
        return tl::unexpected(invalidArguments(std::string("This method takes ") + type));
    return value;
}

// sd-bus takes a variant as its type string followed by the value, so the C++ type of `value` must
// fit `type`: int for "b", double for "d", a C string for "s".
int appendEntry(Message& message, const char* key, const char* type, auto value) {
    return message.append("{sv}", key, type, value);
}

// Once a step fails, r stays negative and the remaining steps are skipped, so the first error is
// the one returned.
int appendStatus(Message& reply, const BeamwispStatusEntity& entity) {
    int r = reply.openContainer('a', "{sv}");
    if (r >= 0) r = appendEntry(reply, "isAwake", "b", static_cast<int>(entity.isAwake));
    if (r >= 0 && entity.endDate) r = appendEntry(reply, "endDate", "d", entity.endDate->unixSeconds());
    // The list's length is known only at run time, so its entry, variant and array are opened by
    // hand instead of through appendEntry.
    if (r >= 0) r = reply.openContainer('e', "sv");
    if (r >= 0) r = reply.append("s", "reasons");
    if (r >= 0) r = reply.openContainer('v', "as");
    if (r >= 0) r = reply.openContainer('a', "s");
    for (const auto& reason : entity.reasons)
        if (r >= 0) r = reply.append("s", reason.c_str());
    // Closes the array, the variant and the entry, innermost first; the dictionary itself is
    // closed at the end.
    for (int closing = 0; closing < 3 && r >= 0; ++closing) r = reply.closeContainer();
    if (r >= 0) r = appendEntry(reply, "keepsDisplayOn", "b", static_cast<int>(entity.keepsDisplayOn));
    if (r >= 0) r = appendEntry(reply, "title", "s", entity.title().c_str());
    if (r >= 0) r = appendEntry(reply, "subtitle", "s", entity.subtitle().c_str());
    return r < 0 ? r : reply.closeContainer();
}

}  // namespace

std::string ActionsService::interfaceName() { return std::string(appIdentifier()) + ".Actions"; }

std::string ActionsService::notReadyErrorName() { return std::string(appIdentifier()) + ".Error.NotReady"; }

ActionsService::ActionsService(Surroundings surroundings) : m_surroundings(surroundings) {}

ActionsService::~ActionsService() {
    // Without an answer these callers would sit waiting until their own timeout.
    for (auto& [id, waiting] : m_waiting) (void)m_surroundings.sessionBus.replyError(waiting.call, notReady());
}

tl::expected<void, DBusError> ActionsService::publish() {
    Bus& bus = m_surroundings.sessionBus;
    // Builds a method from two parts: `read` parses the arguments, `perform` acts on the model and
    // fills the reply. Parsing comes before the wait, so bad arguments are refused at once even
    // when there is no model yet. The intent is captured by value because the work may run after
    // this handler has returned.
    const auto method = [this](const char* name, const char* in, const char* out, auto read, auto perform) {
        return ExportedInterface::Method{
            name, in, out, [this, read, perform](Bus&, Message& call) -> Bus::Reply {
                auto intent = read(call);
                if (!intent) return tl::unexpected(intent.error());
                return whenReady(call, [this, intent = *intent, perform](Message& waited, KeepAwakeModel& model) {
                    auto reply = m_surroundings.sessionBus.newReturn(waited);
                    if (!reply) return reply;
                    const int r = perform(intent, model, *reply);
                    return r < 0 ? failed(r) : reply;
                });
            }};
    };
    // The true is a placeholder: the wrapper needs some value to pass on as the intent.
    const auto none = [](Message& call) -> tl::expected<bool, DBusError> {
        if (!call.signature().empty()) return tl::unexpected(invalidArguments("This method takes no arguments"));
        return true;
    };
    WallClock& clock = m_surroundings.clock;

    ExportedInterface actions{interfaceName(), {}, {}, {}};
    actions.methods.push_back(method("Start", "a{sv}", "", readStart,
                                     [&clock](const StartKeepingAwakeIntent& intent, KeepAwakeModel& model, Message&) {
                                         // The time is read when the work runs, not when the call
                                         // came in. An "until" half a second ahead that waits a
                                         // full second for the model has passed by then, and the
                                         // default duration applies.
                                         intent.perform(model, clock.now());
                                         return 0;
                                     }));
    actions.methods.push_back(method(
        "Stop", "b", "", [](Message& call) { return readSingle<int>(call, "b"); },
        [&clock](int everything, KeepAwakeModel& model, Message&) {
            StopKeepingAwakeIntent{everything != 0}.perform(model, clock.now(), UserContext::current().calendar());
            return 0;
        }));
    actions.methods.push_back(method("Toggle", "", "b", none, [](bool, KeepAwakeModel& model, Message& reply) {
        return reply.append("b", static_cast<int>(ToggleKeepingAwakeIntent{}.perform(model)));
    }));
    actions.methods.push_back(method(
        "Adjust", "x", "", [](Message& call) { return readSingle<std::int64_t>(call, "x"); },
        [](std::int64_t minutes, KeepAwakeModel& model, Message&) {
            AdjustKeepAwakeTimeIntent{minutes}.perform(model);
            return 0;
        }));
    actions.methods.push_back(method(
        "SetAutomatic", "b", "", [](Message& call) { return readSingle<int>(call, "b"); },
        [](int on, KeepAwakeModel& model, Message&) {
            SetAutomaticRulesIntent{on != 0}.perform(model);
            return 0;
        }));
    actions.methods.push_back(method("GetStatus", "", "a{sv}", none, [](bool, KeepAwakeModel& model, Message& reply) {
        return appendStatus(reply, GetKeepAwakeStatusIntent{}.perform(model));
    }));

    auto object = exportObject(bus, objectPath, {std::move(actions)});
    if (!object) return tl::unexpected(object.error());
    // The handlers capture this object. As the last member, the slot is destroyed first, before
    // the map and model pointer they use.
    m_object = std::move(*object);
    return {};
}

Bus::Reply ActionsService::whenReady(Message& call, Work work) {
    if (m_model) return work(call, *m_model);
    const std::uint64_t id = m_nextId++;
    // The count starts at 1 because the look at the model just above was the first read. The wakes
    // raise it to 40, and the one after that fails the call, so a caller waits about 40 times 50
    // ms, or 2 seconds.
    m_waiting.emplace(id, Waiting{call, std::move(work), 1, nullptr});
    sleep(id);
    return Message();  // answered when the wait ends
}

void ActionsService::sleep(std::uint64_t id) {
    WallClock& clock = m_surroundings.clock;
    // The wake carries the id, not a reference, so it can look the entry up afresh. The entry must
    // already be in the map, since at() throws otherwise.
    m_waiting.at(id).sleep = clock.wake(clock.now().adding(tryInterval), [this, id] { wokeUp(id); });
}

// After each sleep the model is read again, at most `modelTries` reads in all; after the last
// sleep the call fails.
void ActionsService::wokeUp(std::uint64_t id) {
    const auto found = m_waiting.find(id);
    if (found == m_waiting.end()) return;
    const bool mayRead = found->second.reads < modelTries;
    // Still no model and reads left: count this one and sleep again. With reads left and a model
    // present, control falls through to the work.
    if (mayRead && !m_model) {
        ++found->second.reads;
        sleep(id);
        return;
    }
    auto node = m_waiting.extract(found);  // its sleep, which called us, goes once this returns
    Waiting& ended = node.mapped();
    // The entry has left the map by now, so the destructor cannot answer the same call a second
    // time.
    answer(ended.call, mayRead ? ended.work(ended.call, *m_model) : Bus::Reply(tl::unexpected(notReady())));
}

void ActionsService::answer(Message& call, const Bus::Reply& reply) {
    Bus& bus = m_surroundings.sessionBus;
    if (reply) {
        Message sent = *reply;
        (void)bus.send(sent);
    } else {
        (void)bus.replyError(call, reply.error());
    }
}

}  // namespace beamwisp

/*
 * Connects once, at construction, to the source registry and the enabled calendars, and keeps
 * those clients for the store's life. Reading has each client expand its events into one shared
 * vector through a C callback; observing opens a live view per client and ties the views to one
 * shared handle. A calendar that can't be opened or gives no view is skipped, so the others still
 * answer.
 */
#include "Linux/Calendar/EdsCalendarStore.hpp"

#include <libecal/libecal.h>

#include <ctime>

namespace beamwisp {
namespace {

// Not waiting for a remote calendar to come online: an offline one answers from its cache.
constexpr auto connectSeconds = static_cast<guint32>(-1);

// Drops one reference, so the pointer must be given a reference of its own.
template <typename Object>
struct Unref {
    void operator()(Object* object) const { g_object_unref(object); }
};
template <typename Object>
using GObjectPtr = std::unique_ptr<Object, Unref<Object>>;

// A time without a zone counts as UTC: 01:00 on 1 January 1970 becomes 3600.
Date dateOf(ICalTime* time) {
    ICalTimezone* zone = i_cal_time_get_timezone(time);
    if (!zone) zone = i_cal_timezone_get_utc_timezone();
    return Date::fromUnix(static_cast<double>(i_cal_time_as_timet_with_zone(time, zone)));
}

// An event without the property takes up time, which is iCalendar's default. The property comes as
// a new reference, released once its value is read.
bool isTransparent(ICalComponent* component) {
    ICalProperty* property = i_cal_component_get_first_property(component, I_CAL_TRANSP_PROPERTY);
    if (!property) return false;
    const ICalPropertyTransp transparency = i_cal_property_get_transp(property);
    g_object_unref(property);
    return transparency == I_CAL_TRANSP_TRANSPARENT || transparency == I_CAL_TRANSP_TRANSPARENTNOCONFLICT;
}

// Called for each occurrence, with `data` the vector that events() passed; returning FALSE would
// end the expansion early.
gboolean addInstance(ICalComponent* component, ICalTime* start, ICalTime* end, gpointer data, GCancellable*, GError**) {
    auto& events = *static_cast<std::vector<CalendarInterval>*>(data);
    events.push_back({dateOf(start), dateOf(end), i_cal_time_is_date(start) != 0, isTransparent(component)});
    return TRUE;
}

}  // namespace

// A null registry means no service, and then there are no clients either. Members go in reverse
// order, so the clients are released before the registry.
struct EdsCalendarStore::Connection {
    GObjectPtr<ESourceRegistry> registry;
    std::vector<GObjectPtr<ECalClient>> clients;

    Connection() {
        GError* error = nullptr;
        registry.reset(e_source_registry_new_sync(nullptr, &error));
        g_clear_error(&error);
        // A registry made without its service answers with no sources at all, not even the
        // built-in ones, which a running service always has.
        if (registry) {
            GList* all = e_source_registry_list_sources(registry.get(), nullptr);
            if (!all) registry.reset();
            g_list_free_full(all, g_object_unref);
        }
        if (!registry) return;
        GList* sources = e_source_registry_list_enabled(registry.get(), E_SOURCE_EXTENSION_CALENDAR);
        for (GList* item = sources; item; item = item->next) {
            auto* client = e_cal_client_connect_sync(E_SOURCE(item->data), E_CAL_CLIENT_SOURCE_TYPE_EVENTS,
                                                     connectSeconds, nullptr, &error);
            if (client) {
                clients.emplace_back(E_CAL_CLIENT(client));
            } else {
                // Clearing also nulls `error`, which GLib requires before it is passed to the next
                // call.
                g_clear_error(&error);  // a calendar that can't be opened now is left out
            }
        }
        g_list_free_full(sources, g_object_unref);
    }
};

// The live views of an observation, stopped and released when it goes.
struct Observation {
    std::function<void()> changed;
    std::vector<GObjectPtr<ECalClientView>> views;

    ~Observation() {
        for (auto& view : views) {
            // The signals carry a raw pointer to this object, so they are cut off before the view
            // stops: someone else's reference could keep the view alive.
            g_signal_handlers_disconnect_by_data(view.get(), this);
            e_cal_client_view_stop(view.get(), nullptr);
        }
    }
    static void told(ECalClientView*, gpointer, gpointer data) { static_cast<Observation*>(data)->changed(); }
};

EdsCalendarStore::EdsCalendarStore() : m_connection(std::make_unique<Connection>()) {}

EdsCalendarStore::~EdsCalendarStore() = default;

bool EdsCalendarStore::isAvailable() const { return m_connection->registry != nullptr; }

// Calendars are appended one after another, so the result isn't sorted by time across them.
// Fractions of a second in the bounds are dropped.
std::vector<CalendarInterval> EdsCalendarStore::events(Date from, Date to) {
    std::vector<CalendarInterval> events;
    const auto unixTime = [](Date date) { return static_cast<std::time_t>(date.unixSeconds()); };
    for (const auto& client : m_connection->clients) {
        e_cal_client_generate_instances_sync(client.get(), unixTime(from), unixTime(to), nullptr, addInstance, &events);
    }
    return events;
}

std::shared_ptr<void> EdsCalendarStore::observe(std::function<void()> changed) {
    auto observation = std::make_shared<Observation>();
    observation->changed = std::move(changed);
    for (const auto& client : m_connection->clients) {
        ECalClientView* view = nullptr;
        GError* error = nullptr;
        // "#t" is the query that matches every object.
        if (!e_cal_client_get_view_sync(client.get(), "#t", &view, nullptr, &error)) {
            g_clear_error(&error);
            continue;
        }
        // Connected before the view starts, so its first notifications aren't missed.
        for (const char* signal : {"objects-added", "objects-modified", "objects-removed"}) {
            g_signal_connect(view, signal, G_CALLBACK(&Observation::told), observation.get());
        }
        e_cal_client_view_start(view, &error);
        g_clear_error(&error);
        observation->views.emplace_back(view);
    }
    return observation;
}

void EdsCalendarStore::dispatchPending() {
    // FALSE keeps each step from blocking, so the loop ends once nothing is ready.
    while (g_main_context_iteration(nullptr, FALSE)) {}
}

}  // namespace beamwisp

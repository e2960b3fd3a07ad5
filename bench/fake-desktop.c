/* Stands in for logind (on the bus at argv[1]) and for the desktop's status area (on the bus at
 * argv[2], or nowhere for "-", where a real one runs) while the benchmark runs the program: Inhibit
 * hands out a pipe whose write end is the lock, RegisterStatusNotifierItem accepts every item.
 * Prints "ready" once its names are owned. */
#include <systemd/sd-bus.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static int inhibit(sd_bus_message* call, void* data, sd_bus_error* error) {
    (void)data;
    (void)error;
    int fds[2];
    if (pipe(fds) != 0) return -1;
    int result = sd_bus_reply_method_return(call, "h", fds[1]);
    close(fds[1]); /* the client holds the lock; the read end stays open here */
    return result;
}

static int accept_call(sd_bus_message* call, void* data, sd_bus_error* error) {
    (void)data;
    (void)error;
    return sd_bus_reply_method_return(call, "");
}

static int no_session(sd_bus_message* call, void* data, sd_bus_error* error) {
    (void)call;
    (void)data;
    return sd_bus_error_set_const(error, "org.freedesktop.login1.NoSessionForPID", "No session");
}

static int host_registered(sd_bus* bus, const char* path, const char* interface, const char* property,
                           sd_bus_message* reply, void* data, sd_bus_error* error) {
    (void)bus, (void)path, (void)interface, (void)property, (void)data, (void)error;
    return sd_bus_message_append(reply, "b", 1);
}

static const sd_bus_vtable logind[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("Inhibit", "ssss", "h", inhibit, 0),
    SD_BUS_METHOD("GetSession", "s", "o", no_session, 0),
    SD_BUS_METHOD("GetSessionByPID", "u", "o", no_session, 0),
    SD_BUS_VTABLE_END,
};

static const sd_bus_vtable watcher[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("RegisterStatusNotifierItem", "s", "", accept_call, 0),
    SD_BUS_METHOD("RegisterStatusNotifierHost", "s", "", accept_call, 0),
    SD_BUS_PROPERTY("IsStatusNotifierHostRegistered", "b", host_registered, 0, 0),
    SD_BUS_VTABLE_END,
};

static sd_bus* open_bus(const char* address) {
    sd_bus* bus = NULL;
    if (sd_bus_new(&bus) < 0 || sd_bus_set_address(bus, address) < 0 || sd_bus_set_bus_client(bus, 1) < 0 ||
        sd_bus_start(bus) < 0) {
        fprintf(stderr, "cannot connect to %s\n", address);
        exit(1);
    }
    return bus;
}

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: fake-desktop SYSTEM-ADDRESS SESSION-ADDRESS\n");
        return 64;
    }
    sd_bus *system = open_bus(argv[1]), *session = strcmp(argv[2], "-") == 0 ? NULL : open_bus(argv[2]);
    if (sd_bus_add_object_vtable(system, NULL, "/org/freedesktop/login1", "org.freedesktop.login1.Manager", logind,
                                 NULL) < 0 ||
        sd_bus_request_name(system, "org.freedesktop.login1", 0) < 0 ||
        (session && (sd_bus_add_object_vtable(session, NULL, "/StatusNotifierWatcher", "org.kde.StatusNotifierWatcher",
                                              watcher, NULL) < 0 ||
                     sd_bus_request_name(session, "org.kde.StatusNotifierWatcher", 0) < 0))) {
        fprintf(stderr, "cannot serve\n");
        return 1;
    }
    printf("ready\n");
    fflush(stdout);
    for (;;) {
        while (sd_bus_process(system, NULL) > 0) {}
        while (session && sd_bus_process(session, NULL) > 0) {}
        sd_bus_wait(system, session ? 50000 : (uint64_t)-1); /* the session bus is looked at every 50 ms */
    }
}

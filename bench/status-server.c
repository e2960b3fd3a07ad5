/* Answers every connection on the control socket with one fixed line, as fast as it can: the
 * benchmark measures the clients, not the application. Usage: status-server <socket> <answer> */
#define _GNU_SOURCE
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 3) return 64;
    signal(SIGPIPE, SIG_IGN);
    struct sockaddr_un address = {.sun_family = AF_UNIX};
    snprintf(address.sun_path, sizeof address.sun_path, "%s", argv[1]);
    unlink(argv[1]);
    int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0 || bind(listener, (struct sockaddr*)&address, sizeof address) != 0 || listen(listener, 64) != 0)
        return 1;
    char line[65536];
    snprintf(line, sizeof line, "%s\n", argv[2]);
    const size_t length = strlen(line);
    static char request[65536];
    for (;;) {
        int client = accept4(listener, NULL, NULL, SOCK_CLOEXEC);
        if (client < 0) continue;
        size_t received = 0;
        while (received < sizeof request) {
            ssize_t count = read(client, request + received, sizeof request - received);
            if (count <= 0) break;
            received += (size_t)count;
            if (memchr(request, '\n', received)) break;
        }
        if (write(client, line, length) < 0) perror("write");
        close(client);
    }
}

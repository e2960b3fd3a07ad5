/* The least a client of the control socket can do: connect, write the status request, read the
 * answer line and print it. The yardstick for the beamwisp tool's own start-up and exchange. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

int main(void) {
    const char* base = getenv("XDG_DATA_HOME");
    if (!base) return 3;
    struct sockaddr_un address = {.sun_family = AF_UNIX};
    snprintf(address.sun_path, sizeof address.sun_path, "%s/Beamwisp/beamwisp.sock", base);
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0 || connect(fd, (struct sockaddr*)&address, sizeof address) != 0) return 2;
    static const char request[] = "{\"command\":\"status\"}\n";
    if (write(fd, request, sizeof request - 1) != (ssize_t)(sizeof request - 1)) return 2;
    static char answer[65536];
    size_t received = 0;
    while (received < sizeof answer) {
        ssize_t count = read(fd, answer + received, sizeof answer - received);
        if (count <= 0) break;
        received += (size_t)count;
        if (memchr(answer, '\n', received)) break;
    }
    fwrite(answer, 1, received, stdout);
    close(fd);
    return received ? 0 : 2;
}

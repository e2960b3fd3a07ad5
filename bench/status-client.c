/* The least a client of the control socket can do: connect, write the status request, read the
 * answer line and print it. The yardstick for the beamwisp tool's own start-up and exchange.
 * Built with END_TIME_BY_ICU, it also writes the answer's end date as the tool does, in the
 * locale's short time style through ICU: the least a client that shows a time can do. */
#define _GNU_SOURCE
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#ifdef END_TIME_BY_ICU
#include <time.h>
#include <unicode/udat.h>
#include <unicode/ustring.h>

/* The "endDate" of the answer in the locale's short time style and the default zone. */
static void printEndTime(const char* answer) {
    const char* date = strstr(answer, "\"endDate\":\"");
    struct tm fields = {0};
    if (!date || !strptime(date + 11, "%Y-%m-%dT%H:%M:%SZ", &fields)) return;
    const char* name = getenv("LC_ALL");
    char locale[64];
    snprintf(locale, sizeof locale, "%.*s", name ? (int)strcspn(name, ".@") : 0, name ? name : "");
    UErrorCode status = U_ZERO_ERROR;
    UDateFormat* format = udat_open(UDAT_SHORT, UDAT_NONE, locale, NULL, -1, NULL, -1, &status);
    UChar text[64];
    const int32_t length = udat_format(format, (UDate)timegm(&fields) * 1000.0, text, 64, NULL, &status);
    char utf8[256];
    u_strToUTF8(utf8, sizeof utf8, NULL, text, length, &status);
    if (U_SUCCESS(status)) printf("%s\n", utf8);
    udat_close(format);
}
#endif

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
#ifdef END_TIME_BY_ICU
    if (received < sizeof answer) {
        answer[received] = 0;
        printEndTime(answer);
    }
#endif
    close(fd);
    return received ? 0 : 2;
}

/* The least a reader of the whole process table can do for the lines process-table-dump writes
 * (pid, parent, short name, path and arguments): each process's folder opened relative to /proc,
 * its stat, executable link and command line read relative to that, in one read each, and the
 * executable link and command line of a kernel thread not read at all. The floor of bench/process-table.sh. */
#define _GNU_SOURCE
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#define KERNEL_THREAD 0x00200000UL

static char *out;
static size_t used, room;

static void put(const char *bytes, size_t length) {
    if (used + length > room) {
        room = (used + length) * 2;
        out = realloc(out, room);
        if (!out) exit(1);
    }
    memcpy(out + used, bytes, length);
    used += length;
}

/* The whole file into buf (grown as needed); its length, or -1. */
static ssize_t slurp(int folder, const char *name, char **buf, size_t *size) {
    int fd = openat(folder, name, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    size_t have = 0;
    for (;;) {
        if (*size - have < 4096) {
            *size = *size * 2 + 4096;
            *buf = realloc(*buf, *size);
            if (!*buf) exit(1);
        }
        ssize_t n = read(fd, *buf + have, 4096);
        if (n < 0) {
            close(fd);
            return -1;
        }
        have += (size_t)n;
        if (n < 4096) break;
    }
    close(fd);
    return (ssize_t)have;
}

int main(void) {
    DIR *proc = opendir("/proc");
    if (!proc) return 1;
    char *stat = NULL, *cmdline = NULL;
    size_t statSize = 0, cmdlineSize = 0;
    char path[PATH_MAX], line[64];
    struct dirent *entry;
    while ((entry = readdir(proc))) {
        if (entry->d_name[0] < '1' || entry->d_name[0] > '9') continue;
        int folder = openat(dirfd(proc), entry->d_name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder < 0) continue;
        ssize_t length = slurp(folder, "stat", &stat, &statSize);
        char *open = length > 0 ? memchr(stat, '(', (size_t)length) : NULL;
        char *close_ = open ? memrchr(stat, ')', (size_t)length) : NULL;
        if (!close_) {
            close(folder);
            continue;
        }
        stat[length] = 0;
        int parent = 0;
        unsigned long flags = 0;
        sscanf(close_ + 2, "%*c %d %*d %*d %*d %*d %lu", &parent, &flags);
        put(line, (size_t)snprintf(line, sizeof line, "%s %d ", entry->d_name, parent));
        put(open + 1, (size_t)(close_ - open - 1));
        put(" ", 1);
        int kernel = (flags & KERNEL_THREAD) != 0;
        ssize_t linked = kernel ? -1 : readlinkat(folder, "exe", path, sizeof path);
        ssize_t args = kernel ? -1 : slurp(folder, "cmdline", &cmdline, &cmdlineSize);
        if (linked > 0) {
            put(path, (size_t)linked);
        } else if (args > 0 && cmdline[0]) {
            put(cmdline, strnlen(cmdline, (size_t)args));
        } else {
            put(open + 1, (size_t)(close_ - open - 1));
        }
        for (ssize_t at = args > 0 ? (ssize_t)strnlen(cmdline, (size_t)args) + 1 : 0; at < args;) {
            size_t part = strnlen(cmdline + at, (size_t)(args - at));
            put(" ", 1);
            put(cmdline + at, part);
            at += (ssize_t)part + 1;
        }
        put("\n", 1);
        close(folder);
    }
    closedir(proc);
    return fwrite(out, 1, used, stdout) == used ? 0 : 1;
}

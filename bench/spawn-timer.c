/* Runs two to eight commands in turn, each the given number of times, with their output and
 * their complaints thrown away (a terminal's slow writes would weigh on the one that complains),
 * and prints the median wall time of each and the ratio of each later one to the first. Each
 * round starts with the next command, so none always runs first, into caches the others warmed
 * or left cold.
 * Usage: spawn-timer <runs> <command A…> -- <command B…> [-- <command C…> …] */
#define _GNU_SOURCE
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>

extern char** environ;

static int compare(const void* a, const void* b) {
    const double x = *(const double*)a, y = *(const double*)b;
    return (x > y) - (x < y);
}

static double run(char** argv, const posix_spawn_file_actions_t* actions, int* failed) {
    struct timespec start, end;
    clock_gettime(CLOCK_MONOTONIC, &start);
    pid_t child;
    int status = 0;
    if (posix_spawn(&child, argv[0], actions, NULL, argv, environ) != 0 || waitpid(child, &status, 0) < 0) *failed = 1;
    clock_gettime(CLOCK_MONOTONIC, &end);
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) *failed = 1;
    return (end.tv_sec - start.tv_sec) * 1e3 + (end.tv_nsec - start.tv_nsec) / 1e6;
}

int main(int argc, char** argv) {
    if (argc < 5) return 64;
    const int runs = atoi(argv[1]);
    char** commands[8] = {argv + 2};
    int count = 1;
    for (int i = 2; i < argc; ++i) {
        if (strcmp(argv[i], "--") == 0) {
            if (count == 8) return 64;
            argv[i] = NULL;
            commands[count++] = argv + i + 1;
        }
    }
    if (runs < 1 || count < 2) return 64;
    for (int c = 0; c < count; ++c) {
        if (!*commands[c]) return 64;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    double* times[8];
    for (int c = 0; c < count; ++c) times[c] = malloc(sizeof(double) * runs);
    int failed = 0;
    for (int i = 0; i < runs; ++i) {
        for (int k = 0; k < count; ++k) {
            const int c = (i + k) % count;
            times[c][i] = run(commands[c], &actions, &failed);
        }
    }
    if (failed) {
        fprintf(stderr, "a command failed\n");
        return 1;
    }
    double medians[8];
    for (int c = 0; c < count; ++c) {
        qsort(times[c], runs, sizeof(double), compare);
        medians[c] = times[c][runs / 2];
        printf("%-40s median %.3f ms\n", commands[c][0], medians[c]);
    }
    if (count == 2) {
        printf("ratio %.2f\n", medians[1] / medians[0]);
    } else {
        for (int c = 1; c < count; ++c) printf("ratio of %s to the first: %.2f\n", commands[c][0], medians[c] / medians[0]);
    }
    return 0;
}

/* Runs two commands alternately, each the given number of times, with their output thrown away,
 * and prints the median wall time of each and the ratio of the second to the first.
 * Usage: spawn-timer <runs> <command A…> -- <command B…> */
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
    char** first = argv + 2;
    char** second = NULL;
    for (int i = 2; i < argc; ++i) {
        if (strcmp(argv[i], "--") == 0) {
            argv[i] = NULL;
            second = argv + i + 1;
        }
    }
    if (runs < 1 || !second || !*second) return 64;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    double* times[2] = {malloc(sizeof(double) * runs), malloc(sizeof(double) * runs)};
    int failed = 0;
    for (int i = 0; i < runs; ++i) {
        times[0][i] = run(first, &actions, &failed);
        times[1][i] = run(second, &actions, &failed);
    }
    if (failed) {
        fprintf(stderr, "a command failed\n");
        return 1;
    }
    qsort(times[0], runs, sizeof(double), compare);
    qsort(times[1], runs, sizeof(double), compare);
    const double a = times[0][runs / 2], b = times[1][runs / 2];
    printf("%-40s median %.3f ms\n%-40s median %.3f ms\nratio %.2f\n", first[0], a, second[0], b, b / a);
    return 0;
}

// Key-to-screen latency through a pseudo-terminal: the time from writing a key to the first
// byte the program writes back, for the program at its main menu and for cat in the same run.
//
//   key_latency PROGRAM [COUNT]
//
// Keys alternate between one the main menu refuses ("x", answered with a message) and one that
// clears the message again (" "). Each key goes a random 0-20 ms after the previous answer
// began, as a player's keys fall at any moment of the program's frames.
#define _GNU_SOURCE
#include <errno.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double nowMs(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Reads what the child wrote until `quietMs` pass without a byte; the text is kept when asked.
static void drain(int fd, int quietMs, char* seen, size_t size) {
    size_t used = seen ? strlen(seen) : 0;
    for (;;) {
        struct pollfd p = {fd, POLLIN, 0};
        if (poll(&p, 1, quietMs) <= 0) return;
        char buffer[4096];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0) return;
        if (seen && used + (size_t)got < size) {
            memcpy(seen + used, buffer, (size_t)got);
            used += (size_t)got;
            seen[used] = '\0';
        }
    }
}

static pid_t startChild(int* fd, char* const argv[]) {
    struct winsize size = {25, 80, 0, 0};
    const pid_t pid = forkpty(fd, NULL, NULL, &size);
    if (pid == 0) {
        setenv("TERM", "xterm-256color", 1);
        unsetenv("NO_COLOR");
        execvp(argv[0], argv);
        _exit(127);
    }
    return pid;
}

// Asks the child to end and reads what it writes meanwhile, so that it never blocks on a full
// terminal, until it has gone.
static void stop(pid_t pid, int fd) {
    kill(pid, SIGTERM);
    while (waitpid(pid, NULL, WNOHANG) == 0) drain(fd, 10, NULL, 0);
    close(fd);
}

static int byValue(const void* a, const void* b) {
    const double x = *(const double*)a, y = *(const double*)b;
    return x < y ? -1 : x > y;
}

// The latencies of `count` keys, sorted.
static int measure(int fd, int count, double* latencies) {
    srand(12345);
    for (int i = 0; i < count; ++i) {
        const char key = i % 2 == 0 ? 'x' : ' ';
        const double start = nowMs();
        if (write(fd, &key, 1) != 1) return -1;
        struct pollfd p = {fd, POLLIN, 0};
        if (poll(&p, 1, 2000) <= 0) {
            fprintf(stderr, "key_latency: no answer to key %d\n", i);
            return -1;
        }
        latencies[i] = nowMs() - start;
        const int gap = rand() % 21;
        drain(fd, 0, NULL, 0);
        const double until = nowMs() + gap;
        while (nowMs() < until) drain(fd, (int)(until - nowMs()) + 1, NULL, 0);
    }
    qsort(latencies, (size_t)count, sizeof *latencies, byValue);
    return 0;
}

static void report(const char* what, const double* l, int count) {
    printf("%-12s n=%d  p50 %6.2f ms  p90 %6.2f ms  p99 %6.2f ms  max %6.2f ms\n", what, count,
           l[count / 2], l[count * 9 / 10], l[count * 99 / 100], l[count - 1]);
}

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: key_latency PROGRAM [COUNT]\n");
        return 2;
    }
    const int count = argc > 2 ? atoi(argv[2]) : 300;
    double* program = calloc((size_t)count, sizeof(double));
    double* cat = calloc((size_t)count, sizeof(double));

    int fd;
    char* programArgv[] = {argv[1], NULL};
    pid_t pid = startChild(&fd, programArgv);
    static char seen[1 << 20];
    const double deadline = nowMs() + 10000;
    while (!strstr(seen, "Enter 1, 2, 3 or 4") && nowMs() < deadline)
        drain(fd, 100, seen, sizeof seen);
    if (!strstr(seen, "Enter 1, 2, 3 or 4")) {
        fprintf(stderr, "key_latency: the main menu never showed\n");
        return 1;
    }
    drain(fd, 100, NULL, 0);
    const int programFailed = measure(fd, count, program);
    stop(pid, fd);

    char* catArgv[] = {"sh", "-c", "stty raw -echo && exec cat", NULL};
    pid = startChild(&fd, catArgv);
    drain(fd, 100, NULL, 0);
    const int catFailed = measure(fd, count, cat);
    stop(pid, fd);
    if (programFailed || catFailed) return 1;
    report("numberdrome", program, count);
    report("cat", cat, count);
    return 0;
}

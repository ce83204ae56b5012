// What both reference passes share: the clock they are timed by and the file they read, mapped
// and brought in whole so that the pass itself never waits for the disk.
#pragma once

#include <fcntl.h>
#include <stddef.h>
#include <stdint.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <time.h>

static uint64_t nanoseconds(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (uint64_t)t.tv_sec * 1000000000u + (uint64_t)t.tv_nsec;
}

// The whole file, mapped; NULL for a file that cannot be read or is empty.
static const unsigned char* map_whole_file(const char* path, size_t* size) {
    const int fd = open(path, O_RDONLY);
    struct stat info;
    if (fd < 0 || fstat(fd, &info) != 0 || info.st_size == 0) return NULL;
    *size = (size_t)info.st_size;
    const unsigned char* p = mmap(NULL, *size, PROT_READ, MAP_SHARED | MAP_POPULATE, fd, 0);
    return p == MAP_FAILED ? NULL : p;
}

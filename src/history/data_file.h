#pragma once

#include <sys/types.h>

#include <cstddef>

// Opens one of the program's data files by its bare name for reading; a missing file is left
// behind empty, but nothing is created through a link. Nothing is ever written through it. -1
// when the file cannot be had.
int openDataFile(const char* name);

// Reads up to size bytes at offset, retrying interrupted reads; the count read, or -1 on error.
ssize_t readAt(int fd, void* buffer, std::size_t size, off_t offset);

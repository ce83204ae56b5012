#pragma once

// Number of past draws held in each history file, as BATCH.DAT records them.
struct DrawCounts {
    float daily3Draws = 0;
    float daily4Draws = 0;
    float cash40Draws = 0;
    float lotto54Draws = 0;
};

// BATCH.DAT, opened by the first load and kept open for the rest of the run.
class CountsFile {
public:
    CountsFile() = default;
    CountsFile(const CountsFile&) = delete;
    CountsFile& operator=(const CountsFile&) = delete;
    ~CountsFile();

    // Opens it if it is not open yet; a missing file is created empty. False when it cannot be.
    bool open();
    int descriptor() const { return fd_; }
    bool writable() const { return writable_; }

private:
    int fd_ = -1;
    bool writable_ = false;
};

void loadDrawCounts(DrawCounts& counts, CountsFile& file);

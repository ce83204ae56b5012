#pragma once

// While the screen is up, whatever a library prints on standard error would land in the middle
// of it; so fd 2 points at /dev/null until this is destroyed.
class StderrSilencer {
public:
    StderrSilencer();
    ~StderrSilencer();
    StderrSilencer(const StderrSilencer&) = delete;
    StderrSilencer& operator=(const StderrSilencer&) = delete;

    // The real standard error, for a restore that cannot run this destructor; -1 if none.
    int savedDescriptor() const { return saved_; }

private:
    int saved_ = -1;
};

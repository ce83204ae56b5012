/*
 * Swaps fd 2 for /dev/null during the object's lifetime and puts the saved copy back at the end;
 * if either descriptor cannot be had, nothing is redirected.
 */
#include "terminal/stderr_silencer.h"

#include <fcntl.h>
#include <unistd.h>

StderrSilencer::StderrSilencer() {
    // Starting at 3 keeps the copy off the standard descriptors even if one of them is closed.
    saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ < 0 || null < 0) {
        if (null >= 0) close(null);
        if (saved_ >= 0) close(saved_);
        saved_ = -1;
        return;
    }
    dup2(null, STDERR_FILENO);
    close(null);
}

StderrSilencer::~StderrSilencer() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
}

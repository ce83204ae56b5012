#include "terminal/worker_thread.h"

#include <signal.h>

#include <system_error>

std::thread startWorkerThread(std::function<void()> work) {
    // A new thread starts with the mask of the one that made it.
    sigset_t asynchronous, previous;
    sigfillset(&asynchronous);
    for (int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS})
        sigdelset(&asynchronous, fault);
    pthread_sigmask(SIG_BLOCK, &asynchronous, &previous);
    std::thread worker;
    try {
        worker = std::thread(std::move(work));
    } catch (const std::system_error&) {
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return worker;
}

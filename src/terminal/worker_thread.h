#pragma once

#include <functional>
#include <thread>

// A thread for work the program must not wait on. Signals meant for the program (keys, resizes,
// quit requests) keep going to the thread that waits for them, not to the worker or to the
// threads a library starts from it. Not joinable when no thread could be started.
std::thread startWorkerThread(std::function<void()> work);

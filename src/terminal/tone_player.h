#pragma once

#include <memory>
#include <thread>

// Square-wave tones on the default sound device, played one after another by a worker of their
// own so that the program never waits for them. The device is open only while a tune sounds,
// so that other programs can have the card in between.
class TonePlayer {
public:
    TonePlayer();
    // Waits only briefly for the worker: one stuck in a stalled device is left behind.
    ~TonePlayer();
    TonePlayer(const TonePlayer&) = delete;
    TonePlayer& operator=(const TonePlayer&) = delete;

    // Queues the tone without waiting for the device; false when it cannot be played at all.
    // A device that is missing or fails skips the rest of the tune.
    bool play(double hertz, double seconds);

private:
    struct Worker;
    // Shared with the worker's thread, which may outlive the player.
    std::shared_ptr<Worker> worker_;
    std::thread thread_;
};

#pragma once

#include <memory>

// Square-wave tones on the default sound device, played one after another by a worker of their
// own so that the program never waits for them.
class TonePlayer {
  public:
    TonePlayer();
    ~TonePlayer();
    TonePlayer(const TonePlayer&) = delete;
    TonePlayer& operator=(const TonePlayer&) = delete;

    // Queues the tone; false when there is no sound device, and the tone is skipped.
    bool play(double hertz, double seconds);

  private:
    struct Worker;
    std::unique_ptr<Worker> worker_;
};

#pragma once

#include <deque>
#include <vector>

#include "console/random.h"

// Hands out the numbers a test queued, then goes on as the seeded generator; counts the calls.
class ScriptedRandom : public Random {
public:
    using Random::Random;

    void queue(const std::vector<float>& values);
    std::size_t queued() const { return script_.size(); }

    float unit() override;
    void reseed(float seconds) override;

    int draws = 0;
    int reseeds = 0;

private:
    std::deque<float> script_;
};

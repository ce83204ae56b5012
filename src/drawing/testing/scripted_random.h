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

// The draws of one machine run in which ball k (1 to 10) leaves: it stands at column 38 and
// rises four rows a step while the others stand still at columns 17, 21, 25 and so on; it
// enters the chute at row 10 on its second step.
std::vector<float> runWhereBallLeaves(int k);
// The draw that makes floorWhole(draw * range) come out as whole.
float drawGiving(int whole, int range);

/*
 * Queued numbers leave the seeded generator's state untouched, so its own sequence begins only
 * when a draw finds the queue empty.
 */
#include "console/testing/scripted_random.h"

void ScriptedRandom::queue(const std::vector<float>& values) {
    script_.insert(script_.end(), values.begin(), values.end());
}

float ScriptedRandom::unit() {
    ++draws;
    if (script_.empty()) return Random::unit();
    const float value = script_.front();
    script_.pop_front();
    return value;
}

void ScriptedRandom::reseed(float seconds) {
    ++reseeds;
    Random::reseed(seconds);
}

#pragma once

// The figures of the latest analysis, kept so a wrong answer key can bring the same line back.
struct HitResult {
    float draws = 0;
    float hits = 0;
    float percent = 0;
};

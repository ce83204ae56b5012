#pragma once

#include <string>

// The first record of BATCH.DAT holding these four counts.
std::string countsBytes(float daily3, float daily4, float cash40, float lotto54);

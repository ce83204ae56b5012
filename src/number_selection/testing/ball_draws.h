#pragma once

#include <vector>

// The draws of one machine run in which ball k (1 to 10) leaves: it stands at column 38 and
// rises four rows a step while the others stand still at columns 17, 21, 25 and so on; it
// enters the chute at row 10 on its second step.
std::vector<float> runWhereBallLeaves(int k);
// The draw that makes floorWhole(draw * range) come out as whole.
float drawGiving(int whole, int range);

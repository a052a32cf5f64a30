#pragma once
// The shake of slots and treasure cells: for `seconds` of fixed steps every offset jumps to a
// random point of the unit sphere times 3.5 canvas units each step, then all return to 0. The
// view adds the offset to the cell's position. The points are engine draws, so a shake is part
// of what a seed replays.

#include <vector>

#include "engine/core/Task.h"
#include "rulecore/Vector.h"

engine::Task ShakeOffsets(std::vector<Vector2*> offsets, float seconds);

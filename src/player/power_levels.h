// Power levels: how a power count (main or sub) becomes the weapon level
// 1..8 the shots and the laser are built from.
#pragma once

// The level for `count`; a count of 0 or less keeps `current`.
int PowerLevel(int count, int current);

// The rover of levels 22 and 25: a vehicle in one of two liveries, chosen at
// random, that drives the route network at one of four speeds under a
// spinning top, turns on the spot at points, rams players and turns back from
// obstacles (or, one time in eight, stops before them).
#pragma once

#include "framework/framework.h"

void LoadRoverAssets();
i32 RoverBehaviour(LevelObject* o);

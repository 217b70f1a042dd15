// Crossing gates beside the ride track: a barrier that lies down until
// something comes near, swings up through four frames, stays up while
// anything is in a wider zone and swings down again. The plain gate rises for
// level objects (a passing car train's destroy request tells it a car is
// near) and is always solid; the automatic gate also rises for players and
// lets them through while it is up for them.
#pragma once

#include "framework/framework.h"

void LoadCrossingGateAssets();
i32 CrossingGateBehaviour(LevelObject* o);
i32 AutoCrossingGateBehaviour(LevelObject* o);

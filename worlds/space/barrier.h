// The barrier of level 28: a wall across a route edge that players shoot open
// through four damage stages, each with its own model; in the last stage it
// blocks nothing and shots pass through.
#pragma once

#include "framework/framework.h"

void LoadBarrierAssets();
i32 BarrierBehaviour(LevelObject* o);

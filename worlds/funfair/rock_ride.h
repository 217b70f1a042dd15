// The rock ride: a car that rocks 29 degrees either way while it turns.
#pragma once

#include "framework/framework.h"

void LoadRockRideAssets();
i32 RockRideBehaviour(LevelObject* o);

// The planet of level 24: turns at the world origin, with a waving flag (a
// texture swapped every 8 frames) and a burning flame.
#pragma once

#include "framework/framework.h"

void LoadPlanetAssets();
i32 PlanetBehaviour(LevelObject* o);

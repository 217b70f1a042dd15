// The pogo pirate: hops along the route network toward the nearest player,
// slashes what he runs into, can be shot, killed or captured. The type of
// "another pirate" that a hop falls back from is POGO_PIRATE_OTHER_TYPE
// (3 in the Oceanic levels).
#pragma once

#include "framework/framework.h"

void LoadPogoPirateAssets();
i32 PogoPirateBehaviour(LevelObject* o);
// The pirate on his stick ("capsid0.3d0"), for RegisterObjectType.
i32 PogoPirateBodyModel();

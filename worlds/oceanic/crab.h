// The crab: idles on the route, wanders sideways along it, and when a player
// comes into its line of sight turns to him, runs at him and snaps its claws,
// hurting everyone near it. Shootable and capturable.
//
// Build constants: none (it spawns nothing and compares no type).
#pragma once

#include "framework/framework.h"

void LoadCrabAssets();
i32 CrabBehaviour(LevelObject* o);
// The first stand model ("crabf0.3d0"), for RegisterObjectType.
i32 CrabStandModel();

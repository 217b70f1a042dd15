// The boulder of level 43: it drops from 1024 units above its route, bounces
// three times and rolls on until its route ends or it is shot. A placed
// boulder whose param_a is 0 is an invisible spawner that releases boulders
// while fewer than 7 objects of the type exist.
//
// Build constants: none (boulders are type 25).
#pragma once

#include "framework/framework.h"

// "Boulder.3d0"; bounce, hit, destroyed and struck sounds.
void LoadBoulderAssets();
i32 BoulderBehaviour(LevelObject* o);
i32 BoulderSpawnerBehaviour(LevelObject* o);

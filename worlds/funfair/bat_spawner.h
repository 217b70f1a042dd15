// The ghost-train bat spawner: invisible; releases a flight of ten bats of
// type BAT_TYPE when a player comes near, then rests.
#pragma once

#include "framework/framework.h"

i32 BatSpawnerBehaviour(LevelObject* o);

// The tombstone: scenery that releases one ghost from its route node when its
// trigger fires.
//
// Build constants: TOMBSTONE_GHOST_TYPE, the type of the ghost it releases.
#pragma once

#include "framework/framework.h"

void LoadTombstoneAssets();
i32 TombstoneBehaviour(LevelObject* o);

// The WildWest barrel: stands closed until its linked trigger fires, then
// pops its lid off and throws eight bonus items; the lid flies off in an
// arc, tumbling, and bursts where it reaches the ground. Neither can be shot,
// killed or captured.
//
// Build constants: none (the lid is type 4 in every WildWest level).
#pragma once

#include "framework/framework.h"

void LoadWildWestBarrelAssets();
i32 WildWestBarrelBehaviour(LevelObject* o);
i32 WildWestBarrelLidBehaviour(LevelObject* o);

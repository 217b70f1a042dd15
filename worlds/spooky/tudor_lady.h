// The Tudor lady: walks the route network with a stepping gait, pauses at
// route points, turns back at obstacles and pushes players she meets; shot
// dead she bursts at once; captured she is handed to the host.
//
// Build constants: none.
#pragma once

#include "framework/framework.h"

// tudor.3d0, tudor3.3d0 (her debris) and her death sound.
void LoadTudorLadyAssets();
i32 TudorLadyBehaviour(LevelObject* o);
// "tudor.3d0", for RegisterObjectType.
i32 TudorLadyModel();

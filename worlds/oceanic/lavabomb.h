// The lava bomb: thrown by the volcano (volcano.h) on the path the host's
// LaunchObject gives it; knocks a player it meets, destroys objects it meets,
// can be shot apart, and bursts into sprites when it lands or meets a player.
//
// Build constants: none (it spawns nothing and compares no type).
#pragma once

#include "framework/framework.h"

void LoadLavaBombAssets();
i32 LavaBombBehaviour(LevelObject* o);

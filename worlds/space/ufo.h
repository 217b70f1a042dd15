// The UFO: flies along the route network 150 units above it, spinning, tilted
// and bobbing, at one of four speeds from point to point in the stop-and-go
// scheme of the bug-eye; hovers at points now and then, stops when it bumps a
// player (hurting and pushing the player) and mostly turns back from other
// objects. A player close by hears its sound, then it is quiet for 30 frames.
#pragma once

#include "framework/framework.h"

void LoadUfoAssets();
i32 UfoBehaviour(LevelObject* o);

// The ghost-train skeleton: a body whose head turns to watch the nearest
// player in range, and back to the placed yaw once nobody is there.
#pragma once

#include "framework/framework.h"

void LoadSkeletonAssets();
i32 SkeletonBehaviour(LevelObject* o);

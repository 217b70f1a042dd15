// The rolling cannon ball of the pirate-ship ride: an iron ball that rolls
// along the route network, turns back at sharp bends and dead ends, bounces
// back from other objects, bumps players and can be shot to pieces or
// captured. ROLLING_CANNONBALL_TYPE is its own type (another ball it meets
// rings out).
#pragma once

#include "framework/framework.h"

void LoadRollingCannonballAssets();
i32 RollingCannonballBehaviour(LevelObject* o);
// "canba201.3d0", for RegisterObjectType.
i32 CannonballRegisterModel();

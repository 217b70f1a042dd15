// The pop gun: roams the route network in bursts and fires a cork at a player
// straight ahead within range. The cork flies straight on and hurts the first
// player it meets. POP_GUN_CORK_TYPE is the type the gun gives its corks.
#pragma once

#include "framework/framework.h"

void LoadPopGunAssets();  // also loads the cork
void LoadCorkAssets();
i32 PopGunBehaviour(LevelObject* o);
i32 CorkBehaviour(LevelObject* o);
// The gun's model, for the level's registration of the type.
i32 PopGunModel();

// The lightning controller: an invisible object that every 60 frames or more
// flashes the level's lights and the scene to white, strikes a random route
// point or node with a bolt and a sound for ten frames, destroys whatever
// level object stands in the bolt, and fades the lights back.
//
// Build constants: LIGHTNING_TYPE, its type number (the level creates it in
// LevelStart and dispatches it); LIGHTNING_LEVEL18, 1 for the build that
// strikes only route points 0 to 63 and nodes 0 to 47 with a denser spark
// shower, 0 for the build that counts the network.
#pragma once

#include "framework/framework.h"

void LoadLightningAssets();
i32 LightningBehaviour(LevelObject* o);

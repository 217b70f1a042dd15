// The ship cannon, an invisible firing point, and the shot it fires. Two asset
// sets: cannon balls with muzzle smoke, or fireballs. The shots are created
// with CANNON_SHOT_TYPE (13).
#pragma once

#include "framework/framework.h"

void LoadShipCannonAssets();  // cannon balls and smoke sprites
void LoadFireCannonAssets();  // fireballs, no smoke sprites
i32 ShipCannonBehaviour(LevelObject* o);
i32 CannonShotBehaviour(LevelObject* o);

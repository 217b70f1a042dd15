// The crow: perches on the route network turning its head toward the player
// it watches, takes off when its perch time runs out or a player bumps it,
// climbs, flies one to four edges, descends and perches again. Shootable and
// capturable.
//
// Build constants: none.
#pragma once

#include "framework/framework.h"

void LoadCrowAssets();
i32 CrowBehaviour(LevelObject* o);

// The rocket of level 20: stands at its trigger position until the trigger
// fires, then ignites, lifts off, pitches over, cruises along x for a random
// time, dives and explodes, throwing out eight bonus items; a player it hits on
// the way down is hurt.
#pragma once

#include "framework/framework.h"

void LoadRocketAssets();
i32 RocketBehaviour(LevelObject* o);

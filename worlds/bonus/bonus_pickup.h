// The four pick-ups of the bonus level, one shape with a table of what
// differs: extra life (type 4), clock (5), speed (6) and missile (8).
#pragma once

#include "framework/framework.h"

void LoadOneUpPickupAssets();
void LoadClockPickupAssets();
void LoadSpeedPickupAssets();
void LoadMissilePickupAssets();
i32 OneUpPickupBehaviour(LevelObject* o);
i32 ClockPickupBehaviour(LevelObject* o);
i32 SpeedPickupBehaviour(LevelObject* o);
i32 MissilePickupBehaviour(LevelObject* o);

// The "500" marker above a walker killed by a player: it rises ever faster,
// spins 10 degrees a frame and removes itself once it is more than 1024 units
// above where it started.
//
// Build constants (compile definitions of the level):
//   WILDWEST_POPUP500_TYPE  the type SpawnWildWestPopup500 gives the marker
//                           (36 in the WildWest levels, 12 in level 17). Required.
#pragma once

#include "framework/framework.h"

void LoadWildWestPopup500Assets();
i32 WildWestPopup500Behaviour(LevelObject* o);
// A new marker 32 units above `at`; null when the host has no object.
LevelObject* SpawnWildWestPopup500(LevelObject* at);

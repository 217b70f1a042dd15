// The 500-point marker a killed ocean splitter leaves behind: it rises ever
// faster, spins and removes itself once it is above 1024 units.
//
// Build constants (compile definitions of the level):
//   POPUP500_TYPE  the type SpawnPopup500 gives the marker (13 in level 00,
//                  14 in 01, 12 in 02 and 03, 10 in 04, 15 in 08). Required.
#pragma once

#include "framework/framework.h"

void LoadPopup500Assets();
i32 Popup500Behaviour(LevelObject* o);
// A new marker 40 units above the source; null when the host has no object.
LevelObject* SpawnPopup500(LevelObject* source);

// The barrel: when its trigger fires it pops open, its lid flies off in an
// arc and eight bonus items are thrown out. The lid splashes in water or
// bursts on the ground.
//
// Build constants (compile definitions of the level):
//   BARREL_LID_TYPE  the type of the lid a barrel throws (8 in levels 00 and
//                    01, 10 in 02 and 03). Required.
#pragma once

#include "framework/framework.h"

void LoadBarrelAssets();
i32 BarrelBehaviour(LevelObject* o);
i32 BarrelLidBehaviour(LevelObject* o);

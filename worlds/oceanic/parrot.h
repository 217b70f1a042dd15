// The parrot and its egg. The parrot perches on a route point watching the
// nearest player, takes off after a random wait or when touched, flies a few
// route points along the network and comes down again; a parrot placed with
// param_a not 0 drops eggs while it flies.
//
// Build constants (compile definitions of the level):
//   PARROT_EGG_TYPE  the type given to the eggs a parrot drops
//                    (12 in levels 00, 01, 08; 11 in 02, 03; 5 in 04). Required.
//   PARROT_TYPE      the level's parrot type (7 in 00, 01, 08; 6 in 02, 03;
//                    4 in 04). Required: an egg ignores the parrot that dropped
//                    it only while that record still holds a parrot.
#pragma once

#include "framework/framework.h"

void LoadParrotAssets();
i32 ParrotBehaviour(LevelObject* o);
i32 ParrotEggBehaviour(LevelObject* o);
// The first flight model ("polfly00.3d0"), for RegisterObjectType.
i32 ParrotFlyModel();

// The haunted tree: stands at its trigger point, swings an arm at a player
// within reach on either side, sprays when its trigger fires, takes shots and,
// destroyed, stays as a stump.
//
// Build constants: none.
#pragma once

#include "framework/framework.h"

void LoadHauntedTreeAssets();
i32 HauntedTreeBehaviour(LevelObject* o);

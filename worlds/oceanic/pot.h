// The pot of level 01: a plain model; its animated textures are stepped by
// the level's scenery behaviour.
#pragma once

#include "framework/framework.h"

void LoadPotAssets();
i32 PotBehaviour(LevelObject* o);
// The pot model ("pot.3d0"), whose materials the level animates.
i32 PotModelHandle();

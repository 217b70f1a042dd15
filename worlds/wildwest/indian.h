// The Indian walker look, and the miner look that fills the same variables
// in the mine levels (IndianBehaviour then runs the miner): skins of the
// splitter walker core (splitter_core.h).
#pragma once

#include "framework/framework.h"

void LoadIndianAssets();
void LoadMinerAssets();
i32 IndianBehaviour(LevelObject* o);
// The body model as the loader left it ("indian.3d0" or "minesd.3d0"), for
// RegisterObjectType.
i32 IndianBodyModel();

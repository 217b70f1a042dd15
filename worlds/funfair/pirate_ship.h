// The pirate ship of the pirate-ship ride: a still three-part model placed
// from the level file.
#pragma once

#include "framework/framework.h"

void LoadPirateShipAssets();
i32 PirateShipBehaviour(LevelObject* o);

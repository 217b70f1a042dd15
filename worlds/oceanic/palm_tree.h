// The palm tree: stands on a route node (marked occupied), sprays when its
// trigger fires, can be shot down to a stump that still takes shots.
#pragma once

#include "framework/framework.h"

void LoadPalmTreeAssets();
i32 PalmTreeBehaviour(LevelObject* o);

// Anchor: scenery that alternates between two models at random intervals.
#pragma once

#include "framework/framework.h"

void LoadAnchorAssets();
i32 AnchorBehaviour(LevelObject* o);

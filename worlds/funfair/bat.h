// The ghost-train bat: flaps away diagonally and is gone after 100 frames.
#pragma once

#include "framework/framework.h"

void LoadBatAssets();
i32 BatBehaviour(LevelObject* o);

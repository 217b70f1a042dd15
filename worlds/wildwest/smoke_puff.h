// The smoke puff (type 12) that big fires and wigwams send up: it rises ever
// faster, turns, widens and flattens until it vanishes.
#pragma once

#include "framework/framework.h"

void LoadSmokePuffAssets();
i32 SmokePuffBehaviour(LevelObject* o);
// A new puff 48 units above the object, with its heading; null when the host
// has no object.
LevelObject* SpawnSmokePuff(LevelObject* at);

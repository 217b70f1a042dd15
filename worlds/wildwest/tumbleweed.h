// The tumbleweed (type 7): rolls along the route network 52 units above it
// with a walker's random gait and branch choice, bumps players, turns back at
// obstacles, and bursts when shot down.
#pragma once

#include "framework/framework.h"

void LoadTumbleweedAssets();
i32 TumbleweedBehaviour(LevelObject* o);
// The tumbleweed's model, for RegisterObjectType.
i32 TumbleweedModel();

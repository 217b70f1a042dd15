// The camp fire (type 11): an animated model; a big fire (param_a 1) is drawn
// larger and keeps sending up smoke puffs and embers on its own schedule.
#pragma once

#include "framework/framework.h"

void LoadFireAssets();
i32 FireBehaviour(LevelObject* o);

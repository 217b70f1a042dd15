// The hanging spider of the ghost train: unrolls and drops on its thread
// when a player comes near, swings while he stays, and rolls up again.
#pragma once

#include "framework/framework.h"

void LoadHangingSpiderAssets();
i32 HangingSpiderBehaviour(LevelObject* o);

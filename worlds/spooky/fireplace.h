// The fireplace: animated flames with a flare now and then. Not a target;
// never freed.
//
// Build constants: none.
#pragma once

#include "framework/framework.h"

// grfire01 to grfire03 (the flame cycle) and grfire04 (the flare).
void LoadFireplaceAssets();
// The frame counter is timer, the flame shown target_yaw and the countdown to
// the next flare model.
i32 FireplaceBehaviour(LevelObject* o);

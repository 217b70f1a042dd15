// The falling coffin of the ghost train: tips over onto a player who comes
// near, lies shootable for a while, creaks and stands up again, and bursts
// when shot enough.
#pragma once

#include "framework/framework.h"

void LoadFallingCoffinAssets();
i32 FallingCoffinBehaviour(LevelObject* o);

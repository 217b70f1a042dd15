// The clown box of the ghost train: bobs up and down, hurts a player who
// touches it once per touch and throws him back every frame of the touch.
#pragma once

#include "framework/framework.h"

void LoadClownBoxAssets();
i32 ClownBoxBehaviour(LevelObject* o);

// The laughing face of the ghost train: laughs, grows and slides out toward
// a player who comes near, then shrinks away and is back in its hiding place.
#pragma once

#include "framework/framework.h"

void LoadLaughingFaceAssets();
i32 LaughingFaceBehaviour(LevelObject* o);

// The fin wake: circles its placed point on the water on one of three
// circles, chosen by its placed state.
#pragma once

#include "framework/framework.h"

void LoadFinWakeAssets();
i32 FinWakeBehaviour(LevelObject* o);

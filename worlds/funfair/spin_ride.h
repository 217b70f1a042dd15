// The spin ride: a top that speeds up, spins, slows down and rests.
#pragma once

#include "framework/framework.h"

void LoadSpinRideAssets();
i32 SpinRideBehaviour(LevelObject* o);

// The stunt plane: circles the fair a degree a frame and loops the loop now
// and then.
#pragma once

#include "framework/framework.h"

void LoadStuntPlaneAssets();
i32 StuntPlaneBehaviour(LevelObject* o);

// The blue creature of level 25: a blinking route walker in the stop-and-go
// manner of the bug-eye that stretches as it walks, and stops to fidget when
// it meets a player or another blue creature (the other's type is
// BLUEY_OTHER_TYPE, set per build).
#pragma once

#include "framework/framework.h"

void LoadBlueyAssets();
i32 BlueyBehaviour(LevelObject* o);
// "bluey1.3d0", for RegisterObjectType.
i32 BlueyFirstModel();

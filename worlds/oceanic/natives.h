// Natives: walk the route network at a random gait, bounce off players and
// objects, and dance while their state is not 0 or the route under them
// carries the attribute 9. The volcano build follows the volcano's eruption:
// while it erupts the natives dance, never stand still and head for it.
//
// Build constants (compile definitions of the level):
//   NATIVES_VOLCANO_BUILD  1 to build VolcanoNativeBehaviour as well (levels 02
//                          and 03, which also build volcano.cpp for its
//                          EruptionState). Default 0: NativeBehaviour only.
#pragma once

#include "framework/framework.h"

void LoadNativeAssets();
i32 NativeBehaviour(LevelObject* o);
#if defined(NATIVES_VOLCANO_BUILD) && NATIVES_VOLCANO_BUILD
i32 VolcanoNativeBehaviour(LevelObject* o);
#endif
// The first walk model ("native1.3d0"), for RegisterObjectType.
i32 NativeWalkModel();

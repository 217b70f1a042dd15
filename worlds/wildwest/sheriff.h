// The sheriff walker look: a skin of the splitter walker core (splitter_core.h).
#pragma once

#include "framework/framework.h"

void LoadSheriffAssets();
i32 SheriffBehaviour(LevelObject* o);
// The body model as the loader left it, for RegisterObjectType.
i32 SheriffBodyModel();

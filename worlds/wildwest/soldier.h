// The cavalry soldier walker look: a skin of the splitter walker core (splitter_core.h).
#pragma once

#include "framework/framework.h"

void LoadSoldierAssets();
i32 SoldierBehaviour(LevelObject* o);
// The body model as the loader left it, for RegisterObjectType.
i32 SoldierBodyModel();

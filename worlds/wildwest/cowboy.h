// The cowboy walker look: a skin of the splitter walker core (splitter_core.h).
#pragma once

#include "framework/framework.h"

void LoadCowboyAssets();
i32 CowboyBehaviour(LevelObject* o);
// The body model as the loader left it, for RegisterObjectType.
i32 CowboyBodyModel();

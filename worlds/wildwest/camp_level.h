// What the two Indian camp levels (41, 44) share besides the WildWest
// template: the dispatch of the types both run.
#pragma once

#include "framework/framework.h"

// Types 1 scenery, 2 cactus, 3 barrel, 4 lid, 9 totem, 10 wigwam, 11 fire,
// 12 smoke puff, 15 chief, 16 Indian, 36 pop-up, 37 star, 38 plus-ten marker
// and 42 half; -1 and any other type as the WildWest default.
i32 DispatchCampObject(LevelObject* o);

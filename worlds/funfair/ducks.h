// A row of shooting-gallery ducks: a lead duck swims a route and on its first
// frame sets its ducklings behind it on the same route. The ducklings swim at
// half size at the lead's speed and quack one after another in a wave the lead
// starts now and then. Every duck takes three right-angle hits, flips over
// when hit, can be captured and hurts players that touch it.
//
// Built with the object types it creates and recognises:
//   DUCK_LEADER_TYPE  the lead duck's type
//   DUCKLING_TYPE     the type given to the ducklings
#pragma once

#include "framework/framework.h"

void LoadDuckAssets();
i32 DuckLeaderBehaviour(LevelObject* o);
i32 DuckFollowerBehaviour(LevelObject* o);

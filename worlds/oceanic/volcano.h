// The eruption controllers: the volcano of levels 02 and 03 and the evil skull
// of level 08. After a random rest they fade the scene to red, throw a random
// number of projectiles over several seconds, fade back and rest again. The
// volcano throws lava bombs (lavabomb.h) and publishes its eruption in
// EruptionState for the volcano natives (natives.h).
//
// Build constants (compile definitions of the level):
//   VOLCANO_LAVA_BOMB_TYPE  the type the volcano gives its projectiles
//                           (5 in levels 02 and 03). Default 5.
#pragma once

#include "framework/framework.h"

void LoadVolcanoAssets();
void LoadEvilSkullAssets();
i32 VolcanoBehaviour(LevelObject* o);
i32 EvilSkullBehaviour(LevelObject* o);

// Whether a volcano is erupting (1 from the start of an eruption to its end)
// and the position of the volcano initialised last (16.16).
struct EruptionStateRecord {
    i32 erupting;
    i32 eruption_x;
    i32 eruption_z;
};
const EruptionStateRecord* EruptionState();

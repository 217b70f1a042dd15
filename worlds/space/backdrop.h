// The sky of the open Space levels: a top and a bottom model drawn at the
// origin by a type-2 object, in one of four sets (one loader each; a level
// calls its own). The satellite set also has the solar cells drawn by their
// own objects and two textures of its top model that swap every 64 frames.
#pragma once

#include "framework/framework.h"

void LoadL20BackdropAssets();
void LoadAsterBackdropAssets();
void LoadDstarBackdropAssets();
void LoadSatelliteBackdropAssets();
i32 BackdropBehaviour(LevelObject* o);
i32 SatelliteCellsBehaviour(LevelObject* o);

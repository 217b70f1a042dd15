// The galleon of level 04: the hull (three models, three animated texture
// sets) and its parts (masts with an animated flag, lit masts, deck cannons).
#pragma once

#include "framework/framework.h"

void LoadGalleonAssets();
i32 GalleonBehaviour(LevelObject* o);
i32 GalleonPartBehaviour(LevelObject* o);

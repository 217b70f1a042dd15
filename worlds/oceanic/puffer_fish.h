// Puffer fish of the underwater levels in three colours: swim the route,
// now and then blow up, drift backwards deflating and trailing bubbles.
// Built with PUFFER_INFLATE_SWITCH=1 (levels 06, 07) or 0 (level 05, whose
// puffers never inflate).
#pragma once

#include "framework/framework.h"

// Colour offsets into the puffer model table.
enum { PUFFER_GREEN = 0, PUFFER_PINK = 6, PUFFER_ORANGE = 12 };

void LoadPufferFishAssets();
i32 PufferFishBehaviour(LevelObject* o, i32 colour);
i32 GreenPufferFishBehaviour(LevelObject* o);
i32 PinkPufferFishBehaviour(LevelObject* o);
i32 OrangePufferFishBehaviour(LevelObject* o);
// The first swim model of a colour ("pufferg0.3d0", "pufferp0.3d0", "puffero0.3d0").
i32 PufferFirstModel(i32 colour);

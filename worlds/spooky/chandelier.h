// The chandelier: hangs at its trigger point, drawn at three times its size,
// its candle flames flickering by a texture swapped every frame; when its
// trigger fires it releases a spray. Not a target; never freed.
//
// Build constants: none.
#pragma once

#include "framework/framework.h"

// chande.3d0, the two candle textures, and the special item "sklfrt.3d0"
// under id 147 (every call loads it again).
void LoadChandelierAssets();
// The trigger is point_to; state 0 until it fires, then 1.
i32 ChandelierBehaviour(LevelObject* o);

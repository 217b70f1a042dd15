// The mine-cart train: a lead cart and param_b - 1 carts behind it, 306
// slope units apart, running along the track at param_a whole units a frame
// of slope, running down players on the track and knocking objects out of
// its way. It can be shot for points but never stops.
//
// Build constants: none.
#pragma once

#include "framework/framework.h"

// "helcar01.3d0", "helcar04.3d0", "helcar03.3d0", "helcar02.3d0", "helcar05.3d0".
void LoadMineCartAssets();
// The ghost-train look in the same five variables (built in, not called).
void LoadGhostCarAssets();
i32 MineCartTrainBehaviour(LevelObject* o);

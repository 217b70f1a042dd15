// The pit-head frames of the mine levels: fixed models drawn with the level
// model by the scenery object, one in level 43 and three in level 47. Both
// loader and drawer pairs are built into both levels; each calls its own.
#pragma once

#include "framework/framework.h"

// Level 43: "minfra.3d0".
void LoadMineFrameAssets();
// Level 47: "minfr3.3d0", "minfr2.3d0", "mincur.3d0".
void LoadMineFrameSetAssets();
// One item: the first frame model at (-640, 0, -3456). Result 0.
i32 DrawMineFrame();
// Three items (-2176, 0, -1408), (896, 0, -2688), (-2176, 0, -1408); stops at
// the first missing draw item. Result 0.
i32 DrawMineFrameSet();

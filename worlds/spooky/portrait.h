// The portrait: hangs on a wall and looks left, ahead or right toward player
// 0, blinking now and then. Not a target; never freed.
//
// Build constants: none.
#pragma once

#include "framework/framework.h"

// The twelve views: port1bl, port1f, port1l, port1r, then port2 and port3.
void LoadPortraitAssets();
// The portrait number is the record's tag (0 to 2), the view param_a, the
// countdown to the next look param_b and the blink timer timer.
i32 PortraitBehaviour(LevelObject* o);

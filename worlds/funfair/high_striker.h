// The high striker: a hammer falls, the puck flies up the tower (ringing the
// bell at the top) and the scale lights show its height.
#pragma once

#include "framework/framework.h"

void LoadHighStrikerAssets();
i32 HighStrikerBehaviour(LevelObject* o);

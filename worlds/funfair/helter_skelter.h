// The helter-skelter mat: slides out of the tower top, rides the spiral down,
// is thrown out at the bottom and slides to a stop, is carried back to the
// foot of the tower and starts again. It runs players down, and can be shot
// to pieces or captured.
#pragma once

#include "framework/framework.h"

void LoadHelterSkelterAssets();
i32 HelterSkelterBehaviour(LevelObject* o);

// The shark: a fin cruising the route network at 12 units a frame that
// bites players it runs into, raises its fin while it passes through other
// objects, and can be shot, killed or captured.
#pragma once

#include "framework/framework.h"

void LoadSharkAssets();
i32 SharkBehaviour(LevelObject* o);

// The destructible alien tree of levels 22 and 25: stands still, flickers
// between its two models, sprays four pick-ups from its top when its trigger
// fires, can be shot to pieces (a stump remains, which still takes shots) and
// can be captured.
#pragma once

#include "framework/framework.h"

void LoadAerTreeAssets();
i32 AerTreeBehaviour(LevelObject* o);

// The wigwam (type 10): fixed scenery of the Indian camps that sends up a
// smoke puff (smoke_puff.h) from its top every so often. It has no box and
// takes no shots, kills or captures.
#pragma once

#include "framework/framework.h"

void LoadWigwamAssets();
i32 WigwamBehaviour(LevelObject* o);

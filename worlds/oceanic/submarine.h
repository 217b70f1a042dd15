// The submarine: cruises the route network, rams players, can be shot or
// captured.
#pragma once

#include "framework/framework.h"

void LoadSubmarineAssets();
i32 SubmarineBehaviour(LevelObject* o);
// "subgen.3d0", the model the level registers the submarine types with.
i32 SubmarineRegisterModel();

// The lab prop: a bolt post model drawn where it was placed.
#pragma once

#include "framework/framework.h"

void LoadLabPropAssets();
i32 LabPropBehaviour(LevelObject* o);

// The blimp: circles the fair's centre at a radius of 3000 units.
#pragma once

#include "framework/framework.h"

void LoadBlimpAssets();
i32 BlimpBehaviour(LevelObject* o);

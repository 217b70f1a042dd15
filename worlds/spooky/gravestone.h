// The gravestone: scenery in one of two looks (chosen at its first frame),
// latching its trigger; it takes no part in play.
//
// Build constants: none.
#pragma once

#include "framework/framework.h"

void LoadGravestoneAssets();
i32 GravestoneBehaviour(LevelObject* o);

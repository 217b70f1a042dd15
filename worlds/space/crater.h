// The crater module: a crater or, with the other loader, a box crate, sitting
// at its trigger position; when the trigger fires it bursts open with a bang
// and throws out eight bonus items. A player can capture it for 500 points.
// Both loaders are built into every level that has the module; a level calls
// one.
#pragma once

#include "framework/framework.h"

// 0: the crater set; 1: the box crate set (drawn 10 units higher).
extern i32 BoxCrateMode;

void LoadCraterAssets();
void LoadBoxCrateAssets();
i32 CraterBehaviour(LevelObject* o);

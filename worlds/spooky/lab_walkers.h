// The laboratory walkers: three looks of the splitter walker core
// (worlds/wildwest/splitter_core.h). Each loader fills its own asset set;
// each behaviour copies it into SplitterSkin, blinks where the look has
// eyes, and runs the core.
#pragma once

#include "framework/framework.h"

void LoadMonsterWalkerAssets();
void LoadBrideWalkerAssets();
void LoadVoltWalkerAssets();
// Each returns 0.
i32 MonsterWalkerBehaviour(LevelObject* o);  // eyes shut one frame in 32
i32 BrideWalkerBehaviour(LevelObject* o);    // eyes shut one frame in 16
i32 VoltWalkerBehaviour(LevelObject* o);     // no eyes; leaves SplitterSkin's step sound as it is
// The body models, for RegisterObjectType.
i32 MonsterWalkerBodyModel();
i32 BrideWalkerBodyModel();

// The slab monster, brought to life by the lab switches: each powered bolt
// speeds up its shaking, shifts its tint from white toward magenta and red
// and throws sparks beside it; while one to three switches are thrown its
// energy drains again. Fully charged with all four switches thrown it bursts.
// It groans as its shaking turns, never hurts, scores nothing and ignores
// shots, kill marks and capture.
#pragma once

#include "framework/framework.h"

// Also sets the energy, the last shake and the groan side (-1).
void LoadSlabMonsterAssets();
i32 SlabMonsterBehaviour(LevelObject* o);

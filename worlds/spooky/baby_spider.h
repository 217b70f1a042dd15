// The baby spider: scuttles along the route network in bursts, bites players
// it bumps into, can be shot or captured, and when it dies flips onto its
// back, wriggles and bursts.
//
// Build constants: none. Level 15 builds it in without loading or running it.
#pragma once

#include "framework/framework.h"

// babyspi0 to babyspi5 and the hiss, squish and death sounds; the caller has
// selected the spider's directory.
void LoadBabySpiderAssets();
// Returns 99 on the frame the spider bursts and frees itself, else 0.
i32 BabySpiderBehaviour(LevelObject* o);
// "babyspi0.3d0", for RegisterObjectType.
i32 BabySpiderFirstModel();

// The pogo hopper: jumps along its route edge or spins on the spot, falls
// back and turns about when a player or an object is in the way, squashes and
// stretches on a spring, blinks, and tumbles away spinning when it dies. Two
// looks: the pogo set (levels 21, 24, 28: one decision in four is a spin) and
// the hopper set (levels 20, 27: every decision is a jump). A level builds in
// both loaders and calls one.
#pragma once

#include "framework/framework.h"

void LoadPogoAssets();
void LoadHopperAssets();
i32 PogoHopperBehaviour(LevelObject* o);
// The first model of the loaded set ("pink201.3d0" or "hopper.3d0"), for
// RegisterObjectType.
i32 PogoHopperFirstModel();

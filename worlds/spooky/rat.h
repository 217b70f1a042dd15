// Rats and rat holes: a hole walks a rat model out to a fixed route point,
// leaves a live rat there and jumps back home; the rat pauses and sniffs,
// runs about the route network in bursts, squeaks, bites players it bumps
// into, can be shot or captured, and bursts when it dies.
//
// Build constants (compile definitions of the level):
//   RAT_HOLE_RAT_TYPE  the type of the rat a hole lets out (4 in level 15). Required.
#pragma once

#include "framework/framework.h"

// Loads the rat's frames, its captured model and its sounds; the caller has
// selected "Spooky\L14L15".
void InitRatModule();
// Returns 99 on the frame the rat bursts and frees itself, else 0.
i32 RatBehaviour(LevelObject* o);
// Always 0.
i32 RatHoleBehaviour(LevelObject* o);

// The knight: an armoured enemy that stands at route points, patrols, and
// charges any player within 512 units with swinging arms and a nodding head.
// Destroyed it bursts at once and throws its arms and head; captured it is
// handed to the host.
//
// Build constants: none.
#pragma once

#include "framework/framework.h"

// KNIGHT1 (body), KNIGHT2 (arm), KNIGHT3 (head) and the explosion.
void LoadKnightAssets();
i32 KnightBehaviour(LevelObject* o);

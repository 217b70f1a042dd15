// Rising bubbles of the underwater levels: an invisible emitter that releases
// a bubble every few frames, and the bubble itself (also blown by puffer fish).
#pragma once

#include "framework/framework.h"

// The emitter and bubble type numbers, the same in every underwater level.
enum { BUBBLE_EMITTER_TYPE = 2, BUBBLE_TYPE = 3 };

void LoadBubbleAssets();
i32 BubbleEmitterBehaviour(LevelObject* o);
i32 BubbleBehaviour(LevelObject* o);

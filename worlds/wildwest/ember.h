// The ember (type 39) a big fire throws: it flies off in a random direction,
// bounces three times, burns out in four sprites, and burns what it touches.
#pragma once

#include "framework/framework.h"

void LoadEmberAssets();
i32 EmberBehaviour(LevelObject* o);
// A new ember at the object's position; null when the host has no object.
LevelObject* SpawnEmber(LevelObject* at);

// The toffee tree: a bonus prop that sprays sweets once when its trigger
// fires, blinks now and then, and can be shot down: it falls away from the
// shot and bursts. Its loader also loads the sweets the host throws (ids 147
// to 150).
#pragma once

#include "framework/framework.h"

void LoadToffeeTreeAssets();
i32 ToffeeTreeBehaviour(LevelObject* o);

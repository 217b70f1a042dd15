// The ice-cream stand: a bonus prop that spins slowly and sprays ice-cream
// fruit once when its trigger fires. It is never shot and never dies. Its
// loader also loads the fruit the host throws (ids 147 to 150).
#pragma once

#include "framework/framework.h"

void LoadIceCreamAssets();
i32 IceCreamBehaviour(LevelObject* o);

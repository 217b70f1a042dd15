// The ghost-train doors: a still model, one of three picked by the
// placement's param_b.
#pragma once

#include "framework/framework.h"

void LoadDoorAssets();
i32 DoorBehaviour(LevelObject* o);
// A function with an empty body that nothing calls.
void EmptyStub();

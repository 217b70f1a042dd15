// Kelp: sways through three models and rustles once when its trigger fires.
#pragma once

#include "framework/framework.h"

void LoadKelpAssets();
i32 KelpBehaviour(LevelObject* o);

// The tower (type 21): static scenery drawn with a fixed sort key.
#pragma once

#include "framework/framework.h"

void LoadTowerAssets();
i32 TowerBehaviour(LevelObject* o);

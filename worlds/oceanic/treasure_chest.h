// The treasure chest: opens when its trigger fires, throws eight random
// bonus items and stays open. It cannot be shot.
#pragma once

#include "framework/framework.h"

void LoadTreasureChestAssets();
i32 TreasureChestBehaviour(LevelObject* o);

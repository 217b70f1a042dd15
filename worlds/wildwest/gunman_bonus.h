// The gunman bonus (type 41): the sprite that grows and shrinks over a
// defeated gunman, with its sound.
#pragma once

#include "framework/framework.h"

void LoadGunmanBonusAssets();
i32 GunmanBonusBehaviour(LevelObject* o);
void SpawnGunmanBonus(LevelObject* at);

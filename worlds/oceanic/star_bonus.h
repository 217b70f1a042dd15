// The star bonus: a collectable star on its route edge; the collecting player
// gets ten stars (and 1000 points when the host credits it as a kill), and a
// plus-ten marker is left behind.
#pragma once

#include "framework/framework.h"

void LoadStarBonusAssets();
i32 StarBonusBehaviour(LevelObject* o);

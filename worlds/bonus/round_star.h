// Round stars of the bonus level (type 2): grow, show, shrink and come back;
// collected by touch, they float away and are placed again up to three times.
#pragma once

#include "framework/framework.h"

void LoadRoundStarAssets();
i32 RoundStarBehaviour(LevelObject* o);
// The first star model: it sizes the box of stars and keys.
i32 StarBoxModel();

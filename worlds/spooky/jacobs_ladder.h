// The Jacob's ladder: once its trigger has fired it burns an arc with a
// looped hum and a tint pulsing between red and yellow, squashes and
// stretches with a bouncing motion, rests, and burns again for the rest of
// the level. Its loader also loads the four battery models under the fixed
// ids 147 to 150.
#pragma once

#include "framework/framework.h"

void LoadJacobsLadderAssets();
i32 JacobsLadderBehaviour(LevelObject* o);

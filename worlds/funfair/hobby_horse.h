// The hobby horse of the roundabouts: bobs on its pole, kicks players who
// come into its box, neighs now and then, and bursts when shot down, leaving
// its pole.
#pragma once

#include "framework/framework.h"

void LoadHobbyHorseAssets();
i32 HobbyHorseBehaviour(LevelObject* o);

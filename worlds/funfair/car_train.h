// The car train: a ride train on a track route. One object draws the lead car
// and the cars coupled behind it, moves along the track at a constant speed
// measured along the slope, runs down players on the track, pushes other
// objects aside and screams when a player is near. Two looks fill the same
// handles: the roller-coaster cars and the ghost-train cars.
#pragma once

#include "framework/framework.h"

void LoadCoasterCarAssets();
void LoadGhostTrainCarAssets();
i32 CarTrainBehaviour(LevelObject* o);

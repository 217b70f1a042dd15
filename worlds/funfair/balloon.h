// The balloon: drifts round the fair's centre, half a degree a frame.
#pragma once

#include "framework/framework.h"

void LoadBalloonAssets();
i32 BalloonBehaviour(LevelObject* o);

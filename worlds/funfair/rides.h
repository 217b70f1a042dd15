// Five fairground rides that only draw their models in motion: the ferris
// wheel, the cage ride, the tilt ride, the swing ride and the carousel. No
// collision, score or sound; nothing reaches them but their draw items.
#pragma once

#include "framework/framework.h"

void LoadFerrisWheelAssets();
void LoadCageRideAssets();
void LoadTiltRideAssets();
void LoadSwingRideAssets();
void LoadCarouselAssets();

i32 FerrisWheelBehaviour(LevelObject* o);
i32 CageRideBehaviour(LevelObject* o);
i32 TiltRideBehaviour(LevelObject* o);
i32 SwingRideBehaviour(LevelObject* o);
i32 CarouselBehaviour(LevelObject* o);

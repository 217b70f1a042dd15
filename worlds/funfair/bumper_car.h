// The bumper cars: drive the floor's route network on random stretches,
// bounce back from each other and from other objects, bump players, chase
// the player who last shot them and can be shot to pieces or captured. One
// core behind three variants that differ in the body model; each car holds
// one of three looped engine-sound channels while it lives.
#pragma once

#include "framework/framework.h"

void LoadBumperCarAssets();
i32 BumperCarBehaviour(LevelObject* o, i32 variant);
i32 BumperCar1Behaviour(LevelObject* o);
i32 BumperCar2Behaviour(LevelObject* o);
i32 BumperCar3Behaviour(LevelObject* o);
// The body model of a variant (0 to 2), for RegisterObjectType.
i32 BumperCarModel(i32 variant);

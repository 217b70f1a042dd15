// The pumpkin: rests facing player 0, now and then spins on the spot or hops
// one route edge, squashes as it lands, bounces back off players and objects,
// pushes players that touch it; killed, it is knocked into the air spinning
// and bursts where it falls. Shootable and capturable.
//
// Build constants: none.
#pragma once

#include "framework/framework.h"

void LoadPumpkinAssets();
i32 PumpkinBehaviour(LevelObject* o);
// "pumking.3d0", for RegisterObjectType.
i32 PumkingModelHandle();

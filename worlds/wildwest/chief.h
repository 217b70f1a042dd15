// The chief (type 15): a hopping enemy of the Indian camps. He stands on the
// route network, picks the nearest player within 1024 units and jumps from
// point to point toward him (or wanders when nobody is near), squashing on
// take-off and landing; a player he lands on is hurt and thrown. Shot down,
// killed or robbed of his box he is knocked spinning into the air and bursts
// once he falls below height 0. He keeps his own copy of the route state
// saved at the start of his frame.
#pragma once

#include "framework/framework.h"

void LoadChiefAssets();
i32 ChiefBehaviour(LevelObject* o);
// The chief's model as the loader left it ("chief.3d0"), for RegisterObjectType.
i32 ChiefModel();

// The x10 star of the Indian camps: it stands on its route edge, leans to the
// edge's slope and spins. A player who touches it, or whom the host credits
// with it as a kill (1000 points), gets ten stars and the jingle, and a
// plus-ten marker rises where it stood. Shots make it flash and burst
// particles but do not harm it; a capture counts a kill and scores nothing.
//
// The marker is the plus-ten marker module (worlds/oceanic/bonus10.h), built
// with BONUS10_POPUP_TYPE 38.
#pragma once

#include "framework/framework.h"

void LoadWildWestStarBonusAssets();
i32 WildWestStarBonusBehaviour(LevelObject* o);

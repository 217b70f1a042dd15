// What the haunted room's rats and flying books share: their kill event,
// which counts the kill before scoring it, and the way a shot hurts them.
#pragma once

#include "framework/behaviour.h"

// The kill event: a kill mark clears its bits, sets FLAG_DESTROY and gives
// every player in player_bits CountKill(p, 1), then AddScore(p, 1000). A mark
// on a captured creature, or on one whose destruction is already pending, is
// dropped without credit.
void StepRoomKillEvent(LevelObject* o, bool captured);

// A shot in the creature's box: it loses the shot's damage, flashes for two
// frames, the shooter gets 1 point and a puff of particles shows; the shot is
// used up. At 0 hit points or below the creature asks for its destruction
// and the shooter gets 999 more and a kill (HIT_DESTROYED).
HitResult StepRoomShot(LevelObject* o, i32* flash);

// The invaders stage of level 23: invaders march in rows along the route
// network, taking two turn steps at the end of each row, to a two-note march
// beat that quickens as fewer are left; a mothership flies back and forth.
// Any shot destroys either; touching them hurts players; both can be captured.
#pragma once

#include "framework/framework.h"

void LoadInvaderAssets();
void LoadMothershipAssets();
// "AUDIO\SPACE\INV1.WAV" and "AUDIO\SPACE\INV2.WAV", loaded by the level's start.
void LoadInvaderMarchSounds();
i32 InvaderBehaviour(LevelObject* o);
i32 MothershipBehaviour(LevelObject* o);
// The march beat, once a frame before the object walk: the tempo from the
// invaders counted by the last walk, and the next note when the beat turns.
void StepInvaderMarchBeat();

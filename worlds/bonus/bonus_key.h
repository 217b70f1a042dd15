// Bonus keys (type 3) and the key barriers they open (type 7). The key loader
// also loads the display models of held keys and missiles.
#pragma once

#include "framework/framework.h"

void LoadBonusKeyAssets();
void LoadKeyBarrierAssets();
i32 BonusKeyBehaviour(LevelObject* o);
i32 KeyBarrierBehaviour(LevelObject* o);

// Display models of the held keys (by colour) and of one held missile.
i32 HudKeyModel(i32 colour);
i32 HudMissileModel();

// Turns a fresh record into a key dropped by player q: it flies from the
// player's position to route point `point` in 45 frames and then waits there
// to be collected once more.
void SetUpDroppedKey(LevelObject* o, i32 colour, const PlayerRecord* q, i32 point);
